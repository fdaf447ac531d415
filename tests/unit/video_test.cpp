/*
 * Checks writing to the pages of a text screen, counted from 1 to 25 rows and 80 columns, and the
 * scrolling of the scripted console.
 */
#include <gtest/gtest.h>

#include "platform/dos_error.h"
#include "platform/scripted_machine.h"
#include "platform/video.h"

namespace tiklari {

TEST(Video, WritesOffTheScreenFailWithError5) {
  Video video;
  // One step beyond each of the four edges.
  struct Case { int row, col; } cases[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}};
  for (auto c : cases) {
    try {
      video.Put(c.row, c.col, 'x', 7);
      ADD_FAILURE() << c.row << "," << c.col << " was accepted";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), 5);
    }
  }
  video.Put(25, 80, 'x', 7);
  EXPECT_EQ(video.At(0, 25, 80).ch, 'x');
  // The third character would fall on column 81.
  EXPECT_THROW(video.Print(1, 79, "abc", 7, 0), DosError);
}

TEST(Video, DrawingPageAndCopies) {
  Video video;
  video.SetDrawingPage(1);
  video.Print(3, 4, "hi", 15, 1);
  EXPECT_EQ(video.At(0, 3, 4).ch, ' ');
  video.CopyPage(1, 0);
  EXPECT_EQ(video.At(0, 3, 4), (Cell{'h', MakeAttr(15, 1)}));
}

TEST(Machine, ConsoleScrollsAtTheBottom) {
  ScriptedMachine m;
  m.ConsoleClear();
  for (int i = 1; i <= 26; ++i) m.ConsolePrint("line " + std::to_string(i));
  // Each line ends with a move to the next row, so 26 lines and the empty cursor row need 27 rows:
  // two scroll away.
  EXPECT_EQ(m.Row(1).substr(0, 6), "line 3");
  EXPECT_EQ(m.Row(24).substr(0, 7), "line 26");
}

}  // namespace tiklari
