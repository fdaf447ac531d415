// The shipped guided course and typing-test texts, read from the built data
// directory with the program's own readers: the course order teaches every
// key before a line uses it, every line fits the drill and the test engine,
// every character can be typed on a Finnish keyboard, the catalogue names
// the texts that exist, and nothing offensive is shown to a student.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lessons/core/exams_catalogue.h"
#include "lessons/core/exercise_names.h"
#include "lessons/core/lesson_file.h"
#include "lessons/core/study_log.h"
#include "lessons/screens/kurssi_check.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "shell/core/configuration.h"
#include "support/blocked_words.h"
#include "support/test_program.h"
#include "text/finnish_case.h"
#include "text/trim_and_pad.h"
#include "ui/screens/keyboard.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::kBlockedWords;
using testing::TestProgram;

// What the drill and the test engine show of one line.
constexpr size_t kDrillWidth = 65;
// The keypad drill centres a line in the model line's 65 cells but blanks
// only the first 60 before it: a line reaching further leaves its end
// behind under the next, shorter line.
constexpr size_t kKeypadModelBlanked = 60;
constexpr size_t kMaxMessageLines = 17;
// A message window opens at column 3; a longer line would push its frame
// past column 80.
constexpr size_t kMaxMessageWidth = 72;
constexpr size_t kMaxCourseExercises = 7;
// What an exercise that brings in new keys gives the student to type.
constexpr size_t kMinPracticeKeystrokes = 800;
constexpr size_t kMinPracticeLine = 40;
constexpr int kMaxCourseNumber = 40;
// The text menu lists this many texts.
constexpr size_t kMaxListedTexts = 14;

// The characters a Finnish keyboard types without AltGr or a dead key, and
// that code page 437 has (it lacks § and ¤).
const std::string kFinnishKeyboard = Utf8ToCp437(
    "1234567890+!\"#%&/()=?qwertyuiopåQWERTYUIOPÅasdfghjklöä'ASDFGHJKLÖÄ*"
    "<zxcvbnm,.->ZXCVBNM;:_ ");

bool Contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// The characters of layout lines 1 ... `lines` of a key layout file.
std::string LayoutKeys(const std::string& file, int lines) {
  std::string keys;
  ContentLines layout = ReadContentLines(file, LineRule::kLesson);
  for (int row = 0; row < lines && row < static_cast<int>(layout.lines.size()); ++row) {
    const std::string& line = layout.lines[row];
    for (size_t at = 3; at < line.size(); at += 3)
      if (line[at] != ' ') keys += line[at];
  }
  return keys;
}

struct Exercise {
  int number = 0;
  std::string file;
  std::string probe;  // KurssiCheck's answer: "<koe>" or the keyboard picture
  std::vector<std::string> lines;  // content lines as the lesson interpreter reads them
  bool typingTest() const { return probe == kTypingTestExercise; }
  bool numeric() const {
    return probe.find("NUMERO") != std::string::npos || probe.find("NUMBER") != std::string::npos;
  }
  // The lines the student types: drill lines trimmed as the drill trims them,
  // or, for a typing test, every line the test engine keeps.
  std::vector<std::string> typed;
};

std::vector<std::string> TypingTestLines(const std::string& file) {
  std::vector<std::string> kept;
  for (std::string& line : ReadContentLines(file, LineRule::kText).lines)
    if (!line.starts_with('!')) kept.push_back(std::move(line));
  return kept;
}

std::string FirstArgument(const std::vector<std::string>& lines, char command, size_t* at = nullptr) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsCommand(lines[i], command)) {
      if (at) *at = i;
      return std::string(CommandArgument(lines[i]));
    }
  }
  if (at) *at = lines.size();
  return "";
}

int CourseNumber(const std::string& name) {
  int number = 0;
  for (size_t i = 0; i < 2 && i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
    number = number * 10 + (name[i] - '0');
  return number == 0 ? 1 : number;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : FinnishLower(text) + " ") {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u) || u >= 0x80) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

class CourseDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReadConfiguration(p, "kirvo.CFG");
    LoadExerciseNames(p);
    mainKeys = LayoutKeys("course1.Key", 8);
    numberKeys = LayoutKeys("NUMBER.KEY", 5);
    for (int n = 1; n <= p.lessons.exerciseCount; ++n) {
      Exercise e;
      e.number = n;
      e.file = ExerciseFileName(n);
      e.probe = e.file;
      KurssiCheck(p, e.probe);
      e.lines = ReadContentLines(e.file, LineRule::kLesson).lines;
      if (e.typingTest()) {
        e.typed = TypingTestLines(e.file);
      } else {
        for (const std::string& line : e.lines)
          if (KindOf(line) == LineKind::kText) e.typed.push_back(TrimBlanks(line));
      }
      exercises.push_back(std::move(e));
    }
    for (const std::string& name : FindFiles("*.EXM")) texts[name] = TypingTestLines(name);
  }

  DataDir data;
  TestProgram t;
  Program& p = t.program;
  std::string mainKeys;
  std::string numberKeys;
  std::vector<Exercise> exercises;
  std::map<std::string, std::vector<std::string>> texts;
};

TEST_F(CourseDataTest, ExerciseFilesMatchMaxKurssit) {
  EXPECT_GE(p.settings.maxCourses, 30);
  EXPECT_LE(p.settings.maxCourses, 45);
  EXPECT_EQ(p.lessons.exerciseCount, p.settings.maxCourses) << "MAXKURSSIT= in kirvo.CFG";
  EXPECT_FALSE(FileExists(ExerciseFileName(p.settings.maxCourses + 1)));
}

TEST_F(CourseDataTest, EveryExerciseHasNameAndKeysInItsHeader) {
  for (const Exercise& e : exercises) {
    size_t nameAt = 0, keysAt = 0;
    std::string name = FirstArgument(e.lines, 'N', &nameAt);
    std::string keys = FirstArgument(e.lines, 'K', &keysAt);
    EXPECT_EQ(name, p.lessons.exerciseNames[e.number]) << e.file;
    EXPECT_GE(name.size(), 4u) << e.file;
    EXPECT_FALSE(keys.empty()) << e.file << " has no keys";
    EXPECT_FALSE(keys.starts_with('$')) << e.file;
    // The header stops at "!N" once keys are known, so "!K" comes first.
    EXPECT_LT(keysAt, nameAt) << e.file;
    EXPECT_LT(nameAt, 50u) << e.file;
  }
}

TEST_F(CourseDataTest, CoursesAreNumberedWithAtMostSevenExercisesEndingInAText) {
  std::map<int, std::vector<const Exercise*>> courses;
  int previous = 0;
  for (const Exercise& e : exercises) {
    int course = CourseNumber(p.lessons.exerciseNames[e.number]);
    EXPECT_GE(course, previous) << e.file << ": courses follow one another";
    EXPECT_LE(course, kMaxCourseNumber) << e.file;
    previous = course;
    courses[course].push_back(&e);
  }
  EXPECT_GE(courses.size(), 5u);
  for (const auto& [course, members] : courses) {
    EXPECT_LE(members.size(), kMaxCourseExercises) << "course " << course;
    EXPECT_TRUE(members.back()->typingTest()) << "course " << course << " ends without a text exercise";
  }
}

// The keypad lessons teach their keys anew: a digit learned on the main
// keyboard is still a new key on the keypad.
TEST_F(CourseDataTest, NoLineUsesAKeyBeforeItIsTaught) {
  std::string taught, keypadTaught;
  for (const Exercise& e : exercises) {
    std::string keys = FirstArgument(e.lines, 'K');
    taught += keys;
    if (e.numeric()) keypadTaught += keys;
    const std::string& known = e.numeric() ? keypadTaught : taught;
    for (const std::string& line : e.typed) {
      for (char c : line) {
        bool free = c == ' ' || (e.numeric() && c == '_');  // "_" is Enter in a keypad lesson
        EXPECT_TRUE(free || Contains(known, c))
            << e.file << ": '" << Cp437ToUtf8(std::string(1, c)) << "' before it is taught in: " << Cp437ToUtf8(line);
      }
    }
  }
  for (char c : mainKeys) EXPECT_TRUE(Contains(taught, c)) << "never taught: " << Cp437ToUtf8(std::string(1, c));
}

