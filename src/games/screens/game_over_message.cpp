/*
 * Words the score and shows the end-of-game window until Enter or Esc. The score line is passed in
 * ready made, so a game can set its own indent.
 */
#include "games/screens/game_over_message.h"

#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "ui/core/warning_tone.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

// Where the hidden cursor is left while the message waits.
constexpr int kCursorRow = 15, kCursorCol = 30;

}  // namespace

// No blank after "sait": SignedNumberText puts one before 12, giving "sait 12 pistettä. ".
std::string ScoreLine(long score) { return "sait" + SignedNumberText(score) + " pistettä. "_cp; }

void GameOverMessage(Program& p, const std::string& scoreLine) {
  ThrowAwayLateKeys(p);
  WarningTone(p);
  p.video.SetCursor(kCursorRow, kCursorCol);
  p.video.ShowCursor(false);
  WindowTexts& text = p.win.winText;
  ClearTexts(text);
  text[1] = "Peli on päättynyt,"_cp;
  text[2] = scoreLine;
  text[4] = "► Paina Enter jatkaaksesi    "_cp;
  OpenCentredWindow(p, 4, kWhite, kBlue, 4);
  std::string key;
  // Any other key is read and dropped.
  do GetKey(p, key);
  while (key != "enter" && key != "esc");
  CloseWindows(p);
}

}  // namespace tiklari
