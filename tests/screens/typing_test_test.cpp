// The typing-test engine on the virtual clock: the screen, the keys, the
// word scoring and the figures, the end of a run, and texts that are not
// what they should be.
#include "typingtest/screens/typing_test.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scrambling.h"
#include "support/stopping_machine.h"
#include "support/test_program.h"
#include "typingtest/core/typing_text.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::StoppingMachine;
using testing::TempDir;

const RawKey kEnter = "\r", kEsc = "\x1b", kBackspace = "\b";

// A line of the result box with its content, as the screen shows it.
std::string BoxLine(std::string_view utf8) {
  std::string inner = Utf8ToCp437(utf8);
  inner.resize(34, ' ');
  return Cp437ToUtf8("│"_cp + inner + "│"_cp);
}

// "! ..." is a comment; the two text lines follow it.
const std::string kText =
    "! kommenttirivi\r\n"
    "kissa istuu puussa ja koira haukkuu\r\n"
    "talo on punainen ja vene sininen\r\n";

class TypingTestTest : public ::testing::Test {
 protected:
  TypingTestTest() {
    DrawBaseScreen(p, p.win.shadowColour);
    p.settings.testBar1 = 15;
    p.settings.testBar2 = 4;
    dir.Write("KOE.EXM", kText);
    p.keys.helpViewer = [this] { helpShown.push_back(p.keys.helpTopic); };
  }

  // Runs the engine until it returns or the script has run out.
  void Run(const std::string& duration = "02", const std::string& file = "KOE.EXM") {
    try {
      TypingTest(p, file, duration, brokenOff, line);
      returned = true;
    } catch (const ScriptEnded&) {
    }
  }
  void RunAndStop(const std::string& duration = "02", const std::string& file = "KOE.EXM") {
    m.stopWhenDone = true;
    Run(duration, file);
  }
  std::string RowText(int row) const { return m.Row(row); }
  Cell At(int row, int col) const { return m.video().At(0, row, col); }
  int Fg(int row, int col) const { return AttrFg(At(row, col).attr); }
  int Bg(int row, int col) const { return AttrBg(At(row, col).attr); }
  std::string Text(int row, int col, int length) const {
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes.push_back(static_cast<char>(At(row, col + i).ch));
    return Cp437ToUtf8(bytes);
  }

  TempDir dir{true};
  StoppingMachine m;
  Program p{m};
  bool brokenOff = false;
  int line = 0;
  bool returned = false;
  std::vector<std::string> helpShown;
};

// The script of the two-minute test: a misspelt word, a left-out word
// ("puussa"), a word typed twice ("ja"), a backspace, a wrong word, Enter
// after a word, and the time running out in the middle of "punainen".
// T = 5+6+2+2+5+5+4+2+8 = 39; K = 5+5+(6+2)+0+5+7+0+2+8 = 40;
// F = 5 + 1.25 (20: 25 % of 5) + 1.1 (the left-out word's follower, 55 % of 2)
//     + 0 + 5 - 3.64 (71: -52 % of 7) + 0 + 2 + 8 = 18.71.
void TypeTwoMinuteScriptUpToOn(StoppingMachine& m) {
  m.Type("kissa ").Pause(10);
  m.Type("isstuu ").Pause(10);
  m.Type("ja ").Pause(10);
  m.Type("ja ").Pause(10);
  m.Type("koirq").Press(kBackspace).Type("a ").Pause(10);
  m.Type("xyzzy ").Pause(10);
  m.Type("talo").Press(kEnter).Pause(10);
  m.Type("on ");
}

TEST_F(TypingTestTest, StartScreen) {
  m.PressExtended(scan::kF1);
  RunAndStop();
  EXPECT_FALSE(returned);
  ExpectScreen(m, "typing_test_start", true);
  // The first word is highlighted until the first good word.
  EXPECT_EQ(At(3, 1).attr, MakeAttr(15, 4));
  EXPECT_EQ(At(3, 6).attr, MakeAttr(7, 1));
  EXPECT_EQ(helpShown, std::vector<std::string>{"TEXTTYPING TEXTTYPING2 TEXTTYPING3"}) << "F1 before the typing starts";
}

