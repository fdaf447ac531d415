/*
 * Draws a character for each open direction and turns a typed key back into its direction.
 * AssignKeys builds the set in `working` and copies it to `shown`. DropClosedKeys blanks `shown`
 * alone, and that blank is what makes AssignKeys draw afresh when the direction opens again.
 */
#include "games/maze/core/maze_keys.h"

namespace tiklari {

namespace {

char DrawCharacter(std::string_view characters, const RandomSource& random) {
  return characters[static_cast<size_t>(random() * static_cast<double>(characters.size()))];
}

bool TakenByAnother(const std::array<char, 5>& working, int d, char ch) {
  for (int other = kLeft; other <= kDown; ++other)
    if (other != d && working[other] == ch) return true;
  return false;
}

}  // namespace

void AssignKeys(FigureKeys& keys, const DirectionFlags& open, int travel, std::string_view characters,
                const RandomSource& random) {
  for (int d = kLeft; d <= kDown; ++d) {
    if (!open[d] || d == travel) {
      // The direction of travel loses its character just as a closed one does, so it gets a new
      // one once he stops or turns.
      keys.working[d] = 0;
    } else if (keys.shown[d] == 0) {
      char ch;
      do ch = DrawCharacter(characters, random);
      while (ch == 0 || TakenByAnother(keys.working, d, ch));
      keys.working[d] = ch;
    }
  }
  keys.shown = keys.working;
}

void DropClosedKeys(FigureKeys& keys, const DirectionFlags& open) {
  for (int d = kLeft; d <= kDown; ++d)
    if (!open[d]) keys.shown[d] = 0;
}

int DirectionOfKey(const FigureKeys& keys, const RawKey& key) {
  if (key.size() != 1) return 0;
  for (int d = kLeft; d <= kDown; ++d)
    if (keys.shown[d] != 0 && keys.shown[d] == key[0]) return d;
  return 0;
}

}  // namespace tiklari
