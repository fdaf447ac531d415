/*
 * Reads an exercise file only as far as its first "!X" or "!F" line and puts the answer in the
 * caller's f, so the file name is lost unless the file was missing.
 */
#include "lessons/screens/kurssi_check.h"

#include <optional>

#include "lessons/core/lesson_file.h"
#include "lessons/screens/keyboard_picture.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scrambling.h"

namespace tiklari {

namespace {

constexpr int kLinesLookedAt = 20;

void ReportMissingFile(Program& p, const std::string& f) {
  ReportMissingOnPromptBar(p, "   File      '" + f + "' not found. PRESS THE <ENTER> KEY");
}

// "<koe>" or the picture named by a content line, if it is "!X" or "!F".
std::optional<std::string> PictureOf(std::string_view line) {
  if (IsCommand(line, 'X')) return std::string(kTypingTestExercise);
  if (IsCommand(line, 'F')) return std::string(CommandArgument(line));
  return std::nullopt;
}

std::optional<std::string> PictureInFile(const std::string& f) {
  TextFile file(f, TextFile::Mode::kInput);
  std::string line;
  // An empty file still has its line 1 read: the read-past-end failure.
  if (!file.ReadLine(line)) throw DosError(dos::kInputPastEnd);
  bool scrambled = IsScrambleMarker(line);
  if (!scrambled)
    if (auto picture = PictureOf(EditedLineToCp437(line))) return picture;
  for (int taken = scrambled ? 0 : 1; taken < kLinesLookedAt && file.ReadLine(line); ++taken) {
    if (auto picture = PictureOf(scrambled ? UnscrambleLine(line, LineRule::kLesson) : EditedLineToCp437(line))) return picture;
  }
  return std::nullopt;
}

}  // namespace

void KurssiCheck(Program& p, std::string& f) {
  p.At("KurssiCheck sub");
  if (!FileExists(f)) {
    ReportMissingFile(p, f);
    return;
  }
  // The configured picture steps in only when the search met neither command.
  f = PictureInFile(f).value_or(p.settings.keyboardPicture);
}

}  // namespace tiklari
