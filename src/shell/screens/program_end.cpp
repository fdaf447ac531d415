#include "shell/screens/program_end.h"

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "text/colour.h"
#include "ui/screens/keyboard.h"

namespace tiklari {

void ProgramEnd(Program& p) {
  if (p.settings.ibmBios) CapsLockOff(p);
  p.machine.ConsoleClear(kLightGrey, kBlack);
  p.video.SetCursor(1, 1);
  if (!p.startup.startDirectory.empty()) {
    try {
      ChangeDirectory(p.startup.startDirectory);
    } catch (const DosError&) {
      // The start directory has gone meanwhile: the program ends all the same.
    }
  }
  throw ProgramExit{0};
}

}  // namespace tiklari