TEST_F(TypingTestTest, ExerciseStartScreen) {
  p.lessons.exerciseNames = {"", "", "31 Tekstiharjoitus"};
  p.user.profile.kurssilla = 2;
  RunAndStop(kExerciseDuration);
  EXPECT_EQ(RowText(1).substr(0, 14), "  HARJOITUS 31");
  EXPECT_EQ(Bg(1, 1), 5);
  EXPECT_EQ(Text(17, 1, 14), " Vielä: 100 % ");
  EXPECT_EQ(Text(25, 1, 80), " ► F1 - Apua; Esc - Pois             Kirjoita harjoitus 31  kuvaruudun yläosasta");
  EXPECT_EQ(At(3, 1).attr, MakeAttr(15, 4)) << "an exercise always highlights the expected word";
  EXPECT_EQ(p.keys.helpTopic, "TEXTEXERCISE TEXTEXERCISE2 TEXTEXERCISE3");
}

// The engine sleeps until the screen has something new to show: nothing
// before the first key, and then the countdown's seconds, the time bar's
// cells, the speed bar's drops and the figures' refresh, no more.
TEST_F(TypingTestTest, WaitsWakeOnlyWhenTheScreenChanges) {
  m.Pause(30).Type("k").Press(kEsc).WaitFor("Kirjoitus keskeytetty").Press(kEnter);
  Run();
  ASSERT_TRUE(returned);
  EXPECT_EQ(m.wakeUps(), 0) << "nothing moves before the first key";

  m.Type("kissa istuu ").Pause(20).Press(kEsc).WaitFor("Kirjoitus keskeytetty").Press(kEnter);
  returned = false;
  const int before = m.wakeUps();
  Run();
  ASSERT_TRUE(returned);
  // 20 s: 20 seconds counted down, 80 * 20 / 120 = 13.3 time-bar cells,
  // 6 refreshes, at most 13 cells of the speed bar.
  EXPECT_LE(m.wakeUps() - before, 20 + 14 + 7 + 13);
  EXPECT_GE(m.wakeUps() - before, 20);
}

TEST_F(TypingTestTest, MiddleOfTheTwoMinuteTest) {
  TypeTwoMinuteScriptUpToOn(m);
  RunAndStop();
  // Row 19: the typed words; "isstuu" (20) in bright magenta, "xyzzy" (71)
  // in colour 12; Enter after "talo" started row 20.
  EXPECT_EQ(Text(19, 1, 36), "kissa isstuu ja ja koira xyzzy talo ");
  EXPECT_EQ(Fg(19, 1), 7);
  EXPECT_EQ(Fg(19, 7), 13);
  EXPECT_EQ(Fg(19, 12), 13);
  EXPECT_EQ(Fg(19, 14), 7) << "the word credited to the next one scored 0";
  EXPECT_EQ(Fg(19, 26), 12);
  EXPECT_EQ(Fg(19, 32), 7) << "Enter with the right word leaves it as typed";
  EXPECT_EQ(Text(20, 1, 3), "on ");
  // At 70 s: T = 31 -> 27 a minute; K = 32, F = 10.71 -> accuracy 33.5,
  // model rate 27 -> efficiency 3; 50 s left; time bar 47 cells.
  EXPECT_EQ(Text(17, 43, 5), "   27");
  EXPECT_EQ(Text(17, 73, 4), "   3");
  EXPECT_EQ(Text(17, 9, 5), "00:50");
  EXPECT_EQ(Bg(1, 47), 5);
  EXPECT_EQ(Bg(1, 48), 7);
  EXPECT_EQ(Text(1, 1, 19), "  TEKSTIN KIRJOITUS");
  // The expected word is "punainen" on row 4, not highlighted after a good word.
  EXPECT_EQ(At(4, 9).attr, MakeAttr(7, 1));
  // Key statistics: only scored words count, the wrong word and the
  // left-out word do not.
  auto count = [&](char c) { return p.user.keyCounts[static_cast<uint8_t>(c)]; };
  EXPECT_EQ(count('s').presses, 3);
  EXPECT_EQ(count('t').presses, 2);
  EXPECT_EQ(count('t').misses, 1) << "the extra typed s is charged to the t after it";
  EXPECT_EQ(count('k').presses, 2);
  EXPECT_EQ(count('h').presses, 0);
  EXPECT_EQ(count('p').presses, 0);
}

