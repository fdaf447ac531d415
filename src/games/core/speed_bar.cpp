#include "games/core/speed_bar.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tiklari {

namespace {

constexpr uint8_t kCell = 254;  // ■

float RateOf(float interval) { return interval > 0 ? 1.0f / interval : 0.0f; }

}  // namespace

void SpeedBar::SetUp(const SpeedBarSettings& settings) {
  s_ = settings;
  ring_.assign(std::max<int16_t>(s_.samples, 1), 0.0f);
  position_ = 0;
  fastRate_ = RateOf(s_.fastestInterval);
  slowRate_ = RateOf(s_.slowestInterval);
  // A bar of one cell has no steps between its ends.
  float spans = static_cast<float>(std::max(s_.cells - 1, 0));
  rateStep_ = spans > 0 ? (fastRate_ - slowRate_) / spans : 0.0f;
  intervalStep_ = spans > 0 ? (s_.fastestInterval - s_.slowestInterval) / spans : 0.0f;
  level_ = 0;
  shown_ = 0;
  for (int i = 0; i < s_.cells; ++i) p_.video.Put(s_.row, s_.column + i, kCell, MakeAttr(s_.emptyForeground, s_.background));
}

void SpeedBar::Hit(float seconds) {
  if (ring_.empty()) return;  // never set up
  position_ = (position_ + 1) % ring_.size();
  ring_[position_] = seconds > 0 ? 1.0f / seconds : fastRate_;
  double now = p_.machine.TimeOfDay();
  if (now - lastUpdate_ >= s_.updateInterval) {
    lastUpdate_ = now;
    float a = std::max(MeanRate(), slowRate_);
    // Clamped before the conversion, so that a bar without a rate step
    // (one cell, or equal intervals) aims at its full length.
    float steps = rateStep_ > 0 ? std::floor((a - slowRate_) / rateStep_) : static_cast<float>(s_.cells);
    int target = static_cast<int>(std::clamp(steps, 0.0f, static_cast<float>(s_.cells))) + 1;
    if (level_ < target) {
      // The single-precision factor times the distance, worked out exactly:
      // a float product would round 5 x 0.7f up to 3.5.
      double climb = std::nearbyint(static_cast<double>(target - level_) * static_cast<double>(s_.growthFactor));
      double most = std::max<int>(s_.maximumStep, 1);
      int step = static_cast<int>(std::clamp(climb, 1.0, most));
      level_ = std::min<int>(level_ + step, s_.cells);
    } else if (level_ > target) {
      level_ = std::max(level_ - 1, 0);
    }
    Draw();
  }
  float hold = (s_.slowestInterval + static_cast<float>(level_ - 1) * intervalStep_) * s_.holdFactor;
  decayDeadline_ = now + hold;
}

void SpeedBar::Tick() {
  double now = p_.machine.TimeOfDay();
  if (now < decayDeadline_) return;
  decayDeadline_ = now + s_.decayInterval;
  level_ = std::max(level_ - 1, 0);
  Draw();
}

Colour SpeedBar::CellColour(int cell) const {
  if (cell <= s_.redCells) return kLightRed;
  if (cell <= s_.redCells + s_.yellowCells) return kYellow;
  return kLightGreen;
}

float SpeedBar::MeanRate() const {
  return std::accumulate(ring_.begin(), ring_.end(), 0.0f) / static_cast<float>(ring_.size());
}

void SpeedBar::Draw() {
  level_ = std::min<int>(level_, s_.cells);
  for (int cell = shown_ + 1; cell <= level_; ++cell)
    p_.video.Put(s_.row, s_.column + cell - 1, kCell, MakeAttr(CellColour(cell), s_.background));
  for (int cell = level_ + 1; cell <= shown_; ++cell)
    p_.video.Put(s_.row, s_.column + cell - 1, kCell, MakeAttr(s_.emptyForeground, s_.background));
  shown_ = level_;
}

}  // namespace tiklari
