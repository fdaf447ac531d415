/*
 * Sounds one fixed tone, and does nothing while the beeps setting is off.
 */
#include "ui/core/warning_tone.h"

namespace tiklari {

namespace {

constexpr int kFrequency = 745;
constexpr double kTicks = 4;

}  // namespace

void WarningTone(Program& p) {
  if (p.settings.beeps) p.machine.Tone(kFrequency, kTicks);
}

}  // namespace tiklari