TEST_F(TypingTestTest, WholeTwoMinuteTestEndsInTheResults) {
  TypeTwoMinuteScriptUpToOn(m);
  m.Pause(10).Type("puna").Pause(41).Type("inen ");
  Run();
  // At 121 s: 39 / 121 x 60 -> 19 a minute; accuracy 46.8 -> 53 % errors;
  // model rate 20 -> efficiency 3, "Heikko".
  EXPECT_TRUE(m.ScreenContains("KIRJOITUSTULOS"));
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Tehokkuutesi 3 %  (Heikko)")));
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Lyöntejä yht......39")));
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Kirjoitusnopeus...19 mrk / min")));
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Virheprosentti....53 %")));
  EXPECT_TRUE(m.ScreenContains("Olet suorittanut 2 minuutin"));
  EXPECT_FALSE(brokenOff);
  EXPECT_EQ(line, 2) << "stopped on the second model line";
}

TEST_F(TypingTestTest, TimeOverInTheMiddleOfAWordBlinksUntilTheWordEnds) {
  m.Type("kissa").Pause(121);
  RunAndStop();
  EXPECT_FALSE(returned);
  EXPECT_EQ(Text(17, 9, 5), "00:00");
  EXPECT_TRUE(AttrBlink(At(17, 9).attr));
  EXPECT_EQ(AttrFg(At(17, 9).attr), 1);
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(Bg(1, col), 5) << col;
}

TEST_F(TypingTestTest, KeysTypedOnAfterTheTimeDoNotAnswerTheResults) {
  // The word in hand ends the test; the student types on, "1" among the
  // keys (the results menu's first item), before the results are drawn.
  m.Type("kissa").Pause(121).Type(" istuu puussa 1 ja 2 koira 1\r");
  Run();
  EXPECT_FALSE(returned) << "the results were answered unseen";
  EXPECT_TRUE(m.ScreenContains("KIRJOITUSTULOS"));
  EXPECT_TRUE(m.ScreenContains("Olet suorittanut 2 minuutin"));
}

TEST_F(TypingTestTest, TimeOverAfterABlankEndsAtOnce) {
  m.Type("kissa istuu ").Pause(121);
  Run();
  // 10 characters in 120 s; model rate 5 -> efficiency 100 x 1.85 / 100.
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Kirjoitusnopeus...5 mrk / min")));
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Tehokkuutesi 2 %  (Heikko)")));
}

TEST_F(TypingTestTest, EscBeforeTheFirstKey) {
  m.Press(kEsc);
  Run();
  EXPECT_TRUE(brokenOff);
  EXPECT_EQ(line, 1);
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Tehokkuutesi - %  (Heikko)")));
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Lyöntejä yht......-")));
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Kirjoitusnopeus...- mrk / min")));
  EXPECT_TRUE(m.ScreenContains(BoxLine(" Virheprosentti....- %")));
  EXPECT_TRUE(m.ScreenContains("Kirjoitus keskeytetty, tulostettu"));
}

TEST_F(TypingTestTest, ExerciseBrokenOffReturnsAtOnce) {
  m.Type("kissa istuu puussa ja koira haukkuu talo ").Press(kEsc);
  Run(kExerciseDuration);
  EXPECT_TRUE(returned);
  EXPECT_TRUE(brokenOff);
  EXPECT_TRUE(p.lessons.interrupted);
  EXPECT_EQ(line, 2);
  EXPECT_FALSE(m.ScreenContains("KIRJOITUSTULOS"));
}

TEST_F(TypingTestTest, ExerciseShowsTheShareLeft) {
  m.Type("kissa istuu puussa ja koira haukkuu ");
  RunAndStop(kExerciseDuration);
  EXPECT_EQ(Text(17, 9, 3), " 50") << "the second of two text lines";
}

TEST_F(TypingTestTest, ExerciseEndsWithItsText) {
  m.Type("kissa istuu puussa ja koira haukkuu talo on punainen ja vene sininen ");
  Run(kExerciseDuration);
  EXPECT_EQ(line, 0);
  EXPECT_FALSE(brokenOff);
  EXPECT_TRUE(m.ScreenContains("► Paina Enter jatkaaksesi"));
  EXPECT_FALSE(m.ScreenContains("Olet suorittanut"));
}

TEST_F(TypingTestTest, TestStartsTheTextAgainAtItsEnd) {
  m.Type("kissa istuu puussa ja koira haukkuu talo on punainen ja vene sininen ");
  RunAndStop();
  EXPECT_EQ(Text(2, 1, 5), "     ") << "the first line is on row 3 again";
  EXPECT_EQ(Text(3, 1, 5), "kissa");
  EXPECT_EQ(At(3, 1).attr, MakeAttr(15, 4)) << "a fresh page highlights the expected word";
}

