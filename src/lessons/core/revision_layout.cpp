/*
 * Answers questions about fingers and home keys by scanning the layout lines afresh on each call.
 * KeyAt decodes one position, and the searches built on it stop at the end of a short line.
 * PartnerKey combines them: it finds the key's finger, then asks for a home key of that finger or
 * of a neighbouring one. LoadRevisionLayout must have filled the table before it is passed in.
 */
#include "lessons/core/revision_layout.h"

#include "lessons/core/key_layout.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"

namespace tiklari {

namespace {

constexpr int kHomeRow = 3;
constexpr int kHomePositions = 10;
constexpr int kKeysPerLine = 15;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameKey(char a, std::string_view key) { return key.size() == 1 && Lower(a) == Lower(key[0]); }

// Position k (0-based here) of a layout line: the character at column 3k + 4
// and the finger digit after it (0-based index 3k + 3 and 3k + 4).
struct LineKey {
  char ch = ' ';
  int finger = 0;
};

bool KeyAt(const std::string& line, int k, LineKey& key) {
  // Each position takes three columns: k = 0 reads the character at index 3 and its digit at index
  // 4, k = 9 reads 30 and 31.
  size_t at = static_cast<size_t>(3 * k + 3);
  if (at >= line.size()) return false;
  key.ch = line[at];
  char digit = at + 1 < line.size() ? line[at + 1] : ' ';
  // A missing digit or any other character counts as finger 0.
  key.finger = digit >= '0' && digit <= '9' ? digit - '0' : 0;
  return true;
}

bool IsHomePosition(int position) { return position <= 4 || position >= 7; }

}  // namespace

void LoadRevisionLayout(Program& p) {
  const std::string& name = p.settings.keyFile;
  if (!FileExists(name)) {
    p.At(name);
    RaiseError(err::kFileMissing);
  }
  p.At(name + " input");
  TextFile file(name, TextFile::Mode::kInput);
  ReadLayoutTable(file, p.lessons.revisionLayout);
}

int FingerOfKey(const LayoutTable& layout, std::string_view key) {
  LineKey k;
  // KeyAt has to run before SameKey, because it fills k; when it returns false the search moves on
  // to the next layout line.
  for (int line = 1; line <= 4; ++line)
    for (int position = 0; position < kKeysPerLine && KeyAt(layout[line], position, k); ++position)
      if (SameKey(k.ch, key)) return k.finger;
  return -1;
}

bool IsHomeKey(const LayoutTable& layout, std::string_view key) {
  LineKey k;
  for (int position = 1; position <= kHomePositions && KeyAt(layout[kHomeRow], position - 1, k); ++position)
    if (IsHomePosition(position) && SameKey(k.ch, key)) return true;
  return false;
}

std::string HomeKeyOfFinger(const LayoutTable& layout, int finger) {
  const std::string& row = layout[kHomeRow];
  LineKey k;
  for (int position = 1; position <= kHomePositions && KeyAt(row, position - 1, k); ++position) {
    if (!IsHomePosition(position) || k.finger != finger) continue;
    // Reads position 9 into k, replacing the character just matched at position 10.
    if (position == kHomePositions) KeyAt(row, position - 2, k);
    return std::string(1, k.ch);
  }
  return std::string();
}

std::string PartnerKey(const LayoutTable& layout, std::string_view key) {
  // For a key not found the finger is -1, which no position carries, so the result is empty.
  int finger = FingerOfKey(layout, key);
  if (!IsHomeKey(layout, key)) return HomeKeyOfFinger(layout, finger);
  // Finger 3 leads to 4 and 5 to 6, while 4 goes back to 3 and 8 to 7.
  bool nextFinger = finger == 1 || finger == 2 || finger == 3 || finger == 5;
  return HomeKeyOfFinger(layout, nextFinger ? finger + 1 : finger - 1);
}

}  // namespace tiklari