// Sentences need their stops: "." and "," come in the exercise after the
// first capitals. A sign typed with Shift on a digit's key comes after the
// digit, which the finger learns to find first.
TEST_F(CourseDataTest, StopsFollowTheFirstCapitalsAndDigitsComeBeforeTheirSigns) {
  std::map<char, int> taughtIn;  // key, its exercise among the new-key exercises
  std::vector<std::string> newKeys;
  for (const Exercise& e : exercises) {
    if (e.typingTest() || e.numeric()) continue;
    newKeys.push_back(FirstArgument(e.lines, 'K'));
    for (char c : newKeys.back()) taughtIn.emplace(c, static_cast<int>(newKeys.size()) - 1);
  }
  auto capitals = std::find_if(newKeys.begin(), newKeys.end(), [](const std::string& keys) {
    return std::any_of(keys.begin(), keys.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
  });
  ASSERT_LT(capitals + 1, newKeys.end());
  EXPECT_TRUE(Contains(capitals[1], '.') && Contains(capitals[1], ',')) << Cp437ToUtf8(capitals[1]);

  ContentLines layout = ReadContentLines("course1.Key", LineRule::kLesson);
  ASSERT_GE(layout.lines.size(), 5u);
  const std::string& plain = layout.lines[0];
  const std::string& shifted = layout.lines[4];
  size_t signs = 0;
  for (size_t at = 3; at < plain.size() && at < shifted.size(); at += 3) {
    char digit = plain[at], sign = shifted[at];
    if (!std::isdigit(static_cast<unsigned char>(digit)) || sign == ' ') continue;
    ++signs;
    ASSERT_TRUE(taughtIn.contains(digit) && taughtIn.contains(sign)) << digit << sign;
    EXPECT_LT(taughtIn[digit], taughtIn[sign]) << "'" << sign << "' before '" << digit << "'";
  }
  EXPECT_GE(signs, 9u);
}

// The register keeps the newest 80 learned keys; the games take the whole
// set as the studied characters, so the course must not push the home row out.
TEST_F(CourseDataTest, TheWholeCoursesLearnedKeysFitTheRegister) {
  std::string learned;
  for (const Exercise& e : exercises) AddLearnedKeys(learned, FirstArgument(e.lines, 'K'));
  EXPECT_LE(learned.size(), 80u) << Cp437ToUtf8(learned);
  for (char c : Utf8ToCp437("asdfghjklöä")) EXPECT_TRUE(Contains(learned.substr(0, 80), c));
}

// A line is drilled unless it is a command ("!" and a command letter) or a
// comment ("'"): a drill line of "!!!" or "'a'" would be skipped. Comments
// are stored scrambled, so their second character is checked in the sources.
TEST_F(CourseDataTest, EveryLineMeantForTypingIsDrilled) {
  std::vector<std::string> files = {"lesson0.dat"};
  for (const Exercise& e : exercises) files.push_back(e.file);
  for (const std::string& file : files)
    for (const std::string& line : ReadContentLines(file, LineRule::kLesson).lines)
      if (KindOf(line) == LineKind::kCommand) {
        EXPECT_TRUE(Contains("KNCPGLEFX", line[1])) << file << ": " << Cp437ToUtf8(line);
      }
  for (const char* folder : {"/data/lessons", "/data/course"}) {
    for (const auto& source : std::filesystem::directory_iterator(std::string(TIKLARI_SOURCE_DIR) + folder)) {
      std::ifstream in(source.path());
      for (std::string line; std::getline(in, line);)
        if (line.starts_with('\'')) {
          EXPECT_TRUE(line.size() == 1 || line[1] == ' ') << source.path() << ": " << line;
        }
    }
  }
}

TEST_F(CourseDataTest, EveryLineFitsTheDrillAndIsTypedOnAFinnishKeyboard) {
  for (const Exercise& e : exercises) {
    EXPECT_FALSE(e.typed.empty()) << e.file;
    for (const std::string& line : e.typed) {
      EXPECT_LE(line.size(), kDrillWidth) << e.file << ": " << Cp437ToUtf8(line);
      if (e.numeric() && line.size() <= kDrillWidth) {
        EXPECT_LE((kDrillWidth - line.size()) / 2 + line.size(), kKeypadModelBlanked) << e.file << ": " << line;
      }
      for (char c : line) {
        bool ok = e.numeric() ? Contains(numberKeys, c) || c == '_' || c == ' '
                              : (Contains(mainKeys, c) || c == ' ') && Contains(kFinnishKeyboard, c);
        EXPECT_TRUE(ok) << e.file << ": '" << Cp437ToUtf8(std::string(1, c)) << "' in " << Cp437ToUtf8(line);
      }
    }
  }
}

TEST_F(CourseDataTest, MessagesAndRepeatsFitTheInterpreter) {
  for (const Exercise& e : exercises) {
    if (e.typingTest()) {
      size_t testAt = 0;
      FirstArgument(e.lines, 'X', &testAt);
      EXPECT_LT(testAt, 20u) << e.file << ": KurssiCheck looks at 20 lines";
      // The test engine shows comment lines of a lesson as text.
      for (const std::string& line : e.lines) EXPECT_NE(KindOf(line), LineKind::kComment) << e.file;
      EXPECT_LE(e.typed.size(), 200u) << e.file;
      continue;
    }
    EXPECT_LE(e.lines.size(), 300u) << e.file;
    size_t pending = 0;
    bool repeating = false;
    for (const std::string& line : e.lines) {
      if (IsCommand(line, 'C')) {
        ++pending;
        EXPECT_LE(CommandArgument(line).size(), kMaxMessageWidth) << e.file << ": " << Cp437ToUtf8(line);
      } else if (IsCommand(line, 'P') || IsCommand(line, 'G')) {
        EXPECT_FALSE(e.numeric() && IsCommand(line, 'G')) << e.file << ": the keypad lessons ignore !G";
        EXPECT_LE(pending, kMaxMessageLines) << e.file;
        pending = 0;
      } else if (IsCommand(line, 'L')) {
        EXPECT_FALSE(repeating) << e.file << ": nested repeat";
        EXPECT_TRUE(line.size() == 3 && line[2] >= '1' && line[2] <= '9') << e.file << ": " << line;
        repeating = true;
      } else if (IsCommand(line, 'E')) {
        EXPECT_TRUE(repeating) << e.file << ": !E without !L";
        repeating = false;
      }
    }
    EXPECT_FALSE(repeating) << e.file << ": a repeat left open";
    EXPECT_EQ(pending, 0u) << e.file << ": a message is never shown";
  }
}

// Keystrokes of an exercise's drill lines, a repeat block counted as often
// as it runs. The keypad drill passes over blanks: they only part the numbers.
size_t Keystrokes(const Exercise& e) {
  size_t keystrokes = 0;
  size_t repeat = 1;
  for (const std::string& line : e.lines) {
    if (IsCommand(line, 'L')) {
      repeat = static_cast<size_t>(line[2] - '0');
    } else if (IsCommand(line, 'E')) {
      repeat = 1;
    } else if (KindOf(line) == LineKind::kText) {
      std::string typed = TrimBlanks(line);
      size_t blanks = e.numeric() ? static_cast<size_t>(std::count(typed.begin(), typed.end(), ' ')) : 0;
      keystrokes += (typed.size() - blanks) * repeat;
    }
  }
  return keystrokes;
}

TEST_F(CourseDataTest, EveryNewKeyExerciseGivesEnoughPracticeInFullLines) {
  size_t checked = 0;
  for (const Exercise& e : exercises) {
    if (e.typingTest()) continue;
    ++checked;
    EXPECT_GE(Keystrokes(e), kMinPracticeKeystrokes) << e.file;
    for (const std::string& line : e.typed)
      EXPECT_GE(line.size(), kMinPracticeLine) << e.file << ": " << Cp437ToUtf8(line);
  }
  EXPECT_GE(checked, 20u);
}

// Presses of each of the exercise's new keys, a repeat block counted as often
// as it runs.
std::map<char, size_t> NewKeyPresses(const Exercise& e, const std::string& keys) {
  std::map<char, size_t> presses;
  for (char key : keys) presses[key] = 0;
  size_t repeat = 1;
  for (const std::string& line : e.lines) {
    if (IsCommand(line, 'L')) {
      repeat = static_cast<size_t>(line[2] - '0');
    } else if (IsCommand(line, 'E')) {
      repeat = 1;
    } else if (KindOf(line) == LineKind::kText) {
      for (char c : TrimBlanks(line))
        if (auto at = presses.find(c); at != presses.end()) at->second += repeat;
    }
  }
  return presses;
}

// An exercise that brings in keys is practice of those keys: each is pressed
// often enough to be learned there, and together they weigh in every line
// group rather than drowning in words that only fill the count. Prints the
// figures of every exercise.
TEST_F(CourseDataTest, EveryNewKeyExerciseIsPracticeOfItsNewKeys) {
  constexpr size_t kMinPressesPerNewKey = 60;
  for (const Exercise& e : exercises) {
    if (e.typingTest()) continue;
    std::string keys = FirstArgument(e.lines, 'K');
    std::map<char, size_t> presses = NewKeyPresses(e, keys);
    size_t keystrokes = Keystrokes(e), newKeys = 0;
    std::string figures;
    for (char key : keys) {
      newKeys += presses[key];
      figures += " " + Cp437ToUtf8(std::string(1, key)) + " " + std::to_string(presses[key]);
      EXPECT_GE(presses[key], kMinPressesPerNewKey)
          << e.file << ": '" << Cp437ToUtf8(std::string(1, key)) << "' pressed " << presses[key] << " times";
    }
    EXPECT_GE(3 * newKeys, keystrokes) << e.file << ": new keys " << newKeys << " of " << keystrokes << " keystrokes";
    std::printf("%-13s %s %5zu keystrokes, new keys %4.1f %%:%s\n", e.file.c_str(),
                Cp437ToUtf8(p.lessons.exerciseNames[e.number].substr(0, 3)).c_str(), keystrokes,
                keystrokes ? 100.0 * static_cast<double>(newKeys) / static_cast<double>(keystrokes) : 0.0,
                figures.c_str());
  }
}

// Each exercise repeats its own lines on purpose, but a line met again in a
// later exercise is no new practice.
TEST_F(CourseDataTest, NoLineComesBackInAnotherExercise) {
  std::map<std::string, std::string> firstIn;  // line, exercise file
  for (const Exercise& e : exercises) {
    for (const std::string& line : std::set<std::string>(e.typed.begin(), e.typed.end())) {
      auto [at, added] = firstIn.emplace(line, e.file);
      EXPECT_TRUE(added) << e.file << " repeats a line of " << at->second << ": " << Cp437ToUtf8(line);
    }
  }
}

TEST_F(CourseDataTest, TypingTestTextsFitTheTestEngine) {
  EXPECT_GE(texts.size(), 12u);
  EXPECT_LE(texts.size(), kMaxListedTexts);
  for (const auto& [name, lines] : texts) {
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), kDrillWidth) << name << ": " << Cp437ToUtf8(line);
      EXPECT_LE(Words(line).size(), 40u) << name;
      for (char c : line)
        EXPECT_TRUE(Contains(mainKeys, c) || c == ' ')
            << name << ": '" << Cp437ToUtf8(std::string(1, c)) << "' in " << Cp437ToUtf8(line);
    }
    // The engine sizes its storage from the file size.
    std::string bytes = ReadWholeFile(name);
    EXPECT_LE(lines.size(), bytes.size() / 30 + 1) << name;
  }
}

