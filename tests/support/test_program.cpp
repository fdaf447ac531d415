/*
 * Gives tests throwaway directories, comparisons with stored golden files, and ways to catch what
 * a piece of code raises or prints. The golden checks meet in CompareOrWrite, which compares a
 * text with its file or, in update mode, overwrites the file and checks nothing. A DataDir is a
 * TempDir that has entered itself, so relative paths lead into the copied data until the
 * destructor goes back. The current directory belongs to the whole process, so entered directories
 * must be destroyed in the reverse order of their making.
 */
#include "support/test_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/dos_error.h"

namespace tiklari::testing {

namespace fs = std::filesystem;

namespace {

// A personal working directory made on this machine (tiklari --asenna) must
// not stand in for a configuration a test removed.
const bool kNoPersonalDirectory = setenv("XDG_DATA_HOME", "/nonexistent/tiklari-tests", 1) == 0;

}  // namespace

TempDir::TempDir(bool enter) {
  std::string pattern = (fs::temp_directory_path() / "tiklari-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's in place, so pattern holds the real path only
  // after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (enter) {
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The directory is left before it is deleted; previous_ is empty when it was never entered. The
  // error_code forms keep a failed clean-up from throwing out of the destructor, which would end
  // the test program.
  if (!previous_.empty()) fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  fs::create_directories((path_ / name).parent_path());
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

// A file that can't be opened reads as an empty string, just like an empty file.
std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

DataDir::DataDir() : TempDir(true) {
  fs::copy(TIKLARI_DATA_DIR, path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void CompareOrWrite(const fs::path& path, const std::string& actual) {
  const char* update = std::getenv("TIKLARI_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  // A failed ASSERT returns from this function only, so ExpectScreen still goes on to the
  // attributes.
  ASSERT_TRUE(fs::exists(path)) << "missing golden file " << path << "; actual:\n" << actual;
  EXPECT_EQ(ReadFile(path), actual) << "golden file " << path;
}

}  // namespace

void ExpectGoldenText(const std::string& text, const std::string& name) { ExpectGoldenFile(text, name + ".txt"); }

void ExpectGoldenFile(const std::string& text, const std::string& fileName) {
  CompareOrWrite(fs::path(TIKLARI_GOLDEN_DIR) / fileName, text);
}

void ExpectScreen(const ScriptedMachine& machine, const std::string& name, bool withAttributes) {
  fs::path base = fs::path(TIKLARI_GOLDEN_DIR) / name;
  CompareOrWrite(base.string() + ".txt", machine.ScreenText() + "\n");
  if (withAttributes) {
    std::string attrs;
    for (int row = 1; row <= kRows; ++row) attrs += machine.AttrRow(row) + "\n";
    CompareOrWrite(base.string() + ".attr", attrs);
  }
}

int DosErrorNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const DosError& error) {
    return error.number();
  }
  return 0;
}

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  // from stays just past the last CR LF found: "a\r\nb" gives the line "a" and leaves from at 3 of
  // 4, which fails the check below.
  for (size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(text.substr(from, end - from));
  EXPECT_EQ(from, text.size()) << "the text ends with a whole CR LF line";
  return lines;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

namespace {

std::string ReadBack(std::FILE* f) {
  std::rewind(f);
  std::string text;
  // c is an int so that a byte 0xFF is not taken for EOF.
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

}  // namespace

Printed PrintedBy(const std::function<int(std::FILE* out, std::FILE* err)>& command) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = command(out, err);
  return {status, ReadBack(out), ReadBack(err)};
}

}  // namespace tiklari::testing
