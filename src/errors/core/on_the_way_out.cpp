/*
 * Drops the open channels before `work` runs, because SharedOpen raises an error on a channel that
 * is still in use.
 */
#include "errors/core/on_the_way_out.h"

#include "errors/core/shared_file.h"
#include "platform/dos_error.h"
#include "platform/signal_watch.h"

namespace tiklari {

void SaveOnTheWayOut(Program& p, const std::function<void()>& work) {
  WorkOnTheWayOut lastWork(static_cast<unsigned>(kLockWaitSeconds) + 2);
  try {
    CloseAllFiles(p);
    work();
  } catch (const DosError&) {
  }
}

}  // namespace tiklari
