/*
 * Searches the help file's bytes record by record for a page key and cuts the record it settles on
 * into a title and body lines.
 */
#include "help/core/help_file.h"

#include "platform/dos_error.h"
#include "text/finnish_case.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {


HelpPage PageOf(std::string_view record) {
  HelpPage page;
  page.title = WithoutTrailingBlanks(record.substr(kHelpTitleOffset, kHelpLineBytes));
  // The last line, k = 15, starts at 170 + 15 x 70 = 1220 and ends at 1290, exactly the end of the
  // record.
  for (size_t k = 0; k < kHelpBodyLines; ++k)
    page.lines[k] = WithoutTrailingBlanks(record.substr(kHelpBodyOffset + k * kHelpLineBytes, kHelpLineBytes));
  return page;
}

}  // namespace

HelpPage FindHelpPage(std::string_view file, std::string_view word) {
  // Integer division leaves a partial tail out: 2600 bytes give 2 records, at offsets 0 and 1290.
  const size_t records = file.size() / kHelpRecordBytes;
  if (records == 0) RaiseError(err::kFileInvalid);
  const std::string wanted = FinnishUpper(word.substr(0, kHelpKeyLength));
  for (size_t at = 0; at < records * kHelpRecordBytes; at += kHelpRecordBytes) {
    std::string_view record = file.substr(at, kHelpRecordBytes);
    if (FinnishUpper(WithoutTrailingBlanks(record.substr(0, kHelpKeyBytes))) == wanted) return PageOf(record);
  }
  return PageOf(file.substr(0, kHelpRecordBytes));
}

}  // namespace tiklari
