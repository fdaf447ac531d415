// The screen image reader on arbitrary bytes: the title image and the
// keyboard pictures are loaded from files a user can replace, so any file
// must either load onto the page or be reported as damaged.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/scripted_machine.h"
#include "scratch_directory.h"
#include "state/program.h"
#include "ui/core/screen_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  ScratchDirectory("image");
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto cells = ScreenImageCells(bytes);
  if (cells && (cells->size() > kScreenImageBytes || bytes.compare(kScreenImageHeader, cells->size(), *cells) != 0))
    abort();

  std::ofstream("NAPPIS.BSV", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
  ScriptedMachine machine;
  Program p(machine);
  for (int page = 0; page < 4; ++page) {
    try {
      LoadScreenImage(p, "nappis.bsv", page);
      if (!cells) abort();  // a damaged image must be refused
    } catch (const DosError& e) {
      if (cells || e.number() != 203) abort();
    }
  }
  return 0;
}