TEST_F(TypingTestTest, ResumeLineIsZeroOnceTheWholeTextWasTyped) {
  m.Type("kissa istuu puussa ja koira haukkuu talo on punainen ja vene sininen kissa ").Press(kEsc);
  Run();
  EXPECT_EQ(line, 0);
  EXPECT_TRUE(brokenOff);
}

TEST_F(TypingTestTest, ResumesAtTheGivenLine) {
  line = 2;
  RunAndStop();
  EXPECT_EQ(Text(2, 1, 5), "kissa") << "the line before it on row 2";
  EXPECT_EQ(Text(3, 1, 4), "talo");
  EXPECT_EQ(At(3, 1).attr, MakeAttr(15, 4));
}

// A file line wider than the screen takes several screen lines; where the
// test stopped is kept as the line of the file, as a text editor counts it.
TEST_F(TypingTestTest, AStopInAWrappedTextIsKeptByTheFileLine) {
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "kissa ";
  dir.Write("LEVEA.EXM", wide + "\r\ntalo on punainen\r\n");
  for (int i = 0; i < 20; ++i) m.Type("kissa ");
  m.Type("talo ").Press(kEsc).WaitFor("Kirjoitus keskeytetty").Press(kEnter);
  Run("02", "LEVEA.EXM");
  ASSERT_TRUE(returned);
  EXPECT_EQ(line, 2) << "the second line of the file, the third on the screen";

  returned = false;
  RunAndStop("02", "LEVEA.EXM");
  EXPECT_EQ(At(3, 1).attr, MakeAttr(15, 4)) << "the test goes on at \"talo\"";
  EXPECT_EQ(Text(3, 1, 4), "talo");
}

TEST_F(TypingTestTest, PastedTextIsIgnoredWithANote) {
  // The same keys with and without pastes, one before the clock starts and
  // one in the middle of a word.
  struct Run : TypingTestTest {
    void TestBody() override {}
    using TypingTestTest::m, TypingTestTest::RunAndStop, TypingTestTest::RowText;
  } typed, pasted;
  typed.m.Type("kissa is").Pause(5);
  typed.RunAndStop();
  pasted.m.Paste("kissa istuu ").Pause(5).Type("kissa i").Paste("stuu puussa").Type("s").Pause(5);
  pasted.RunAndStop();
  for (int row = 1; row < kRows; ++row) EXPECT_EQ(pasted.RowText(row), typed.RowText(row)) << "row " << row;
  EXPECT_NE(pasted.RowText(25).find("Liittäminen ei käy: kirjoita itse"), std::string::npos) << pasted.RowText(25);
}

TEST_F(TypingTestTest, ArrowAsTheFirstKeyStartsTheClockAsABlank) {
  m.PressExtended(scan::kRight).Pause(1).Type("kissa ").PressExtended(scan::kF1);
  RunAndStop();
  EXPECT_EQ(Text(25, 1, 13), " ► Esc - Pois");
  EXPECT_EQ(Text(19, 1, 7), " kissa ");
  EXPECT_TRUE(helpShown.empty()) << "no F1 help once the typing runs";
  EXPECT_EQ(Text(17, 43, 5), "  360") << "6 characters in 1 s";
}

TEST_F(TypingTestTest, EnterAfterAWrongWordAndScrolling) {
  m.Press(kEnter).Type("kisa").Press(kEnter);
  for (const char* w : {"istuu", "puussa", "ja", "koira", "haukkuu"}) m.Type(w).Press(kEnter);
  RunAndStop();
  // The first Enter only started row 20; "kisa" went on it; after "ja" on
  // row 23 each Enter scrolled the rows 19-23 up by one.
  EXPECT_EQ(Text(19, 1, 7), "puussa ");
  EXPECT_EQ(Text(22, 1, 8), "haukkuu ");
  EXPECT_EQ(Text(23, 1, 8), "        ");
  EXPECT_EQ(Text(24, 1, 8), "        ");
  EXPECT_EQ(Text(18, 1, 8), "        ");
  EXPECT_EQ(Text(17, 73, 4), " ···") << "Enter never scores a word";
}

