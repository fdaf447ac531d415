/*
 * Checks a saved text-screen image and copies its cells onto a display page. ScreenImageCells
 * tests the raw bytes alone; LoadScreenImage raises the error before it selects or writes the
 * page, so a damaged file leaves the screen untouched.
 */
#include "ui/core/screen_image.h"

#include <cstdint>

#include "platform/dos_error.h"
#include "platform/dos_files.h"

namespace tiklari {

namespace {

constexpr uint8_t kImageMark = 0xFD;

unsigned Word(std::string_view bytes, size_t at) {
  // The casts matter because a plain char may be negative: bytes A0h 0Fh must give 160 + 15 * 256
  // = 4000.
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

}  // namespace

std::optional<std::string> ScreenImageCells(std::string_view file) {
  if (file.size() < kScreenImageHeader || static_cast<uint8_t>(file[0]) != kImageMark) return std::nullopt;
  size_t length = Word(file, 5);
  if (length > kScreenImageBytes || file.size() - kScreenImageHeader < length) return std::nullopt;
  return std::string(file.substr(kScreenImageHeader, length));
}

void LoadScreenImage(Program& p, const std::string& dosName, int page) {
  auto cells = ScreenImageCells(ReadWholeFile(dosName));
  if (!cells) {
    p.At(dosName);
    RaiseError(err::kFileInvalid);
  }
  Video& video = p.video;
  int previous = video.drawingPage();
  video.SetDrawingPage(page);
  for (size_t i = 0; i < cells->size(); i += 2) {
    // Two bytes make a cell: i = 162 is cell 81, so row 2, column 2.
    int row = static_cast<int>(i / 2 / kCols) + 1;
    int col = static_cast<int>(i / 2 % kCols) + 1;
    auto ch = static_cast<uint8_t>((*cells)[i]);
    // An odd length ends in a character without an attribute; that cell keeps the colour it has on
    // the page.
    uint8_t attr = i + 1 < cells->size() ? static_cast<uint8_t>((*cells)[i + 1]) : video.At(page, row, col).attr;
    video.Put(row, col, ch, attr);
  }
  video.SetDrawingPage(previous);
}

}  // namespace tiklari
