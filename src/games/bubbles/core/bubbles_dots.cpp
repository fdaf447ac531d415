/*
 * Animates dots held in a fixed table whose records are used again once a dot has left the top.
 * The game loop waits until NextDue at the latest, then passes one `now` to Start and Move, which
 * test the same sums NextDue returns. Draw reads the screen to learn what it may overwrite.
 */
#include "games/bubbles/core/bubbles_dots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/colour.h"

namespace tiklari {

namespace {

const uint8_t kDotAttr = MakeAttr(kLightBlue, kBlue);

}  // namespace

void BubblesDots::Start(double now, float interval) {
  if (now < lastStart_ + interval) return;
  auto free = std::find_if(dots_.begin(), dots_.end(), [](const Dot& d) { return !d.active; });
  if (free == dots_.end()) return;
  free->active = true;
  free->interval = std::floor(p_.machine.Random() * 10 + 8) / 100;
  free->row = kRows;
  free->column = static_cast<int>(p_.machine.Random() * 68 + 1) + 12;
  free->lastStep = now;
  lastStart_ = now;
}

void BubblesDots::Move(double now) {
  for (Dot& d : dots_) {
    if (!d.active || now < d.lastStep + d.interval) continue;
    d.lastStep = now;
    // Row 0 lies above the screen: this last turn frees the record, and Draw only wipes the trace
    // in row 1.
    if (d.row < 1) d.active = false;
    Draw(d);
    --d.row;
  }
}

void BubblesDots::Draw(const Dot& d) {
  Video& v = p_.video;
  const int page = v.drawingPage();
  if (d.row < kRows) {
    Cell below = v.At(page, d.row + 1, d.column);
    if (below.ch == 'o' && below.attr == kDotAttr) v.Put(d.row + 1, d.column, ' ', MakeAttr(kBlue, kBlue));
  }
  if (!d.active) return;
  Cell own = v.At(page, d.row, d.column);
  if (own.ch == ' ' && AttrBg(own.attr) == kBlue) v.Put(d.row, d.column, 'o', kDotAttr);
}

double BubblesDots::NextDue(float interval) const {
  double due = std::numeric_limits<double>::max();
  bool anyFree = false;
  for (const Dot& d : dots_) {
    if (d.active)
      due = std::min(due, d.lastStep + d.interval);
    else
      anyFree = true;
  }
  // With no free record the start time is left out; once past, it would keep the loop waking
  // without a pause.
  if (anyFree) due = std::min(due, lastStart_ + interval);
  return due;
}

}  // namespace tiklari
