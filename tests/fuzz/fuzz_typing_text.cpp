// The typing-test text reader on arbitrary bytes, as a test text and as an
// exercise, and the first screen of a test on whatever it accepted: every
// line must fit on the screen and every word on its line. Then the bytes
// begin a file larger than a text may be, which must be refused.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scripted_machine.h"
#include "scratch_directory.h"
#include "state/program.h"
#include "typingtest/core/typing_text.h"
#include "typingtest/screens/typing_test.h"

namespace {

void CheckLayout(const tiklari::TypingText& text) {
  for (size_t i = 0; i < text.lineCount(); ++i)
    if (text.line(i).size() > static_cast<size_t>(tiklari::kModelWidth)) abort();
  for (size_t i = 0; i < text.words().size(); ++i) {
    const tiklari::ModelWord& w = text.words()[i];
    if (w.length == 0 || w.line < 0 || static_cast<size_t>(w.line) >= text.lineCount()) abort();
    if (w.column - 1u + w.length > text.line(static_cast<size_t>(w.line)).size()) abort();
    if (text.word(i).find(' ') != std::string_view::npos) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  ScratchDirectory("text");
  std::ofstream("T.EXM", std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  for (bool exercise : {false, true}) {
    ScriptedMachine machine;
    Program p(machine);
    try {
      CheckLayout(LoadTypingText(p, "T.EXM", exercise));
    } catch (const DosError&) {
      continue;
    }
    // The first screen, a few keys and Esc; the results then wait for a key.
    machine.Type("a b").Press("\r").Press("\x1b");
    bool brokenOff = false;
    int line = 0;
    try {
      TypingTest(p, "T.EXM", exercise ? kExerciseDuration : "02", brokenOff, line);
    } catch (const ScriptEnded&) {
    }
  }
  // The same bytes at the head of a file past the size limit: refused as
  // such, before anything of it is read.
  std::filesystem::resize_file("T.EXM", std::max<uintmax_t>(size, kTextFileLimit + 1));
  ScriptedMachine machine;
  Program p(machine);
  try {
    LoadTypingText(p, "T.EXM", false);
    abort();
  } catch (const DosError& error) {
    if (error.number() != err::kFileInvalid) abort();
  }
  return 0;
}
