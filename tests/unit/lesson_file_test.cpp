/*
 * Checks the reading of lesson files and of the exam catalogue, from single stored lines up to the
 * shipped data. A file whose first line is the marker TIKLA holds scrambled lines; any other is
 * plain. The tests build both kinds in a temporary directory, read them through ReadContentLines
 * or ContentFromStored, and then try the code that looks for commands in them: the exercise name
 * table, the picture or test check and the catalogue lookup. The last tests run the scramble tool
 * as a command and read its output back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "lessons/core/exams_catalogue.h"
#include "lessons/core/exercise_names.h"
#include "lessons/core/lesson_file.h"
#include "lessons/screens/kurssi_check.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/scrambling.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::TempDir;
using testing::TestProgram;

// The last line gets its line end as well, so a file never stops in the middle of a line.
std::string PlainFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The marker itself is stored plain and takes the first line, so content line n stands on line n +
// 1 of the file.
std::string ScrambledFile(const std::vector<std::string>& lines) {
  std::string bytes = "TIKLA\r\n";
  for (const std::string& line : lines) bytes += Scramble(line) + "\r\n";
  return bytes;
}

// `count` drill lines with the given lines put at their 1-based places.
std::vector<std::string> LinesWith(int count, const std::map<int, std::string>& placed) {
  // The filler is drill text and holds no command, so only the placed lines can affect a search.
  // Places must lie within 1 to `count`, since they index the vector unchecked.
  std::vector<std::string> lines(count, "fff jjj fff jjj");
  for (const auto& [number, line] : placed) lines[number - 1] = line;
  return lines;
}

// The lesson files are opened by bare name, which needs the temporary directory as the current
// one. p refers into t and must stay declared after it.
class LessonFileTest : public ::testing::Test {
 protected:
  TempDir dir{true};
  TestProgram t;
  Program& p = t.program;
};

// The rules differ in comments and in trailing blanks. A lesson comment is unscrambled in its
// first character only, a catalogue line in full. Blanks added after the scrambled text stay in a
// catalogue line but are cut from a text line, and the cut is made on the stored bytes, so a blank
// that was itself scrambled survives.
TEST(LessonLines, EachFileKindUnscramblesByItsOwnRule) {
  struct Case {
    std::string stored;
    LineRule rule;
    std::string expected;
  } cases[] = {
      {Scramble("!N12A Perus"), LineRule::kLesson, "!N12A Perus"},
      // A comment: only its first character is unscrambled, even when the
      // rest would unscramble to a command.
      {Scramble("'!Xkoe"), LineRule::kLesson, "'" + Scramble("!Xkoe")},
      {Scramble("Kalevala") + "  ", LineRule::kCatalogue, "Kalevala  "},
      {Scramble("'Kalevala"), LineRule::kCatalogue, "'Kalevala"},
      {Scramble("Kalevala") + "  ", LineRule::kText, "Kalevala"},
      {Scramble(" sisennys "), LineRule::kText, " sisennys "},
      {"", LineRule::kLesson, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UnscrambleLine(c.stored, c.rule), c.expected) << c.expected;
}

// The first character alone decides the kind: a blank before "!" makes the line text, and a single
// blank is text, not a blank line. Command letters are compared with their case.
TEST(LessonLines, KindsAndUntrimmedArguments) {
  struct Case {
    std::string line;
    LineKind kind;
  } cases[] = {
      {"", LineKind::kBlank},          {"'!N comment", LineKind::kComment}, {"!N12A", LineKind::kCommand},
      {"!", LineKind::kCommand},       {" !N", LineKind::kText},            {"fff jjj", LineKind::kText},
      {" ", LineKind::kText},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOf(c.line), c.kind) << '"' << c.line << '"';
  EXPECT_TRUE(IsCommand("!N 12A ", 'N'));
  EXPECT_FALSE(IsCommand("!n12A", 'N'));
  EXPECT_FALSE(IsCommand("!", 'N'));
  // The argument is everything after the command letter, blanks included, and a line too short to
  // have one gives an empty argument.
  EXPECT_EQ(CommandArgument("!N 12A Perus  "), " 12A Perus  ");
  EXPECT_EQ(CommandArgument("!P"), "");
  EXPECT_EQ(CommandArgument("!"), "");
}

TEST_F(LessonFileTest, ContentLinesOfPlainAndScrambledFiles) {
  dir.Write("plain.dat", PlainFile({"!N01 Alku", "", "fff"}));
  dir.Write("scrambled.dat", ScrambledFile({"!N01 Alku", "", "fff"}));
  dir.Write("empty.dat", "");
  // The file was written as plain.dat, so this also checks that names are found whatever their
  // case.
  ContentLines plain = ReadContentLines("PLAIN.DAT", LineRule::kLesson);
  ContentLines scrambled = ReadContentLines("scrambled.dat", LineRule::kLesson);
  EXPECT_FALSE(plain.scrambled);
  EXPECT_TRUE(scrambled.scrambled);
  EXPECT_EQ(plain.lines, (std::vector<std::string>{"!N01 Alku", "", "fff"}));
  // The marker line is not part of the content, so both files give the same three lines.
  EXPECT_EQ(scrambled.lines, plain.lines);
  EXPECT_TRUE(ReadContentLines("empty.dat", LineRule::kLesson).lines.empty());
  // Each plain line is read in its own encoding; unscrambled lines are code
  // page 437 whatever they look like.
  EXPECT_EQ(ContentFromStored({"!Kä", "!K\x84", "\xE2\x95\x90"}, LineRule::kLesson).lines,
            (std::vector<std::string>{"!K\x84", "!K\x84", "\xCD"}));
  EXPECT_EQ(ContentFromStored({"rivi\xE2\x99\xAA\xE2\x97\x99ä"}, LineRule::kText).lines,
            std::vector<std::string>{"rivi\x84"})
      << "a line end drawn as a glyph";
  // In a scrambled file the same two bytes that mean ä in UTF-8 stay two characters of code page
  // 437.
  EXPECT_EQ(ContentFromStored({"TIKLA", Scramble("\xC3\xA4")}, LineRule::kLesson).lines,
            std::vector<std::string>{"\xC3\xA4"});
  // A text whose first line lacks the marker is plain, scrambled bytes and all.
  EXPECT_EQ(ContentFromStored({Scramble("abc")}, LineRule::kText).lines, std::vector<std::string>{Scramble("abc")});
}

TEST_F(LessonFileTest, ExerciseNameTable) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    int maxCourses;
    // Expected names in table order, the first of them at index 1 of exerciseNames.
    std::vector<std::string> names;
  } cases[] = {
      {"plain, !N on line 1", {{"course1.dat", PlainFile({"!N12A Perus", "fff"})}}, 1, {"12A Perus"}},
      {"scrambled, !N after a comment and a command",
       {{"course1.dat", ScrambledFile({"'!Nwrong", "!Kfj", "!N03 Kotirivi", "!N04 Later"})}},
       1,
       {"03 Kotirivi"}},
      {"scrambled file with a line stored plain",
       {{"course1.dat", "TIKLA\r\n" + Scramble("!Kfj") + "\r\n!N04 Plain\r\n"}},
       1,
       {"04 Plain"}},
      {"plain file is never unscrambled",
       {{"course1.dat", PlainFile({Scramble("!N07"), "!N08 Eight"})}},
       1,
       {"08 Eight"}},
      {"plain, a UTF-8 name", {{"course1.dat", "!N01 Äänteet\r\n"}}, 1, {"01 Äänteet"_cp}},
      {"argument untrimmed", {{"course1.dat", PlainFile({"!N 05 Kertaus  "})}}, 1, {" 05 Kertaus  "}},
      {"missing numbers skipped",
       {{"course1.dat", PlainFile({"!N01"})}, {"course2.dat", PlainFile({"!N02"})},
        {"course4.dat", PlainFile({"!N04"})}},
       5,
       {"01", "02", "04"}},
      {"only up to MAXKURSSIT",
       {{"course1.dat", PlainFile({"!N01"})}, {"course2.dat", PlainFile({"!N02"})}},
       1,
       {"01"}},
      {"MAXKURSSIT 0", {{"course1.dat", PlainFile({"!N01"})}}, 0, {}},
  };
  for (const Case& c : cases) {
    // Each case gets a directory of its own, or course files of an earlier case would be found
    // again. The program is shared, so each load also has to replace the names and count of the
    // one before.
    TempDir here(true);
    for (const auto& [name, bytes] : c.files) here.Write(name, bytes);
    p.settings.maxCourses = c.maxCourses;
    LoadExerciseNames(p);
    ASSERT_EQ(p.lessons.exerciseCount, static_cast<int>(c.names.size())) << c.what;
    // The table is sized by maxCourses and not by the files found, with one more element because
    // names start at index 1. With files 1, 2 and 4 and a maximum of 5 it has 6 elements, of which
    // 1 to 3 are filled without a gap.
    EXPECT_EQ(p.lessons.exerciseNames.size(), static_cast<size_t>(c.maxCourses + 1)) << c.what;
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(p.lessons.exerciseNames[i + 1], c.names[i]) << c.what;
  }
}

TEST_F(LessonFileTest, ExerciseFileWithoutNameIsReadPastItsEnd) {
  dir.Write("course1.dat", PlainFile({"!N01"}));
  dir.Write("course2.dat", ScrambledFile({"!Kfj", "fff"}));
  p.settings.maxCourses = 3;
  // Course 2 has no !N line, so the search runs off its end. It is already counted when the error
  // is raised, hence a count of 2, and the location names the file at fault.
  EXPECT_EQ(testing::DosErrorNumber([&] { LoadExerciseNames(p); }), dos::kInputPastEnd);
  EXPECT_EQ(p.errors.currentLocation, "course-tied # 2");
  EXPECT_EQ(p.lessons.exerciseCount, 2);
}

TEST_F(LessonFileTest, KurssiCheckFindsTestOrPicture) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string result;
  } cases[] = {
      {"!F on 3, !X on 5", PlainFile(LinesWith(8, {{3, "!FKUVA1.BSV"}, {5, "!X"}})), "KUVA1.BSV"},
      {"!X on 3, !F on 5", PlainFile(LinesWith(8, {{3, "!X"}, {5, "!FKUVA1.BSV"}})), "<koe>"},
      {"first !F counts", PlainFile(LinesWith(8, {{2, "!FA.BSV"}, {4, "!FB.BSV"}})), "A.BSV"},
      {"!F on 20", PlainFile(LinesWith(30, {{20, "!FKUVA1.BSV"}})), "KUVA1.BSV"},
      {"!F on 21", PlainFile(LinesWith(30, {{21, "!FKUVA1.BSV"}})), "DEFAULT.BSV"},
      {"!F on 25", PlainFile(LinesWith(30, {{25, "!FKUVA1.BSV"}})), "DEFAULT.BSV"},
      {"scrambled, !F on line 21", ScrambledFile(LinesWith(30, {{20, "!FKUVA1.BSV"}})), "KUVA1.BSV"},
      {"scrambled, !F on line 22", ScrambledFile(LinesWith(30, {{21, "!FKUVA1.BSV"}})), "DEFAULT.BSV"},
      {"scrambled comment", ScrambledFile({"'!X", "!F NUMERO.BSV"}), " NUMERO.BSV"},
      {"end before 20 lines", PlainFile({"!N01", "fff"}), "DEFAULT.BSV"},
  };
  p.settings.keyboardPicture = "DEFAULT.BSV";
  for (const Case& c : cases) {
    dir.Write("course1.dat", c.bytes);
    std::string f = "COURSE1.DAT";
    KurssiCheck(p, f);
    EXPECT_EQ(f, c.result) << c.what;
    EXPECT_EQ(p.errors.currentLocation, "KurssiCheck sub");
  }
  // A file that ends before 20 lines is accepted, but one without a single line is an error.
  dir.Write("course1.dat", "");
  std::string f = "course1.dat";
  EXPECT_EQ(testing::DosErrorNumber([&] { KurssiCheck(p, f); }), dos::kInputPastEnd);
}

TEST_F(LessonFileTest, KurssiCheckReportsMissingFileOnPromptBar) {
  // These two entries show up in the bar's attribute "3c": background 3 and foreground 12, which
  // is c in hexadecimal. That proves the bar takes its colours through the map.
  p.settings.colourMap[4] = 12;
  p.settings.colourMap[7] = 3;
  for (bool beeps : {true, false}) {
    TestProgram fresh;
    fresh.program.settings = p.settings;
    fresh.program.settings.beeps = beeps;
    fresh.machine.Press("\r");
    std::string f = "course9.dat";
    // A missing file raises no error. The message waits for Enter, which the finished script
    // confirms, and the name is left unchanged.
    KurssiCheck(fresh.program, f);
    EXPECT_EQ(f, "course9.dat");
    EXPECT_TRUE(fresh.machine.scriptDone());
    EXPECT_EQ(fresh.machine.Row(25).substr(0, 59), "   File      'course9.dat' not found. PRESS THE <ENTER> KEY");
    EXPECT_EQ(fresh.machine.AttrRow(25).substr(0, 2), "3c");
    std::vector<Sound> expected;
    if (beeps) expected.push_back({745, 4});
    EXPECT_EQ(fresh.machine.sounds(), expected);
  }
  // A name too long for the bar is cut at column 80.
  t.machine.Press("\r");
  std::string f(90, 'x');
  KurssiCheck(p, f);
  EXPECT_EQ(t.machine.Row(25).substr(60), std::string(20, 'x'));
}

std::string Catalogue(const std::vector<std::vector<std::string>>& records) {
  // A record is four lines: file name, title, label and description. Nothing separates records, so
  // an empty field must still be given as an empty string or the later records would shift.
  std::vector<std::string> lines;
  for (const auto& record : records) lines.insert(lines.end(), record.begin(), record.end());
  return ScrambledFile(lines);
}

TEST_F(LessonFileTest, ExamsLookupByExactName) {
  p.settings.dataPath = dir.path().string();
  // The last record is put together by hand to get two plain blanks after its scrambled title; the
  // lookup returns them as part of the title.
  dir.Write("exams.orv", Catalogue({{"KALEVALA.EXM", "Kalevala", "Runo", "Vanhaa runomittaa"},
                                    {"UUTISET.EXM", "Uutiset", "", ""}}) +
                             Scramble("LOPPU.EXM") + "\r\n" + Scramble("Loppu") + "  \r\n\r\n\r\n");
  struct Case {
    std::string name, title, label, description;
  } cases[] = {
      {"KALEVALA.EXM", "Kalevala", "Runo", "Vanhaa runomittaa"},
      {"UUTISET.EXM", "Uutiset", "", ""},
      {"LOPPU.EXM", "Loppu  ", "", ""},
      {"Kalevala.EXM", "Kalevala.EXM", "", ""},
      {"MUU.EXM", "MUU.EXM", "", ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand to show that a name not found clears both and does not leave the old
    // values. The name itself then serves as the title.
    std::string label = "old", description = "old";
    EXPECT_EQ(ExamsLookup(p, c.name, label, description), c.title) << c.name;
    EXPECT_EQ(label, c.label) << c.name;
    EXPECT_EQ(description, c.description) << c.name;
  }
}

TEST_F(LessonFileTest, ExamsLookupFailures) {
  p.settings.dataPath = dir.path().string();
  std::string label, description;
  EXPECT_EQ(testing::DosErrorNumber([&] { ExamsLookup(p, "A.EXM", label, description); }), dos::kFileNotFound);
  EXPECT_EQ(p.errors.currentLocation, p.settings.dataPath + "\\EXAMS.ORV not found");

  // Well-formed records without the marker are an old format.
  std::string records = Catalogue({{"A.EXM", "A", "", ""}});
  // Cutting after the first line feed removes the marker, and another first line takes its place.
  // The records themselves stay readable, so the missing marker alone causes error 210.
  dir.Write("exams.ORV", "VANHA\r\n" + records.substr(records.find('\n') + 1));
  EXPECT_EQ(testing::DosErrorNumber([&] { ExamsLookup(p, "A.EXM", label, description); }), 210);
  EXPECT_EQ(p.errors.currentLocation, "Old format in exams.orv");
  dir.Write("exams.ORV", "");
  // An empty file has no marker either and gives the same error.
  EXPECT_EQ(testing::DosErrorNumber([&] { ExamsLookup(p, "A.EXM", label, description); }), 210);
}

// The sources are UTF-8, while the content read back is code page 437, so each line is converted
// to make the two comparable. A file that cannot be opened gives no lines.
std::vector<std::string> SourceLinesAsCp437(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(Utf8ToCp437(line));
  return lines;
}

TEST(ShippedLessons, BuiltFilesReadBackAsWritten) {
  DataDir data;
  TestProgram t;
  ContentLines lesson0 = ReadContentLines("lesson0.dat", LineRule::kLesson);
  EXPECT_TRUE(lesson0.scrambled);
  std::vector<std::string> source = SourceLinesAsCp437(TIKLARI_SOURCE_DIR "/data/lessons/lesson0.txt");
  ASSERT_EQ(lesson0.lines.size(), source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    // The lesson rule unscrambles only the first character of a comment, so the rest cannot match
    // the source.
    if (KindOf(source[i]) == LineKind::kComment)
      EXPECT_EQ(lesson0.lines[i].substr(0, 1), "'");
    else
      EXPECT_EQ(lesson0.lines[i], source[i]);
  }
  std::string f = "lesson0.dat";
  t.program.settings.keyboardPicture = "NAPPIS.BSV";
  KurssiCheck(t.program, f);
  // The default comes back, so the shipped lesson has neither !F nor !X among its first 20 lines.
  EXPECT_EQ(f, "NAPPIS.BSV");

  t.program.settings.dataPath = data.path().string();
  std::string label, description;
  // Getting the name back also shows that the shipped catalogue exists and has the marker, since
  // either lack would raise an error.
  EXPECT_EQ(ExamsLookup(t.program, "ANY.EXM", label, description), "ANY.EXM");
}

// The tool next to the data directory it builds.
std::string ScrambleTool() {
  return (std::filesystem::path(TIKLARI_DATA_DIR).parent_path() / "tools" / "scramble").string();
}

TEST(ScrambleTool, CatalogueSourceBecomesRecordsTheLookupFinds) {
  TempDir dir(true);
  // The source mixes what the tool has to cope with: a line starting with # that must not become a
  // record, a blank line between records, a record without label and description, and a carriage
  // return before the last line feed.
  dir.Write("exams.txt",
            "# file: IGNORED.EXM\n"
            "file: KALEVALA.EXM\ntitle: Kalevala\nlabel: Runo\ndescription: Väinämöinen laulaa\n\n"
            "file: OMA.EXM\ntitle: Oma teksti\r\n");
  std::string command = ScrambleTool() + " catalogue exams.txt exams.ORV";
  ASSERT_EQ(std::system(command.c_str()), 0);
  TestProgram t;
  t.program.settings.dataPath = dir.path().string();
  std::string label, description;
  EXPECT_EQ(ExamsLookup(t.program, "KALEVALA.EXM", label, description), "Kalevala");
  EXPECT_EQ(label, "Runo");
  EXPECT_EQ(description, Utf8ToCp437("Väinämöinen laulaa"));
  EXPECT_EQ(ExamsLookup(t.program, "OMA.EXM", label, description), "Oma teksti");
  EXPECT_EQ(label, "");
  EXPECT_EQ(ExamsLookup(t.program, "IGNORED.EXM", label, description), "IGNORED.EXM");
}

TEST(ScrambleTool, RefusesCharactersThatWouldNotReadBack) {
  TempDir dir(true);
  // The euro sign has no place in code page 437, but the two Greek letters and the box character
  // have one and are refused all the same. A tab is refused too.
  for (const char* source : {"fff \xCE\xB5 jjj\n", "fff \xCE\x98 jjj\n", "fff \u251C\n", "fff \u20AC\n", "a\tb\n"}) {
    dir.Write("bad.txt", source);
    std::string command = ScrambleTool() + " lesson bad.txt bad.dat 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0) << source;
  }
}

}  // namespace
}  // namespace tiklari