TEST_F(TypingTestTest, AWordWrongOnlyInLetterCaseTellsOfCapsLock) {
  const std::string kTyping = " ► Esc - Pois                     Kirjoita teksti, joka on kuvaruudun yläosassa";
  const std::string kCapsLock = " ► Esc - Pois                     Caps Lock näyttää olevan päällä";
  // The model begins "kissa istuu puussa".
  const std::pair<std::string, const std::string&> cases[] = {
      {"kissa ", kTyping},
      {"KISSA ", kCapsLock},
      {"kISSA\r", kCapsLock},             // a word ended with Enter
      {"KISSA ISTUU ", kCapsLock},         // stays while the words come so
      {"KISSA istuu ", kTyping},           // and goes with the next word typed otherwise
      {"KISA ", kTyping},                  // a wrong letter too: an ordinary mistake
      {"kissa iSTUU puussa ", kTyping},
  };
  for (const auto& [script, prompt] : cases) {
    SCOPED_TRACE(script);
    StoppingMachine machine;
    Program program{machine};
    DrawBaseScreen(program, program.win.shadowColour);
    machine.Type(script);
    machine.stopWhenDone = true;
    EXPECT_THROW(TypingTest(program, "KOE.EXM", "02", brokenOff, line), ScriptEnded);
    std::string bar = machine.Row(25);
    EXPECT_EQ(bar.erase(bar.find_last_not_of(' ') + 1), prompt);
  }
}

TEST_F(TypingTestTest, EnterMarksAMismatchInColour12) {
  m.Type("kisa").Press(kEnter);
  RunAndStop();
  EXPECT_EQ(Fg(19, 1), 12);
  EXPECT_EQ(Fg(19, 4), 12);
}

TEST_F(TypingTestTest, LongWordReachingColumn80MovesOnWithoutScoring) {
  // 74 characters from column 7: the last one would pass column 79, and a
  // word of more than 40 is not carried over: "istuu" is passed over.
  m.Type("kissa ").Type(std::string(74, 'x')).Press(kBackspace).Pause(1).Type("puussa ");
  RunAndStop();
  EXPECT_EQ(Text(20, 1, 7), "puussa ");
  EXPECT_EQ(Fg(19, 7), 7) << "no comparison in colour 12";
  EXPECT_EQ(Text(17, 73, 4), " 100") << "puussa scored against itself: F = K = 11";
}

TEST_F(TypingTestTest, WordPassingColumn79MovesToTheNextRow) {
  // 12 words of 5 and "ja" reach column 76; "haukkuu" would pass 79.
  for (int i = 0; i < 12; ++i) m.Type("kissa ");
  m.Type("ja haukkuu");
  RunAndStop();
  EXPECT_EQ(Text(19, 73, 8), "ja      ");
  EXPECT_EQ(Text(20, 1, 8), "haukkuu ");
}

TEST_F(TypingTestTest, BinaryJunkStillRuns) {
  std::string junk;
  for (int i = 0; i < 2000; ++i) junk.push_back(static_cast<char>((i * 37 + 11) % 256));
  dir.Write("JUNK.EXM", junk);
  m.Type("abc def ").Press(kEsc);
  Run("02", "JUNK.EXM");
  EXPECT_TRUE(m.ScreenContains("KIRJOITUSTULOS"));
}

// Reading the texts.
class TypingTextTest : public ::testing::Test {
 protected:
  // The DOS error number and location of loading `bytes`, or 0.
  int Failure(const std::string& bytes, bool exercise = false) {
    dir.Write("T.EXM", bytes);
    try {
      text = LoadTypingText(t.program, "T.EXM", exercise);
    } catch (const DosError& e) {
      return e.number();
    }
    return 0;
  }
  const std::string& Location() const { return t.program.errors.currentLocation; }

  TempDir dir{true};
  testing::TestProgram t;
  TypingText text;
};

TEST_F(TypingTextTest, CommentsDroppedEmptyLinesKeptTabsRead) {
  EXPECT_EQ(Failure("! ohje\r\nyksi\tkaksi\r\n\r\n!" + std::string(60, ' ') + "\r\nkolme   \r\n"), 0);
  ASSERT_EQ(text.lineCount(), 3u);
  EXPECT_EQ(text.line(0), "yksi kaksi");
  EXPECT_EQ(text.line(1), "");
  ASSERT_EQ(text.words().size(), 3u);
  EXPECT_EQ(text.word(1), "kaksi");
  EXPECT_EQ(text.words()[1].column, 6u);
  EXPECT_EQ(text.words()[2].line, 2);
}

