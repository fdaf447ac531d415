#include "games/bubbles/core/bubbles_slots.h"

#include <algorithm>
#include <limits>
#include <string>

#include "games/bubbles/core/bubbles_levels.h"
#include "platform/cp437_literal.h"

namespace tiklari {

namespace {

constexpr double kFrame = 0.04;      // the frames of a burst
constexpr double kBurstHold = 0.3;   // the empty place after a burst

enum State {
  kFree = 0,
  kRising = 1,
  kEscaping = 10,
  kEscaped = 13,
  kBursting = 20,
  kBurstHeld = 25,
  kBurstDone = 26,
  kAppearing = 30,
  kAppeared = 32,
};

// The moment a step taken `now` counts from: the step's own due time, so
// that a step that came a little late (the rounds of the game loop, a busy
// machine) does not put off every later one, and the bubble rises at its
// own interval on average. A step more than an interval late counts from
// now: a bubble that was held up moves on one frame, not several at once.
double StepTime(double lastStep, double interval, double now) {
  const double due = lastStep + interval;
  return now - due < interval ? due : now;
}

}  // namespace

std::vector<int> BubbleSlots::FreeSlots() const {
  std::vector<int> free;
  for (int s = 0; s < kBubbleSlots; ++s)
    if (bubbles_[static_cast<size_t>(s)].state == kFree) free.push_back(s);
  return free;
}

void BubbleSlots::Start(int slot, int kind, uint8_t character, float rise, float appear) {
  bubbles_[static_cast<size_t>(slot)] = {6 * slot + 20, kBubbleStartRow, kAppearing, kind, character, rise, appear, 0};
}

bool BubbleSlots::Burstable(const Bubble& b) {
  return b.state == kRising || b.state == kEscaping || b.state == kEscaping + 1 || b.state == kAppeared;
}

double BubbleSlots::Interval(const Bubble& b) {
  if (b.state == kBurstHeld) return kBurstHold;
  if (b.state >= 10 && b.state <= 19) return b.rise;
  if (b.state >= 30 && b.state <= 39) return b.appear;
  return kFrame;
}

BubblesStep BubbleSlots::Step(const RawKey& key, double now) {
  BubblesStep out;
  std::string hit;
  for (Bubble& b : bubbles_) {
    if (b.state == kFree) continue;
    if (Burstable(b) && key.find(static_cast<char>(b.character)) != RawKey::npos) {
      b.state = kBursting;
      ++out.burst;
      out.points += BurstPoints(b.kind, b.row);
      if (hit.find(static_cast<char>(b.character)) == std::string::npos) hit.push_back(static_cast<char>(b.character));
    }
    if (b.state == kRising) {
      if (now < b.lastStep + b.rise) continue;
      --b.row;
      b.lastStep = StepTime(b.lastStep, b.rise, now);
      Draw(b);
      if (b.row <= 1) b.state = kEscaping;
      continue;
    }
    if (now < b.lastStep + Interval(b)) continue;
    b.lastStep = StepTime(b.lastStep, Interval(b), now);
    if (b.state == kAppeared) b.state = kRising;
    if (b.state == kBurstDone) b.state = kFree;
    if (b.state == kEscaped) {
      b.state = kFree;
      ++out.escaped;
    }
    Draw(b);
    if (b.state > 9) ++b.state;
  }
  out.hitCharacters = static_cast<int>(hit.size());
  return out;
}

double BubbleSlots::NextDue() const {
  double due = std::numeric_limits<double>::max();
  for (const Bubble& b : bubbles_)
    if (b.state != kFree) due = std::min(due, b.lastStep + (b.state == kRising ? b.rise : Interval(b)));
  return due;
}

void BubbleSlots::Draw(const Bubble& b) {
  Video& v = p_.video;
  const int x = b.column, y = b.row;
  const Colour c = KindOf(b.kind).colour;
  const std::string face = "  " + std::string(1, static_cast<char>(b.character)) + "  ";
  const std::string_view blank = "     ";
  switch (b.state) {
    case kRising:
      v.Print(y, x, " ▄▄▄ "_cp, c, kBlue);
      v.Print(y + 2, x, " ▀▀▀ "_cp, c, kBlue);
      if (y < kBubbleStartRow) v.Print(y + 3, x, blank, kBlue, kBlue);
      v.Print(y + 1, x, face, kWhite, c);
      break;
    case 30: v.Print(y + 2, x + 1, "▄▄▄"_cp, c, kBlue); break;
    case 31:
      v.Print(y + 1, x + 1, "▄▄▄"_cp, c, kBlue);
      v.Print(y + 2, x, face, kWhite, c);
      break;
    case 20: v.Print(y + 1, x + 2, " ", c, kBlue); break;
    case 21: v.Print(y + 1, x + 1, "   ", kWhite, kBlue); break;
    case 22:
      v.Print(y + 1, x, blank, kWhite, kBlue);
      v.Print(y, x, "▄ ▀ ▄"_cp, c, kBlue);
      v.Print(y + 2, x, "▀ ▄ ▀"_cp, c, kBlue);
      break;
    case 23:
      v.Print(y, x, "▀   ▀"_cp, c, kBlue);
      v.Print(y + 2, x, "▄   ▄"_cp, c, kBlue);
      break;
    case 24:
      v.Print(y, x, blank, kBlue, kBlue);
      v.Print(y + 2, x, blank, kBlue, kBlue);
      break;
    case 25: v.Print(y + 1, x, blank, kBlue, kBlue); break;
    case 10:
      v.Print(y + 1, x, " ▀▀▀ "_cp, c, kBlue);
      v.Print(y + 2, x, blank, kBlue, kBlue);
      v.Print(y, x, face, kWhite, c);
      break;
    case 11:
      v.Print(y, x, " ▀▀▀ "_cp, c, kBlue);
      v.Print(y + 1, x, blank, kBlue, kBlue);
      break;
    case 12: v.Print(y, x, blank, kBlue, kBlue); break;
    default: break;
  }
}

}  // namespace tiklari
