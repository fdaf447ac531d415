// The reaction game and the ABC game on the virtual clock, played by a
// scripted player who reads each character off the game's display.
#include "games/reaction/screens/reaction_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::TempDir;

const RawKey kEnter = "\r", kEsc = "\x1b";

// The game window of 8 lines and 24 columns is centred at x = 28, y = 8:
// the character at (y+4, x+7) and (y+3, x+10), the countdown at (y+4, x+9),
// the gauge's top row at (y+2, x+22..x+24).
constexpr int kCharRow = 12, kCharCol = 35, kUpperRow = 11, kUpperCol = 38;
constexpr int kCountRow = 12, kCountCol = 38;
constexpr int kGaugeTopRow = 10, kGaugeCol = 50;

// Types each character shown `delay` seconds after it shows, for as many
// characters as the next entry of `plays` says (a play with none left gets
// none); the keys of the menus come from the script as usual. Every screen
// a menu waits on is kept, for the test to read afterwards.
class PlayerMachine : public ScriptedMachine {
 public:
  double delay = 0.7;
  std::deque<int> plays;
  bool shiftedFirst = false;  // types each character with Shift before the right key
  std::string typed;          // the right keys typed, in order
  std::vector<std::string> menus;
  bool stopWhenPlayed = false;   // ends the flow once the play's characters are typed
  int playsStarted = 0;
  bool gaugeFullInTime = false;  // the gauge's top row was full before the time was over
  bool gaugeFullAtMenu = false;  // ... and when the results came up
  double firstDelay = -1;        // the first character's answer, when not after `delay`
  // The program held up this much once, at the first answer: it wakes that
  // much late, past any moment it was waiting for, and finds the key.
  double holdUp = 0;

  RawKey WaitKey() override {
    std::string screen = ScreenText();
    if (menus.empty() || menus.back() != screen) menus.push_back(screen);
    if (screen.find("TIETOA") != std::string::npos) gaugeFullAtMenu = GaugeFull();
    return ScriptedMachine::WaitKey();
  }

  RawKey WaitKeyUntil(double until) override {
    NoteCountdown();
    std::optional<char> shown = Shown();
    if (!shown) return ScriptedMachine::WaitKeyUntil(until);
    if (GaugeFull()) gaugeFullInTime = true;
    if (hitsLeft_ == 0 && stopWhenPlayed) throw ScriptEnded();
    if (hitsLeft_ == 0) return ScriptedMachine::WaitKeyUntil(until);
    if (!answerAt_) answerAt_ = TimeOfDay() + (firstDelay >= 0 && typed.empty() ? firstDelay : delay);
    if (holdUp > 0) {
      Sleep(*answerAt_ - TimeOfDay() + holdUp);
      holdUp = 0;
    } else if (*answerAt_ > until) {
      Sleep(until - TimeOfDay());
      return {};
    }
    if (TimeOfDay() < *answerAt_) Sleep(*answerAt_ - TimeOfDay());
    if (shiftedFirst && !shiftedSent_) {
      shiftedSent_ = true;
      return RawKey(1, static_cast<char>(std::toupper(static_cast<unsigned char>(*shown))));
    }
    answerAt_.reset();
    shiftedSent_ = false;
    --hitsLeft_;
    typed += *shown;
    return RawKey(1, *shown);
  }

  bool MenuShowed(std::string_view utf8) const {
    return std::any_of(menus.begin(), menus.end(), [&](const std::string& s) { return s.find(utf8) != s.npos; });
  }
  // The last menu screen that showed `utf8`.
  std::string LastMenuWith(std::string_view utf8) const {
    for (auto it = menus.rbegin(); it != menus.rend(); ++it)
      if (it->find(utf8) != std::string::npos) return *it;
    return {};
  }
  bool GaugeFull() const {
    for (int col = kGaugeCol; col < kGaugeCol + 3; ++col)
      if (video().At(0, kGaugeTopRow, col).ch != 219) return false;
    return true;
  }

