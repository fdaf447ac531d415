// mkhelp SOURCE OUTPUT: writes the help file kirvo.hlp from its readable
// UTF-8 source (data/help/kirvo_help.txt).
//
// In SOURCE a page starts with a line "= KEY Title"; the lines after it, up
// to the next page, are its body. "#" lines are skipped, and so are blank
// lines at the end of a page. Each page becomes one 1290-byte record of code
// page 437 text padded with blanks (see src/help/core/help_file.h): the key
// in bytes 0-29, the title in 100-169, the 16 body lines of 70 bytes from
// 170 on. A key longer than 15 characters, a title or line longer than 70,
// more than 16 lines, or a character that code page 437 lacks stops the
// build with the line it is on.
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "help/core/help_file.h"
#include "source_lines.h"

namespace {

using tiklari::kHelpBodyLines;
using tiklari::kHelpLineBytes;
using tiklari::tools::BuildError;
using tiklari::tools::CheckedCp437;
using tiklari::tools::ReadSource;
using tiklari::tools::SourceLine;

struct Page {
  int line = 0;
  std::string key, title;
  std::vector<std::string> body;
};

std::vector<Page> ReadPages(const std::string& source) {
  std::vector<Page> pages;
  for (const SourceLine& line : ReadSource(source)) {
    const std::string& text = line.text;
    if (text.starts_with('#')) continue;
    if (text.starts_with("= ")) {
      std::istringstream head(text.substr(2));
      Page page;
      page.line = line.number;
      head >> page.key;
      std::getline(head >> std::ws, page.title);
      page.key = CheckedCp437(source, line.number, page.key);
      page.title = CheckedCp437(source, line.number, page.title);
      if (page.key.empty() || page.key.size() > tiklari::kHelpKeyLength)
        throw BuildError(source, line.number, "a page key has 1 to 15 characters");
      if (page.title.size() > kHelpLineBytes) throw BuildError(source, line.number, "the title is over 70 characters");
      pages.push_back(page);
      continue;
    }
    if (pages.empty()) {
      if (text.empty()) continue;
      throw BuildError(source, line.number, "text before the first page");
    }
    std::string body = CheckedCp437(source, line.number, text);
    if (body.size() > kHelpLineBytes) throw BuildError(source, line.number, "the line is over 70 characters");
    pages.back().body.push_back(body);
  }
  for (Page& page : pages) {
    while (!page.body.empty() && page.body.back().empty()) page.body.pop_back();
    if (page.body.size() > kHelpBodyLines) throw BuildError(source, page.line, "the page has over 16 lines");
  }
  if (pages.empty()) throw std::runtime_error(source + ": no pages");
  return pages;
}

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Record(const Page& page) {
  std::string record = Padded(page.key, tiklari::kHelpKeyBytes) + std::string(kHelpLineBytes, ' ') +
                       Padded(page.title, kHelpLineBytes);
  for (size_t k = 0; k < kHelpBodyLines; ++k)
    record += Padded(k < page.body.size() ? page.body[k] : "", kHelpLineBytes);
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mkhelp SOURCE OUTPUT\n";
    return 2;
  }
  try {
    std::string file;
    for (const Page& page : ReadPages(argv[1])) file += Record(page);
    std::ofstream out(argv[2], std::ios::binary);
    out << file;
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "mkhelp: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
