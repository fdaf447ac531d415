// Feeds arbitrary bytes to the configuration reader, line by line, each line
// decoded as the reader decodes the lines of the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/cp437.h"
#include "shell/core/configuration.h"

namespace {

void ApplyLines(tiklari::Settings& settings, std::string_view text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    tiklari::ApplyConfigurationLine(settings, tiklari::EditedLineToCp437(text.substr(start, end - start)));
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tiklari::Settings settings;
  ApplyLines(settings, bytes);
  return 0;
}