 private:
  bool Playing() const { return Row(25).find("Paina näytetyt") != std::string::npos; }
  std::optional<char> Shown() const {
    if (!Playing()) return std::nullopt;
    Cell c = video().At(0, kCharRow, kCharCol);
    if (c.ch == ' ' || c.ch != video().At(0, kUpperRow, kUpperCol).ch) return std::nullopt;
    return static_cast<char>(c.ch);
  }
  // A new play begins with the countdown's 3.
  void NoteCountdown() {
    bool three = Playing() && video().At(0, kCountRow, kCountCol).ch == '3';
    if (three && !counting_) {
      ++playsStarted;
      hitsLeft_ = plays.empty() ? 0 : plays.front();
      if (!plays.empty()) plays.pop_front();
      answerAt_.reset();
    }
    counting_ = three;
  }

  int hitsLeft_ = 0;
  bool counting_ = false;
  bool shiftedSent_ = false;
  std::optional<double> answerAt_;
};

class ReactionGameTest : public ::testing::Test {
 protected:
  ReactionGameTest() {
    DrawBaseScreen(p, p.win.shadowColour);
    p.keys.helpViewer = [this] { helpShown.push_back(p.keys.helpTopic); };
  }

  // A student whose register record holds `piste2`.
  void LogIn(const std::string& kirjaimet = "", const std::string& piste2 = "EI TIETOA") {
    std::string record;
    for (const std::string& line :
         {std::string("Testi Pelaaja"), std::string(" 0"), kirjaimet.empty() ? std::string("EI TIETOA") : kirjaimet,
          std::string(" 1"), std::string(" 0"), std::string("1-"), piste2, std::string("EI TIETOA")})
      record += line + "\r\n";
    dir.Write("users.ORV", record);
    p.user.name = "Testi Pelaaja";
    p.user.number = 1;
    p.user.profile.kirjaimet = kirjaimet;
    p.user.profile.piste2 = piste2 == "EI TIETOA" ? 999 : std::stof(piste2);
  }
  // Line 7 of the record: piste2.
  std::string StoredRecord() const { return testing::CrLfLines(dir.Read("users.ORV"))[6]; }

