// The lesson-file readers on arbitrary bytes: the content lines, the
// exercise name table, the picture probe and the text catalogue, each reading
// the input as its own file; then the input begins a file larger than a
// lesson may be, which must be refused.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "lessons/core/exams_catalogue.h"
#include "lessons/core/exercise_names.h"
#include "lessons/core/lesson_file.h"
#include "lessons/screens/kurssi_check.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scripted_machine.h"
#include "scratch_directory.h"
#include "state/program.h"

namespace {

void WriteFile(const char* name, const uint8_t* data, size_t size) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

template <typename Call>
void IgnoringDosErrors(Call call) {
  try {
    call();
  } catch (const tiklari::DosError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  const std::string& directory = ScratchDirectory("lesson");
  WriteFile("course1.dat", data, size);
  WriteFile("exams.ORV", data, size);

  for (LineRule rule : {LineRule::kLesson, LineRule::kCatalogue, LineRule::kText}) {
    ContentLines content = ReadContentLines("course1.dat", rule);
    for (const std::string& line : content.lines)
      if (KindOf(line) == LineKind::kCommand) (void)CommandArgument(line);
  }

  ScriptedMachine machine;
  Program p(machine);
  p.settings.maxCourses = 2;
  p.settings.dataPath = directory;
  IgnoringDosErrors([&] { LoadExerciseNames(p); });
  std::string f = "course1.dat";
  IgnoringDosErrors([&] { KurssiCheck(p, f); });
  std::string label, description;
  IgnoringDosErrors([&] { ExamsLookup(p, "KALEVALA.EXM", label, description); });

  // The same bytes at the head of a file past the size limit: refused as
  // such, before anything of it is read.
  std::filesystem::resize_file("course1.dat", std::max<uintmax_t>(size, kTextFileLimit + 1));
  try {
    ReadContentLines("course1.dat", LineRule::kLesson);
    abort();
  } catch (const DosError& error) {
    if (error.number() != err::kFileInvalid) abort();
  }
  return 0;
}
