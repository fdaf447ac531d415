/*
 * The picture report only builds its sentence; the general one sounds, prints and waits, cutting
 * at the end, so a long name costs the closing words first.
 */
#include "lessons/screens/keyboard_picture.h"

#include <string_view>

#include "text/colour.h"
#include "ui/core/warning_tone.h"
#include "ui/screens/keyboard.h"

namespace tiklari {

void ReportMissingOnPromptBar(Program& p, const std::string& message) {
  WarningTone(p);
  // A long name would run off the prompt bar.
  p.video.Print(kRows, 1, std::string_view(message).substr(0, kCols), p.settings.Mapped(kRed),
                p.settings.Mapped(kLightGrey));
  // Read only to hold the message; its value is dropped.
  std::string key;
  GetKey(p, key);
}

void ReportMissingPicture(Program& p, const std::string& picture) {
  ReportMissingOnPromptBar(p, "   FILE '" + picture + "' NOT FOUND. PRESS ENTER.         ");
}

}  // namespace tiklari
