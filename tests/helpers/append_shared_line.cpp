// One student's save as a process of its own, for the tests that run it as
// another user: opens a shared file as the program does in network mode on
// the real clock (queued, waiting in the kernel), adds one line and closes
// it. Usage: append_shared_line FILE LINE. The exit status is the DOS number
// of a failure, 0 when the line was saved.
#include <cstdio>

#include "errors/core/shared_file.h"
#include "platform/dos_error.h"
#include "platform/headless_machine.h"

int main(int argc, char** argv) {
  using namespace tiklari;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE LINE\n", argv[0]);
    return 2;
  }
  try {
    HeadlessMachine machine;
    Program p{machine};
    p.startup.networkMode = true;
    if (!SharedOpen(p, argv[1], "a", kRegisterChannel)) return err::kSharedLockFailed;
    SharedChannel(p, kRegisterChannel).WriteLine(argv[2]);
    SharedClose(p, kRegisterChannel);
  } catch (const DosError& error) {
    return error.number() % 256;
  }
  return 0;
}
