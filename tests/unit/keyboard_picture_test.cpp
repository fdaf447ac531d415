// The shipped keyboard pictures against the shipped key layouts: every key
// the drill can light must sit on a key cap of its picture, shown as the
// character the student is asked for, in the colours the drill redraws it in.
#include <gtest/gtest.h>

#include <string>

#include "lessons/screens/keyboard_drill.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "screens/lesson_screens.h"
#include "support/test_program.h"
#include "ui/core/screen_image.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::ReadLayoutFile;

constexpr uint8_t kCapColours = MakeAttr(3, 1);  // cyan on blue

// A screen image held as two bytes per cell, character then attribute, and addressed by 1-based
// row and column like the key places it is compared with.
class Picture {
 public:
  explicit Picture(const std::string& dosName) {
    auto cells = ScreenImageCells(ReadWholeFile(dosName));
    // Fatal assertions cannot be used in a constructor, so a bad file is only recorded as a
    // failure here. The resize below then pads the cells to full size, which keeps later lookups
    // inside the string.
    EXPECT_TRUE(cells && cells->size() == kScreenImageBytes) << dosName << " is not a whole screen image";
    if (cells) cells_ = std::move(*cells);
    cells_.resize(kScreenImageBytes, '\0');
  }
  uint8_t Char(int row, int col) const { return static_cast<uint8_t>(cells_[Index(row, col)]); }
  uint8_t Attr(int row, int col) const { return static_cast<uint8_t>(cells_[Index(row, col) + 1]); }
  // The length counts screen cells. The result is UTF-8, so four frame characters come back as
  // twelve bytes.
  std::string Text(int row, int col, int length) const {
    std::string out;
    for (int i = 0; i < length; ++i) out += static_cast<char>(Char(row, col + i));
    return Cp437ToUtf8(out);
  }

 private:
  // With 80 columns, row 2, column 3 gives ((1 * 80) + 2) * 2 = 164, the character byte; its
  // attribute is at 165. Rows and columns must start from 1.
  static size_t Index(int row, int col) { return static_cast<size_t>(((row - 1) * kCols + col - 1) * 2); }
  std::string cells_;
};

std::string Glyph(uint8_t ch) { return Cp437ToUtf8(std::string(1, static_cast<char>(ch))); }

TEST(KeyboardPicture, EveryMainKeySitsOnACapOfThePicture) {
  DataDir data;
  Picture picture("NAPPIS.BSV");
  std::vector<KeyPlace> keys = MainKeyPlaces(ReadLayoutFile("course1.Key"));
  // Fatal, because an empty or short key list would let the loop below pass without checking the
  // keys.
  ASSERT_EQ(keys.size(), 89u) << "the shipped layout's keys";
  for (const KeyPlace& key : keys) {
    SCOPED_TRACE("key " + Glyph(key.ch) + " of layout line " + std::to_string(key.line));
    EXPECT_EQ(Glyph(picture.Char(key.row, key.col)), Glyph(key.ch));
    EXPECT_EQ(picture.Attr(key.row, key.col), kCapColours);
    // The character is looked up at key.col, but the frame is placed from capCol. With capCol 10
    // the frame covers columns 8 to 11, its sides standing at 8 and 11 with two cells between
    // them.
    int r = key.row, c = key.capCol;
    EXPECT_EQ(picture.Text(r - 1, c - 2, 4), "┌──┐");
    EXPECT_EQ(Glyph(picture.Char(r, c - 2)), "│");
    EXPECT_EQ(Glyph(picture.Char(r, c + 1)), "│");
    EXPECT_EQ(picture.Text(r + 1, c - 2, 4), "└──┘");
  }
}

