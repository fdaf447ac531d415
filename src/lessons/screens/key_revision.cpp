/*
 * Makes up drill lines for a handful of keys and has them typed on the keyboard picture.
 * KeyRevision asks for the keys, while DifficultKeyDrill takes those already in revisionKeys; both
 * draw the screen, frame the keys and pass them to DrillInPairs. That calls RevisionExercise for
 * each line, which builds the text and runs it through Naputa. Esc travels back as
 * lessons.interrupted, then as a false result that ends the pairs. Words are cached in
 * lessons.revisionWords between lines.
 */
#include "lessons/screens/key_revision.h"

#include <vector>

#include "games/core/word_lists.h"
#include "help/core/help_topics.h"
#include "lessons/core/revision_layout.h"
#include "lessons/core/revision_lines.h"
#include "lessons/core/study_log.h"
#include "lessons/screens/keyboard_drill.h"
#include "lessons/screens/keyboard_picture.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "state/help_offered.h"
#include "text/colour.h"
#include "text/trim_and_pad.h"
#include "ui/core/screen_image.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/line_editor.h"
#include "ui/screens/windows.h"
#include "users/core/user_register.h"

namespace tiklari {

namespace {

constexpr size_t kMostKeys = 6;
constexpr int kWordTableSize = 30;
constexpr int kWordsAskedFor = 60;
constexpr int kSavedPage = 2;

// The keys typed into the entry window; empty after Esc or a blank entry.
std::string AskForKeys(Program& p) {
  WindowTexts& text = p.win.winText;
  ClearTexts(text);
  text[1] = "NÄPPÄINKERTAUS"_cp;
  text[2] = "► Kirjoita harjoitettavat merkit"_cp;
  text[3] = "  ja paina Enter";
  text[4] = text[5] = " ";
  text[7] = "► Esc - Peruuta"_cp;
  HelpOffered offered(p, help::kKeyRevision);
  OpenCentredWindow(p, 7, kWhite, kBlue, 1);
  PromptBar(p, "Kirjoita merkit, joita haluat opiskella erityisharjoituksessa");
  p.video.SetCursor(p.win.winRow + 5, p.win.winCol + 4);
  std::string typed;
  GetString(p, typed, kMostKeys);
  // Esc is recognised by the text GetString leaves, so it is compared before trimming. A blank
  // entry trims to the same empty string, and the caller treats both as a cancel.
  if (typed == kEscapedText) return std::string();
  return TrimBlanks(typed).substr(0, kMostKeys);
}

// The keyboard picture with the revision's title, and its own key layout.
void DrawRevisionScreen(Program& p) {
  LoadScreenImage(p, p.settings.keyboardPicture, 0);
  LoadRevisionLayout(p);
  p.video.Print(2, 7, "NÄPPÄINKERTAUS"_cp, kWhite, kBlue);
}

// The learned keys are framed first, so a key that is in both sets ends up with the brighter frame
// of the keys being revised.
void FrameKeys(Program& p, const std::string& keys) {
  KeyFrames(p, LearnedKeys(p), kCyan, kCyan);
  KeyFrames(p, keys, kWhite, kLightCyan);
}

// The pairs of the keys with their group and word lines, until Esc.
void DrillInPairs(Program& p, std::string keys) {
  // Evening out the number first lets the line counts go by whole pairs: "asd" becomes "asda",
  // drilled as "as" and "da" with 2 group lines a pair and 3 word lines a key, 16 lines in all. A
  // single "a" becomes "aa".
  if (keys.size() % 2 == 1) keys += keys.front();
  int pairLines = keys.size() >= 4 ? 2 : 3;
  int singleLines = keys.size() >= 6 ? 2 : 3;
  for (size_t i = 0; i + 1 < keys.size(); i += 2) {
    for (int n = 0; n < pairLines; ++n)
      if (!RevisionExercise(p, keys.substr(i, 2), RevisionLines::kKeyGroups)) return;
    for (size_t key = i; key <= i + 1; ++key)
      for (int n = 0; n < singleLines; ++n)
        if (!RevisionExercise(p, keys.substr(key, 1), RevisionLines::kWords)) return;
  }
}

const std::vector<std::string>& WordsFor(Program& p, const std::string& keys, RevisionLines kind) {
  LessonState::RevisionWords& cache = p.lessons.revisionWords;
  // Repeated word lines for one key fetch once and draw from the same words. A group line also
  // stamps the cache with its keys and kind, so the first word line after it fetches again.
  if (kind == RevisionLines::kWords && (keys != cache.keys || kind != cache.kind)) {
    std::string key = keys.substr(0, 1);
    cache.words.assign(kWordTableSize, std::string());
    // Cut to the number of words found, so that the unused blank entries are not offered to
    // WordLine.
    cache.words.resize(static_cast<size_t>(WordsForKey(p, key, kWordsAskedFor, cache.words)));
  }
  cache.keys = keys;
  cache.kind = kind;
  return cache.words;
}

// The drill the difficult-key screen offers, on RevisionKeys.
void DifficultKeyDrill(Program& p) {
  const std::string keys = p.lessons.revisionKeys;
  const std::string& picture = p.settings.keyboardPicture;
  if (!FileExists(picture)) {
    p.At(picture);
    RaiseError(err::kFileMissing);
  }
  DrawRevisionScreen(p);
  KeyFrames(p, keys, kWhite, kLightCyan);
  p.video.CopyPage(0, kSavedPage);
  {
    // F1 in the window shows the difficult-key help, as its title offers,
    // and does not start the drill.
    HelpOffered offered(p, help::kDifficultKeys);
    WindowTexts text{};
    text[1] = "Korostetut näppäimet tullaan"_cp;
    text[2] = "kertaamaan tässä harjoituksessa"_cp;
    text[4] = "► Paina Enter jatkaaksesi"_cp;
    OpenWindow(p, text, {.lines = 4, .col = 3, .row = 2, .style = 4});
    std::string key;
    GetKey(p, key);
  }
  // The page saved before the window opened brings the picture back without it; the frames of the
  // learned keys are added only now.
  p.video.CopyPage(kSavedPage, 0);
  FrameKeys(p, keys);
  DrillInPairs(p, keys);
  CloseWindows(p);
  // Saved here because this drill runs through a hook, while KeyRevision leaves saving to its
  // caller.
  SaveKeyStatistics(p);
}

}  // namespace

void KeyRevision(Program& p) {
  std::string keys = AskForKeys(p);
  if (keys.empty()) return;
  // Set before drilling, because the keyboard drill looks here to decide which keys rest in the
  // brighter colour.
  p.lessons.revisionKeys = keys;
  const std::string& picture = p.settings.keyboardPicture;
  if (!FileExists(picture)) {
    ReportMissingPicture(p, picture);
    return;
  }
  DrawRevisionScreen(p);
  FrameKeys(p, keys);
  DrillInPairs(p, keys);
  // Esc is the ordinary way out of a revision, so it must not be left looking like an interrupted
  // exercise.
  p.lessons.interrupted = false;
  CloseWindows(p);
}

bool RevisionExercise(Program& p, const std::string& keys, RevisionLines kind) {
  std::string drilled = RevisionCharacters(keys);
  if (drilled.empty()) return true;
  const std::vector<std::string>& words = WordsFor(p, drilled, kind);
  RandomSource random = [&p] { return p.machine.Random(); };
  std::string line = kind == RevisionLines::kKeyGroups ? KeyGroupLine(p.lessons.revisionLayout, drilled, random)
                                                       : WordLine(words, random);
  // Returns before reading interrupted, which Naputa would have reset; without that call the flag
  // could still hold an earlier drill's Esc and end the revision.
  if (line.empty()) return true;
  Naputa(p, line, DrillMode::kFree);
  return !p.lessons.interrupted;
}

void InstallRevisionDrill(Program& p) {
  // The hook is stored inside p and holds a reference to it, so p must not be copied or moved
  // after this.
  p.lessons.revisionDrill = [&p] { DifficultKeyDrill(p); };
}

}  // namespace tiklari
