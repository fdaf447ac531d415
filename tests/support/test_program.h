// A program on the scripted machine, and the small helpers flow tests share.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scripted_machine.h"
#include "state/program.h"

namespace tiklari::testing {

struct TestProgram {
  ScriptedMachine machine;
  Program program{machine};
};

// A fresh empty directory under the system's temporary folder, removed with
// the object. With enter = true it is the current directory meanwhile.
class TempDir {
 public:
  explicit TempDir(bool enter = false);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes a file (bytes as given) below the directory.
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Copies the built data directory into a fresh temporary one and enters it.
class DataDir : public TempDir {
 public:
  DataDir();
};

// The number of the DosError that `action` raises; 0 when it raises none.
int DosErrorNumber(const std::function<void()>& action);

// The lines of a text file's content, each ended by CR LF; a piece after the
// last CR LF is a test failure.
std::vector<std::string> CrLfLines(const std::string& text);
// The lines of a text the program prints, each ended by LF (the last one
// may lack it).
std::vector<std::string> Lines(const std::string& text);

// What a command that writes to an output and an error stream gave: its
// status and what it printed on each.
struct Printed {
  int status;
  std::string out, err;
};
// Runs `command` on two fresh temporary streams and reads them back.
Printed PrintedBy(const std::function<int(std::FILE* out, std::FILE* err)>& command);

// Compares page 0 with tests/screens/golden/NAME.txt (25 rows of UTF-8) and,
// when it exists, NAME.attr (25 rows of attribute hex pairs). With
// TIKLARI_UPDATE_GOLDEN=1 in the environment the files are written instead.
void ExpectScreen(const ScriptedMachine& machine, const std::string& name, bool withAttributes = false);
// The same for a text the program prints (a report): NAME.txt as it is.
void ExpectGoldenText(const std::string& text, const std::string& name);
// The same for a golden file named with its own ending ("page.html").
void ExpectGoldenFile(const std::string& text, const std::string& fileName);

}  // namespace tiklari::testing
