/*
 * Reads the start-up line in three ways: word by word for the switches, by substring for /NONET
 * and EROFF, and as a whole for the version request. TimeSwitchError and ParseCommandLine
 * normalise and split with the same helpers, so both look at the same words. ParseCommandLine
 * stores a /TIME: value without judging it; the caller has to ask TimeSwitchError separately.
 */
#include "shell/core/command_line.h"

#include <string_view>

#include "platform/cp437.h"

namespace tiklari {

namespace {

constexpr size_t kMaxWords = 10;
constexpr std::string_view kTimeSwitch = "/TIME:";
constexpr size_t kTimeDigits = 3;

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

std::string Normalise(std::string_view joined) {
  size_t start = 0;
  while (start < joined.size() && joined[start] == ' ') ++start;
  return AsciiUpper(joined.substr(start));
}

// The words are views into `line`, which must outlive them unchanged.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (words.size() < kMaxWords) {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
    if (pos == line.size()) break;
    size_t end = pos;
    while (end < line.size() && !IsSeparator(line[end])) ++end;
    words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// Characters `first` to `first + count - 1` (1-based) of a word.
std::string Characters(std::string_view word, size_t first, size_t count) {
  // Without this test, substr would throw for a start beyond the end of the word. A bare "/CFG:"
  // has five characters, so asking from the sixth gives an empty value.
  if (word.size() < first) return {};
  return std::string(word.substr(first - 1, count));
}

void HandleWord(std::string_view word, StartupState& startup, CommandLineRequest& request) {
  if (word.starts_with("/CFG:")) {
    startup.cfgName = Characters(word, 6, 30);
  } else if (word.starts_with("/NAME:")) {
    startup.nameOption = Characters(word, 7, 20);
    for (char& c : startup.nameOption)
      if (c == '_') c = ' ';
    startup.commandLineStart = true;
  } else if (word.starts_with("/EXM:")) {
    startup.examOption = Characters(word, 6, 12);
    // The extension is added after the cut to twelve characters: /EXM:KOE1 gives KOE1.EXM, while a
    // name with a dot stays as it is.
    if (!startup.examOption.empty() && startup.examOption.find('.') == std::string::npos)
      startup.examOption += ".EXM";
    startup.commandLineStart = true;
  } else if (word.starts_with(kTimeSwitch)) {
    // /TIME:1234 is stored as "123", whereas TimeSwitchError sees all four digits and rejects it.
    startup.timeOption = Characters(word, kTimeSwitch.size() + 1, kTimeDigits);
    startup.commandLineStart = true;
  } else if (word == "/?" || word == "/H" || word == "?") {
    request.help = true;
  }
}

bool IsTestLength(std::string_view value) {
  // Three digits at most keep the number within 999, so only the lower bound is tested at the end;
  // "000" fails there.
  if (value.empty() || value.size() > kTimeDigits) return false;
  int minutes = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    minutes = minutes * 10 + (c - '0');
  }
  return minutes >= 1;
}

}  // namespace

std::optional<std::string> TimeSwitchError(const std::string& joined) {
  const std::string line = Normalise(joined);
  for (std::string_view word : SplitWords(line)) {
    if (!word.starts_with(kTimeSwitch) || IsTestLength(word.substr(kTimeSwitch.size()))) continue;
    return "tiklari: " + std::string(word) + " ei kelpaa: kokeen kesto on 1–999 minuuttia (esim. /TIME:10)";
  }
  return std::nullopt;
}

std::string JoinArguments(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& arg : args) {
    if (!line.empty()) line.push_back(' ');
    line += arg;
  }
  return line;
}

CommandLineRequest ParseCommandLine(const std::string& joined, StartupState& startup, ErrorState& errors) {
  CommandLineRequest request;
  startup.commandLine = Normalise(joined);
  // HandleWord writes to the same `startup` while the words still point into commandLine, so it
  // must leave that field alone.
  const std::string& line = startup.commandLine;
  if (!line.empty()) errors.currentLocation = "KomentoRivi-syntax/routine 1";
  for (std::string_view word : SplitWords(line)) HandleWord(word, startup, request);
  startup.networkMode = line.find("/NONET") == std::string::npos;
  if (line.find("EROFF") != std::string::npos) errors.handlerInstalled = false;
  std::string_view whole(line);
  while (!whole.empty() && IsSeparator(whole.back())) whole.remove_suffix(1);
  request.version = whole == "/R" || whole == "/V" || whole == "/S";
  return request;
}

}  // namespace tiklari
