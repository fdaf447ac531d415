// Time of laying out one very long text line on the screen (wrapping it at
// its blanks, or cutting it where it has none), for lines of growing length:
// the time per megabyte stays flat when the wrap is linear.
//
//   text_bench [MEGABYTES...]   (default 1 4 16 100)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "typingtest/core/typing_text.h"

namespace tiklari {
namespace {

constexpr size_t kMegabyte = 1 << 20;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One line of `size` bytes: words of five letters and a blank, or one word.
std::string LongLine(size_t size, bool blanks) {
  std::string line(size, 'x');
  if (blanks)
    for (size_t i = 5; i < size; i += 6) line[i] = ' ';
  return line;
}

void Measure(size_t megabytes, bool blanks) {
  std::vector<std::string> file{LongLine(megabytes * kMegabyte, blanks)};
  double start = Now();
  TypingText text = LayOutText(file);
  double seconds = Now() - start;
  std::printf("%-10s %6zu MB  %9zu lines  %8.3f s  %7.1f ms/MB\n", blanks ? "words" : "no blanks", megabytes,
              text.lineCount(), seconds, seconds * 1000 / static_cast<double>(megabytes));
}

}  // namespace
}  // namespace tiklari

int main(int argc, char** argv) {
  std::vector<size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {1, 4, 16, 100};
  for (bool blanks : {true, false})
    for (size_t megabytes : sizes) tiklari::Measure(megabytes, blanks);
  return 0;
}
