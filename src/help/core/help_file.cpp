/*
 * Looks up a help page by key in fixed-length records held in memory, checking the whole file
 * first so that every later offset falls inside a complete record.
 */
#include "help/core/help_file.h"

#include "platform/dos_error.h"
#include "text/finnish_case.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {

bool Damaged(std::string_view file) {
  // The explicit length 3 keeps the NUL in the search set; without it the literal would end at its
  // first byte and the set would be empty.
  return file.empty() || file.size() % kHelpRecordBytes != 0 ||
         file.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos;
}

HelpPage PageOf(std::string_view record) {
  HelpPage page;
  page.title = WithoutTrailingBlanks(record.substr(kHelpTitleOffset, kHelpLineBytes));
  for (size_t k = 0; k < kHelpBodyLines; ++k)
    page.lines[k] = WithoutTrailingBlanks(record.substr(kHelpBodyOffset + k * kHelpLineBytes, kHelpLineBytes));
  return page;
}

}  // namespace

HelpPage FindHelpPage(std::string_view file, std::string_view word) {
  if (Damaged(file)) RaiseError(err::kFileInvalid);
  const std::string wanted = FinnishUpper(word.substr(0, kHelpKeyLength));
  for (size_t at = 0; at < file.size(); at += kHelpRecordBytes) {
    std::string_view record = file.substr(at, kHelpRecordBytes);
    if (FinnishUpper(WithoutTrailingBlanks(record.substr(0, kHelpKeyBytes))) == wanted) return PageOf(record);
  }
  // The damage check has ruled out an empty file, so record 1 exists here.
  return PageOf(file.substr(0, kHelpRecordBytes));
}

}  // namespace tiklari
