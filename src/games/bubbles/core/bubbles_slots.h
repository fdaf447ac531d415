// The ten places the bubbles rise in, and each bubble's life: three frames
// of appearing at the bottom, a rise of one row per rise interval, three
// frames of escaping through the top, or a burst of six frames when its
// character is typed.
//
// Slot s (0-9) shows its bubble at column 6 s + 20; a bubble is 5 columns
// wide and 3 rows high, its row is its top row. A bubble can be burst from
// its second appearing frame, when its character shows, until its second
// escaping frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/raw_keys.h"
#include "state/program.h"

namespace tiklari {

inline constexpr int kBubbleSlots = 10;
inline constexpr int kBubbleStartRow = 23;

struct Bubble {
  int column = 0, row = 0;
  int state = 0;  // 0 free; 30-32 appearing; 1 rising; 10-13 escaping; 20-26 bursting
  int kind = 1;
  uint8_t character = 0;
  float rise = 0;    // seconds between two rises
  float appear = 0;  // seconds between two appearing frames
  double lastStep = 0;
};

// What one step of the bubbles did.
struct BubblesStep {
  int burst = 0;
  int escaped = 0;
  long points = 0;
  int hitCharacters = 0;  // different characters of the key that burst a bubble
};

class BubbleSlots {
 public:
  explicit BubbleSlots(Program& p) : p_(p) {}

  std::vector<int> FreeSlots() const;
  // A new bubble in a free slot; its first frame comes at the next step.
  void Start(int slot, int kind, uint8_t character, float rise, float appear);
  // Bursts the bubbles that show a character of `key` and moves every
  // bubble whose time has come.
  BubblesStep Step(const RawKey& key, double now);
  // The earliest time a bubble has its next frame (a large one if none).
  double NextDue() const;
  const std::array<Bubble, kBubbleSlots>& bubbles() const { return bubbles_; }

 private:
  static bool Burstable(const Bubble& b);
  static double Interval(const Bubble& b);
  void Draw(const Bubble& b);

  Program& p_;
  std::array<Bubble, kBubbleSlots> bubbles_{};
};

}  // namespace tiklari
