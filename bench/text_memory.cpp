// The memory a typing text takes while it is loaded and after: for texts of
// growing size, the growth of the process's peak (resident) and the time
// of the load. Each size is loaded in a child process of its own, so that
// one load's peak does not hide the next.
//
//   text_memory [MEGABYTES...]   (default 1 4; the largest text is 4)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/scripted_machine.h"
#include "state/program.h"
#include "typingtest/core/typing_text.h"

namespace tiklari {
namespace {

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Lines of about 70 characters of Finnish words, CR LF, up to `size` bytes.
void WriteText(const std::string& path, size_t size) {
  static const char* const kWords[] = {"kissa", "juoksi", "pihan", "poikki", "ja", "koira", "haukkui",
                                       "äänekkäästi", "mutta", "lapset", "nauroivat", "iloisesti", "koulun", "pihalla"};
  std::string text, line;
  for (size_t i = 0; text.size() < size; ++i) {
    line += kWords[(i * 7 + i / 13) % (sizeof kWords / sizeof *kWords)];
    if (line.size() > 66) {
      line += "\r\n";
      if (text.size() + line.size() > size) break;
      text += line;
      line.clear();
    } else {
      line += ' ';
    }
  }
  std::ofstream(path, std::ios::binary) << text;
}

void Measure(size_t megabytes) {
  size_t size = std::min(megabytes << 20, kTextFileLimit);
  WriteText("TEXT.EXM", size);
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    ScriptedMachine machine;
    Program program{machine};
    long before = PeakKilobytes();
    auto start = std::chrono::steady_clock::now();
    TypingText text = LoadTypingText(program, "TEXT.EXM", false);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long after = PeakKilobytes();
    double perByte = static_cast<double>(after - before) * 1024 / static_cast<double>(size);
    std::printf("%7zu bytes  peak +%6ld kB  %5.1f bytes a byte  load %6.1f ms\n", size, after - before, perByte,
                seconds * 1000);
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace
}  // namespace tiklari

int main(int argc, char** argv) {
  std::vector<size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {1, 4};
  auto folder = std::filesystem::temp_directory_path() / ("tiklari-text-memory-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  for (size_t megabytes : sizes) tiklari::Measure(megabytes);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  return 0;
}
