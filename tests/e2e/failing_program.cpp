// The program's terminal set-up and top-level catch around a body that fails
// the way a fault would: once a key has come, it reads an empty optional, an
// exception that no error window takes. test_uncaught_failure.py runs it.
#include <optional>
#include <string>
#include <vector>

#include "shell/screens/run.h"

namespace {

int FailAfterAKey(tiklari::Program& p, const std::vector<std::string>&) {
  p.At("Failing step");
  p.video.Print(12, 30, "Press a key to fail", 15, 1);
  p.machine.WaitKey();
  std::optional<int> nothing;
  return nothing.value();
}

}  // namespace

int main(int argc, char** argv) { return tiklari::RunOnTerminal(argc, argv, FailAfterAKey); }