TEST_F(CourseDataTest, CatalogueDescribesEveryTextThatExists) {
  std::vector<std::string> records = ReadContentLines("exams.ORV", LineRule::kCatalogue).lines;
  ASSERT_EQ(records.size() % 4, 0u);
  p.settings.dataPath = data.path().string();
  std::set<std::string> listed;
  for (size_t at = 0; at < records.size(); at += 4) {
    const std::string& name = records[at];
    EXPECT_TRUE(texts.contains(name)) << name << " is listed but missing";
    EXPECT_TRUE(listed.insert(name).second) << name << " is listed twice";
    std::string label, description;
    EXPECT_EQ(ExamsLookup(p, name, label, description), records[at + 1]);
    EXPECT_FALSE(records[at + 1].empty()) << name;
    EXPECT_FALSE(label.empty()) << name;
    EXPECT_FALSE(description.empty()) << name;
    EXPECT_LE(description.size(), 77u) << name << ": the status line";
  }
  for (const auto& [name, lines] : texts) EXPECT_TRUE(listed.contains(name)) << name << " has no catalogue entry";
}

TEST_F(CourseDataTest, NoShippedTextHoldsABlockedWord) {
  std::vector<std::pair<std::string, std::string>> shown;  // file, line
  for (const Exercise& e : exercises)
    for (const std::string& line : e.lines)
      if (KindOf(line) != LineKind::kComment) shown.emplace_back(e.file, line);
  for (const auto& [name, lines] : texts)
    for (const std::string& line : lines) shown.emplace_back(name, line);
  for (const std::string& line : ReadContentLines("exams.ORV", LineRule::kCatalogue).lines)
    shown.emplace_back("exams.ORV", line);
  for (const std::string& blocked : kBlockedWords) {
    std::string stem = Utf8ToCp437(blocked);
    for (const auto& [file, line] : shown)
      for (const std::string& word : Words(line))
        EXPECT_FALSE(word.starts_with(stem)) << file << ": " << Cp437ToUtf8(line);
  }
}

TEST(CourseDataWords, BlockListMatchesWordStartsInAnyCase) {
  EXPECT_EQ(Words(Utf8ToCp437("Hei, ÄÄLIÖ-peli!")), (std::vector<std::string>{"hei", Utf8ToCp437("ääliö"), "peli"}));
}

}  // namespace
}  // namespace tiklari
