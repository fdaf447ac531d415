// The help file "kirvo.hlp": the pages F1 shows, one fixed-length record of
// 1290 bytes each, numbered from 1, code page 437 text padded with blanks.
//
//   offset   length
//   0        30      page key ("MAINMENU"), compared in capitals without
//                    trailing blanks, at most 15 significant characters
//   30       70      not used
//   100      70      the page title
//   170 ...  16 x 70 the body lines
//
// Record 1 is also the page shown for a key the file lacks. Only whole
// records are searched: bytes after the last one are left alone, and so is
// whatever a record holds where nothing is read. A file without one whole
// record has no page to show: error 203.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tiklari {

inline constexpr size_t kHelpRecordBytes = 1290;
inline constexpr size_t kHelpKeyBytes = 30;
inline constexpr size_t kHelpKeyLength = 15;  // significant characters of a key
inline constexpr size_t kHelpTitleOffset = 100;
inline constexpr size_t kHelpLineBytes = 70;
inline constexpr size_t kHelpBodyOffset = 170;
inline constexpr size_t kHelpBodyLines = 16;

struct HelpPage {
  std::string title;                                  // trailing blanks removed
  std::array<std::string, kHelpBodyLines> lines;      // trailing blanks removed
};

// The page of `word` (its first 15 characters, in capitals) in the help
// file `file`, or record 1 when no key matches. Throws DosError 203 for a
// file shorter than one record.
HelpPage FindHelpPage(std::string_view file, std::string_view word);

}  // namespace tiklari