TEST_F(TypingTextTest, ScrambledAndUtf8Texts) {
  std::string scrambled = "TIKLA\r\n" + Scramble("äiti ja isä"_cp) + "   \r\n" + std::string(60, ' ');
  EXPECT_EQ(Failure(scrambled), 0);
  EXPECT_EQ(text.word(0), "äiti"_cp);
  EXPECT_EQ(Failure("äiti ja isä\r\n" + std::string(60, ' ')), 0);
  EXPECT_EQ(text.word(0), "äiti"_cp) << "a file saved in UTF-8";
  EXPECT_EQ(Failure("äiti"_cp + "\r\nisä ja äiti\r\n" + std::string(60, ' ')), 0);
  EXPECT_EQ(text.line(1), "isä ja äiti"_cp) << "a UTF-8 line in a code page 437 file";
  EXPECT_EQ(Failure("HEADER WITHOUT MARK\r\n" + Scramble("abc") + std::string(60, ' ')), 0);
  EXPECT_EQ(text.line(0), "HEADER WITHOUT MARK") << "shown as plain text";
}

TEST_F(TypingTextTest, CapacityIsError201) {
  // 10 lines in 30 bytes: a test takes 30 / 30 + 1 = 2.
  std::string shortLines;
  for (int i = 0; i < 10; ++i) shortLines += "a\r\n";
  EXPECT_EQ(Failure(shortLines), 201);
  EXPECT_EQ(Location(), "1File lines are too short");
  EXPECT_EQ(Failure("TIKLA\r\n" + shortLines), 201);
  EXPECT_EQ(Location(), "2File lines are too short");
  EXPECT_EQ(Failure(shortLines, true), 0) << "an exercise takes 200 lines";
  std::string many;
  for (int i = 0; i < 201; ++i) many += "sana sana sana sana sana sana sana sana\r\n";
  EXPECT_EQ(Failure(many, true), 201);
  EXPECT_EQ(TestCapacity(0), 1u);
  EXPECT_EQ(TestCapacity(89), 3u);
}

TEST_F(TypingTextTest, TextsWithoutWordsAreRefused) {
  EXPECT_EQ(Failure(""), 203);
  EXPECT_EQ(Location(), "T.EXM has no words");
  EXPECT_EQ(Failure("TIKLA header only\r\n"), 203);
  EXPECT_EQ(Failure("! only a comment\r\n   \r\n"), 203);
}

TEST_F(TypingTextTest, LongLinesAreWrappedToTheScreen) {
  std::string words;
  for (int i = 0; i < 300; ++i) words += "sana" + std::to_string(i % 10) + " ";
  EXPECT_EQ(Failure(words + "\r\nloppu"), 0);
  for (size_t i = 0; i < text.lineCount(); ++i) EXPECT_LE(text.line(i).size(), 80u);
  EXPECT_EQ(text.words()[13].line, 1) << "13 words of 6 fill a line of 80";
  // The first 40 words of the file line are typed, the rest only shown.
  ASSERT_EQ(text.words().size(), 41u);
  EXPECT_EQ(text.word(39), "sana9");
  EXPECT_EQ(text.fileLine(39), 0);
  EXPECT_EQ(text.word(40), "loppu");
  EXPECT_EQ(text.fileLine(40), 1);
  EXPECT_EQ(text.words()[40].line, static_cast<int>(text.lineCount()) - 1);

  EXPECT_EQ(Failure(std::string(10001, 'x')), 0);
  EXPECT_EQ(text.lineCount(), 126u);
  EXPECT_EQ(text.words().size(), 40u);
}

TEST(ShippedTexts, EveryTestTextAndTextExerciseLoads) {
  testing::DataDir data;
  testing::TestProgram t;
  std::vector<std::string> texts = FindFiles("*.EXM");
  EXPECT_GE(texts.size(), 10u);
  for (const std::string& name : texts) {
    TypingText text = LoadTypingText(t.program, name, false);
    EXPECT_GT(text.words().size(), 50u) << name;
  }
  for (const char* exercise : {"course5.dat", "course11.dat", "course37.dat"}) {
    TypingText text = LoadTypingText(t.program, exercise, true);
    EXPECT_GT(text.words().size(), 10u) << exercise;
    for (size_t i = 0; i < text.words().size(); ++i) EXPECT_NE(text.word(i)[0], '!') << exercise;
  }
}

TEST_F(TypingTextTest, MissingFileIsLocatedByItsNameInCapitals) {
  try {
    LoadTypingText(t.program, "puuttuva_teksti.exm", false);
    FAIL();
  } catch (const DosError& e) {
    EXPECT_EQ(e.number(), dos::kFileNotFound);
  }
  EXPECT_EQ(Location(), "PUUTTUVA_TEK");
}

}  // namespace
}  // namespace tiklari
