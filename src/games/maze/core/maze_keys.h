// The characters shown beside Mr Ravera: in every open direction but the
// one he walks, a character of the game's set that sets him walking that
// way when typed.
//
// The four characters shown differ from each other. A character stays the
// same while its direction stays open, and a direction that closes loses
// its character, so a new one is drawn when it opens again. The set must
// hold at least four different characters, or the drawing for four open
// directions would never end.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "games/maze/core/maze_moves.h"
#include "platform/raw_keys.h"

namespace tiklari {

// Uniform in [0, 1): the machine's generator in the game.
using RandomSource = std::function<double()>;

struct FigureKeys {
  // For directions 1-4 (index 0 unused); 0 is no character.
  std::array<char, 5> shown{};
  // What the shown ones are copied from, kept from one assignment to the next.
  std::array<char, 5> working{};
};

// Draws the characters for the directions open around the figure
// travelling in `travel` (0 standing) and shows them.
void AssignKeys(FigureKeys& keys, const DirectionFlags& open, int travel, std::string_view characters,
                const RandomSource& random);
// Takes the shown character away from every closed direction.
void DropClosedKeys(FigureKeys& keys, const DirectionFlags& open);
// The direction whose shown character the key is (letter case counts), or 0.
int DirectionOfKey(const FigureKeys& keys, const RawKey& key);

}  // namespace tiklari
