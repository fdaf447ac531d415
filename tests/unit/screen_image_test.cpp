/*
 * Checks which saved screen images are accepted and where their cells land on a video page. Header
 * builds the lead bytes, so a case can pair a declared length with data that agrees or disagrees
 * with it. The loading tests go through a real file and then read the page, the error state or the
 * screen text of the scripted machine.
 */
#include "ui/core/screen_image.h"

#include <gtest/gtest.h>

#include "platform/dos_error.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

// The length goes in low byte first: 4000 is 0x0FA0, so A0 and then 0F end the seven bytes.
std::string Header(unsigned length) {
  // The explicit count 5 keeps the zero bytes; without it the string would end after FD.
  std::string h("\xFD\x00\xB8\x00\x00", 5);
  h.push_back(static_cast<char>(length & 0xFF));
  h.push_back(static_cast<char>(length >> 8));
  return h;
}

TEST(ScreenImage, HeaderAndLengthAreChecked) {
  struct Case {
    const char* name;
    std::string file;
    bool valid;
  } cases[] = {
      {"a whole page", Header(4000) + std::string(4000, 'x'), true},
      {"a shorter image", Header(160) + std::string(160, 'x'), true},
      {"bytes after the image", Header(2) + "xyz", true},
      {"empty", "", false},
      {"a short header", std::string("\xFD\x00\xB8", 3), false},
      {"another mark", "\xFE" + Header(2).substr(1) + "xy", false},
      {"longer than a page", Header(4002) + std::string(4002, 'x'), false},
      {"shorter than it says", Header(4000) + std::string(3999, 'x'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenImageCells(c.file).has_value(), c.valid) << c.name;
}

TEST(ScreenImage, CopiesCellsOntoThePage) {
  testing::TempDir dir(true);
  testing::TestProgram t;
  std::string cells;
  // A cell is a character and its attribute. Cell 81 has i = 80, and 80 % 26 = 2 gives the 'C'
  // expected below.
  for (int i = 0; i < 81; ++i) cells += std::string(1, static_cast<char>('A' + i % 26)) + "\x1E";
  dir.Write("small.bsv", Header(static_cast<unsigned>(cells.size())) + cells);
  LoadScreenImage(t.program, "SMALL.BSV", 2);
  EXPECT_EQ(t.program.video.At(2, 1, 1), (Cell{'A', 0x1E}));
  EXPECT_EQ(t.program.video.At(2, 2, 1), (Cell{'C', 0x1E}));  // cell 81 starts row 2
  EXPECT_EQ(t.program.video.At(2, 2, 2), Cell{});               // the rest is kept
  EXPECT_EQ(t.program.video.At(0, 1, 1), Cell{});               // other pages untouched
  EXPECT_EQ(t.program.video.drawingPage(), 0);
}

TEST(ScreenImage, DamagedFileRaises203WithItsName) {
  testing::TempDir dir(true);
  testing::TestProgram t;
  // Five bytes follow a header that promises 4000.
  dir.Write("broken.bsv", Header(4000) + "short");
  try {
    LoadScreenImage(t.program, "broken.bsv", 0);
    FAIL() << "no error";
  } catch (const DosError& e) {
    EXPECT_EQ(e.number(), 203);
    EXPECT_EQ(t.program.errors.currentLocation, "broken.bsv");
  }
}

TEST(ScreenImage, TheShippedTitleImage) {
  testing::DataDir data;
  testing::TestProgram t;
  LoadScreenImage(t.program, "kirvo.bsv", 0);
  EXPECT_TRUE(t.machine.ScreenContains("Kymmensormijärjestelmän harjoitusohjelma"));
  EXPECT_TRUE(t.machine.ScreenContains("versio 3.2"));
  EXPECT_TRUE(t.machine.ScreenContains("██████████"));
}

}  // namespace
}  // namespace tiklari
