// Screen image files: a full text screen saved in the memory-image layout,
// as the title image and the keyboard pictures come with the program.
//
// The file is a 7-byte header (the byte FDh, then segment, offset and length
// as little-endian 16-bit words; segment and offset are not used) followed
// by `length` bytes of character-and-attribute pairs, row by row from the top
// left of the page. Normally the length is 4000, the whole 80x25 page; a
// shorter image covers the top of the page and leaves the rest as it was.
// A file that is not such an image is reported as damaged, never read past.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/program.h"

namespace tiklari {

inline constexpr size_t kScreenImageHeader = 7;
inline constexpr size_t kScreenImageBytes = 4000;

// A copy of the cell bytes of an image file, or nothing when the header is
// not that of an image, the length does not fit a page or the file is shorter
// than it says. A copy, so that a temporary file text may be passed.
std::optional<std::string> ScreenImageCells(std::string_view file);

// Copies the image file `dosName` onto display page `page`. A damaged file
// raises error 203 with the file name as the location.
void LoadScreenImage(Program& p, const std::string& dosName, int page);

}  // namespace tiklari