TEST(KeyboardPicture, MainPictureHasTheFixedCells) {
  DataDir data;
  Picture picture("NAPPIS.BSV");
  struct Fixed {
    int row, col;
    std::string text;
  };
  for (const Fixed& f : {Fixed{12, 65, "Enter"}, Fixed{15, 67, "◄"}, Fixed{21, 35, "  Space  "},
                         Fixed{18, 12, "↑"}, Fixed{18, 61, "↑ Shift"}}) {
    SCOPED_TRACE(f.text);
    // The width is taken from the code page 437 form, where "◄" is one byte and one cell; its
    // UTF-8 form has three bytes and would read too many cells.
    EXPECT_EQ(picture.Text(f.row, f.col, static_cast<int>(Utf8ToCp437(f.text).size())), f.text);
    for (int i = 0; i < static_cast<int>(Utf8ToCp437(f.text).size()); ++i)
      EXPECT_EQ(picture.Attr(f.row, f.col + i), kCapColours);
  }
  for (int col = 9; col <= 73; ++col) EXPECT_EQ(picture.Attr(4, col), MakeAttr(0, 7)) << "model line, column " << col;
}

TEST(KeyboardPicture, EveryKeypadKeySitsOnACapOfThePicture) {
  DataDir data;
  Picture picture("NUMERO.BSV");
  std::vector<KeyPlace> keys = KeypadKeyPlaces(ReadLayoutFile("NUMBER.KEY"));
  ASSERT_EQ(keys.size(), 15u);
  for (const KeyPlace& key : keys) {
    SCOPED_TRACE("key " + Glyph(key.ch));
    EXPECT_EQ(Glyph(picture.Char(key.row, key.col)), Glyph(key.ch));
    EXPECT_EQ(picture.Attr(key.row, key.col), kCapColours);
    // Inside a cap: an edge on the left and on the right on the key's row,
    // and a top edge above it.
    int left = key.col - 1, right = key.col + 1;
    while (left > 1 && picture.Char(key.row, left) == ' ') --left;
    while (right < kCols && picture.Char(key.row, right) == ' ') ++right;
    // The search above skips blanks outward from the key, since keypad caps are not assumed to
    // have one width. It stops at columns 1 and 80 at the latest, so a cap without an edge fails
    // here and not by reading outside the row.
    EXPECT_EQ(Glyph(picture.Char(key.row, left)), "│");
    EXPECT_EQ(Glyph(picture.Char(key.row, right)), "│");
    EXPECT_EQ(Glyph(picture.Char(key.row - 1, key.col)), "─");
  }
  // This arrow is checked at a fixed place and does not go through the layout's key list.
  EXPECT_EQ(Glyph(picture.Char(16, 49)), "←");
  EXPECT_EQ(picture.Attr(16, 49), kCapColours);
  for (int col = 8; col <= 72; ++col) EXPECT_EQ(picture.Attr(22, col), MakeAttr(15, 1)) << "model line, column " << col;
}

TEST(KeyboardPicture, DamagedPictureIsRefusedWithThePageUntouched) {
  DataDir data;
  testing::TestProgram t;
  std::string whole = ReadWholeFile("NAPPIS.BSV");
  // Keeps the first five bytes, sets the next two to FF FF, which is 65535 as a 16-bit length, and
  // adds that many data bytes. The file is thus consistent with its own length but far larger than
  // a screen.
  std::string huge = whole.substr(0, 5) + "\xFF\xFF" + std::string(65535, 'x');
  // The second case, six bytes, ends inside the seven bytes that stand before the cells.
  for (const std::string& bytes : {whole.substr(0, 1000), whole.substr(0, 6), huge}) {
    data.Write("NAPPIS.BSV", bytes);
    // Starts at 0 so that a load that throws nothing fails the comparison with 203.
    int number = 0;
    try {
      LoadScreenImage(t.program, "NAPPIS.BSV", 0);
    } catch (const DosError& e) {
      number = e.number();
    }
    EXPECT_EQ(number, 203);
    EXPECT_EQ(t.program.errors.currentLocation, "NAPPIS.BSV");
    // The same machine serves all three cases, so anything drawn before a refusal would still show
    // here.
    EXPECT_EQ(t.machine.Row(1), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace tiklari