  bool Run() {
    try {
      ReactionGameFlow(p);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  // The results menu of the last play, and the analysis, each as a row.
  std::string ResultsRow(int row) const { return Line(m.LastMenuWith("TIETOA"), row); }
  static std::string Line(const std::string& screen, int row) {
    size_t start = 0;
    for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
  }
  bool ResultsShow(std::string_view utf8) const { return m.LastMenuWith("TIETOA").find(utf8) != std::string::npos; }

  TempDir dir{true};
  PlayerMachine m;
  Program p{m};
  std::vector<std::string> helpShown;
};

TEST_F(ReactionGameTest, ThirtySecondsWithFortyHits) {
  m.plays = {40};
  m.Press("2").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_EQ(m.typed.size(), 40u);
  EXPECT_TRUE(ResultsShow("Tämä kierros : 0.75"));
  EXPECT_TRUE(ResultsShow("Paras kierros: 0.75"));
  EXPECT_TRUE(ResultsShow("     Ennätys : 0.75 Uusi!"));
  EXPECT_TRUE(ResultsShow("Keskimääräiset nopeutesi"));
  EXPECT_FLOAT_EQ(p.user.profile.piste2, 0.75f) << "the record of a run without a student stays in memory";
  // Without a student the characters are the alphabet, never one twice in a row.
  for (size_t i = 0; i < m.typed.size(); ++i) {
    EXPECT_TRUE(m.typed[i] >= 'a' && m.typed[i] <= 'z') << m.typed;
    if (i > 0) {
      EXPECT_NE(m.typed[i], m.typed[i - 1]) << m.typed;
    }
  }
  // Every hit took 0.7 s: each character's column reaches 0.7 > 100 k / 9
  // for k up to 6 on the scale of 1 s.
  std::string analysis = m.LastMenuWith("reaktioanalyysi");
  EXPECT_NE(analysis.find("   1─┐"), std::string::npos);
  EXPECT_NE(analysis.find(" 0.5─┤"), std::string::npos);
  EXPECT_TRUE(m.ScreenContains("Tiklari")) << "the base screen is drawn again";
}

TEST_F(ReactionGameTest, FifteenSecondsWithoutAHit) {
  m.Press("1").WaitFor("TIETOA").Press(kEsc).WaitFor("reaktioanalyysi").Press(kEsc);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(ResultsShow("Tämä kierros : 15"));
  EXPECT_TRUE(ResultsShow("     Ennätys : 15 Uusi!")) << "the first finished play of a player without a record";
  EXPECT_NE(m.LastMenuWith("reaktioanalyysi").find(" sec.     "), std::string::npos) << "no characters";
}

// The play sleeps until its screen changes: the gauge's 39 units (the last
// one is the time over) and nothing else while nobody types.
TEST_F(ReactionGameTest, AnIdlePlayWakesOnlyForTheGauge) {
  m.Press("2").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  // The countdown's four waits, then the gauge.
  EXPECT_EQ(m.wakeUps(), 4 + 39);
}

TEST_F(ReactionGameTest, TheGaugeFillsExactlyWhenTheTimeIsOver) {
  m.plays = {10};
  m.delay = 1.0;
  m.Press("4").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(m.gaugeFullInTime) << "the top row was full before the minute was over";
  EXPECT_TRUE(m.gaugeFullAtMenu);
  EXPECT_TRUE(ResultsShow("Tämä kierros : 6"));
}

// After 5 hits 0.5 s apart: the sixth character, the speed bar, 6 units
// of the gauge (2.5 s of 15 are 6.5 units).
TEST_F(ReactionGameTest, TheGameScreenDuringAPlay) {
  m.plays = {5};
  m.delay = 0.5;
  m.stopWhenPlayed = true;
  m.Press("1");
  EXPECT_FALSE(Run());
  ExpectScreen(m, "reaction_play", true);
}

// The program held up 1.2 s while the first character waits for its key:
// the late wake-up takes the key with the time it came at, and the gauge
// and the speed bar catch up with the clock, drawn as in a play whose
// first key simply came that late.
TEST_F(ReactionGameTest, ALateWakeUpDrawsWhatAPlayOnTimeDraws) {
  std::string screens[2];
  for (bool late : {false, true}) {
    TempDir here{true};
    PlayerMachine machine;
    Program q{machine};
    DrawBaseScreen(q, q.win.shadowColour);
    machine.plays = {5};
    machine.delay = 0.5;
    machine.firstDelay = late ? 0.5 : 1.7;
    machine.holdUp = late ? 1.2 : 0;
    machine.stopWhenPlayed = true;
    machine.Press("1");
    EXPECT_THROW(ReactionGameFlow(q), ScriptEnded);
    EXPECT_EQ(machine.typed.size(), 5u);
    screens[late] = machine.ScreenText();
  }
  EXPECT_EQ(screens[1], screens[0]);
}

// Keys typed on after the time is over are gone when the results come:
// the "1" does not start another play. The keys come 0.1 s after the time
// over (the countdown takes 2.8 s), while the results wait 0.2 s.
TEST_F(ReactionGameTest, KeysTypedAfterTheTimeDoNotAnswerTheResults) {
  m.Press("1").Pause(2.8 + 15 + 0.1).Type("ab1").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_EQ(m.playsStarted, 1);
}

TEST_F(ReactionGameTest, ReplaysKeepTheDurationAndTheBest) {
  m.plays = {40, 20, 30};
  m.Press("2").WaitFor("TIETOA").Press("1").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(ResultsShow("Tämä kierros : 1.5")) << "30 s again, with 20 hits";
  EXPECT_TRUE(ResultsShow("Paras kierros: 0.75"));
  EXPECT_TRUE(ResultsShow("     Ennätys : 0.75  ")) << "not a new record";

  m.Press("2").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(ResultsShow("Tämä kierros : 1 "));
  EXPECT_TRUE(ResultsShow("Paras kierros: 1 ")) << "a new game starts a new best";
  EXPECT_TRUE(ResultsShow("     Ennätys : 0.75  "));
}

TEST_F(ReactionGameTest, EscInTheCountdownBreaksThePlayOff) {
  LogIn("", " 1.2");
  m.Press("1").Press("1").Pause(1).Press(kEsc).WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(ResultsShow("Tämä kierros :  -  "));
  EXPECT_TRUE(ResultsShow("Paras kierros:  -  "));
  EXPECT_TRUE(ResultsShow("     Ennätys : 1.2  "));
  EXPECT_EQ(StoredRecord(), " 1.2");
  EXPECT_FALSE(p.lessons.interrupted);
}

TEST_F(ReactionGameTest, ARecordIsStoredOnLeaving) {
  LogIn("", " 1.5");
  m.plays = {40};
  m.Press("1").Press("2").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(ResultsShow("     Ennätys : 0.75 Uusi!"));
  EXPECT_EQ(StoredRecord(), " .75");
}

TEST_F(ReactionGameTest, AbcGameEndsAtOWithTheFinnishCourse) {
  LogIn("", " 1.5");
  p.settings.keyFile = "COURSEN.KEY";
  m.plays = {40};
  m.delay = 0.5;
  m.Press("4").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Cp437ToUtf8(m.typed), "abcdefghijklmnopqrstuvwxyzåäö");
  EXPECT_TRUE(ResultsShow("Kirjoitit aakkoset"));
  EXPECT_TRUE(ResultsShow("14.5 sekunnissa")) << "29 letters, 0.5 s each";
  EXPECT_TRUE(ResultsShow("Paras aika on 14.5"));
  EXPECT_EQ(StoredRecord(), " 1.5") << "the ABC time is no record";
  // The Finnish letters are in the analysis.
  std::string analysis = m.LastMenuWith("reaktioanalyysi");
  for (const char* letter : {"å", "ä", "ö"}) EXPECT_NE(analysis.find(letter), std::string::npos) << letter;
}

TEST_F(ReactionGameTest, TheCharacterMenuChoosesTheSet) {
  LogIn("fj");
  m.delay = 0.1;
  m.plays = {60};
  m.Press("2").Press("1").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(m.MenuShowed("OHJAUSTAPA"));
  EXPECT_TRUE(m.MenuShowed("4  ABC-peli"));
  EXPECT_EQ(m.typed.find_first_not_of("fj"), std::string::npos) << m.typed;
  // A set of two may give the same character twice in a row.
  bool repeated = false;
  for (size_t i = 1; i < m.typed.size(); ++i) repeated = repeated || m.typed[i] == m.typed[i - 1];
  EXPECT_TRUE(repeated) << m.typed;
}

TEST_F(ReactionGameTest, EscInTheCharacterMenuGoesBack) {
  LogIn();
  m.Press(kEsc);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(m.MenuShowed("AIKA"));
}

TEST_F(ReactionGameTest, ShiftedLettersDoNotCount) {
  LogIn("a");
  m.shiftedFirst = true;
  m.delay = 0.5;
  m.plays = {20};
  m.Press("2").Press("1").WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  // Each "a" came 0.5 s after it showed, right after an "A": 20 hits in 15 s.
  EXPECT_EQ(m.typed, std::string(20, 'a'));
  EXPECT_TRUE(ResultsShow("Tämä kierros : 0.75"));
}

TEST_F(ReactionGameTest, CountdownOffersTheGamesHelpAndBeeps) {
  p.settings.beeps = true;
  m.Press("1").Pause(0.3).PressExtended(scan::kF1).WaitFor("TIETOA").Press("2").WaitFor("reaktioanalyysi").Press(kEnter);
  ASSERT_TRUE(Run());
  EXPECT_EQ(helpShown, std::vector<std::string>{"GAMES CREDITS"});
  EXPECT_FALSE(p.keys.helpTrapOn);
  std::vector<Sound> countdown(m.sounds().begin(), m.sounds().begin() + 4);
  EXPECT_EQ(countdown, (std::vector<Sound>{{500, 4}, {500, 4}, {500, 4}, {745, 7}}));
}

}  // namespace
}  // namespace tiklari
