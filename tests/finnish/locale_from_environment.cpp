// Linked into the unit and screen tests: when TIKLARI_TEST_LOCALE names a
// locale, the whole test process runs in it (every category, LC_NUMERIC
// too), so that a number written or read through the C library's locale
// shows up as a failing test. Without the variable the tests run in "C".
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

const bool kLocaleTaken = [] {
  const char* name = std::getenv("TIKLARI_TEST_LOCALE");
  if (name == nullptr || *name == '\0') return false;
  if (std::setlocale(LC_ALL, name) == nullptr) {
    std::fprintf(stderr,
                 "The locale %s is not available on this machine: generate it (tools/install-deps.sh "
                 "does, as root) or leave out the finnish tests.\n",
                 name);
    std::exit(1);
  }
  return true;
}();

}  // namespace
