#include "shell/program_end.h"

#include <filesystem>
#include <system_error>

#include "platform/program_exit.h"
#include "ui/keyboard.h"

namespace tiklari {

void ProgramEnd(Program& p) {
  if (p.settings.ibmBios) CapsLockOff(p);
  p.machine.ConsoleClear(7, 0);
  p.video.SetCursor(1, 1);
  if (!p.startup.startDirectory.empty()) {
    // Ending goes on even when the directory has gone meanwhile.
    std::error_code ignored;
    std::filesystem::current_path(p.startup.startDirectory, ignored);
  }
  throw ProgramExit{0};
}

}  // namespace tiklari
