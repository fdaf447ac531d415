// The sixteen colours of the PC text screen, under their numbers 0-15: the
// dark eight serve as foreground and background, the bright eight (8-15) as
// foreground. A colour is written foreground first, then background, in
// every routine that takes both.
#pragma once

namespace tiklari {

// Unscoped so that a colour goes on into a video attribute as its number.
enum Colour : int {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

}  // namespace tiklari
