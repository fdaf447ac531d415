// Raw keys as the PC keyboard delivered them: one character (1-255), or the
// character 0 followed by the scan code for keys without a character.
//
// A terminal adds one kind of its own: text pasted in one piece (a
// bracketed paste), delivered as a single "key" of two 0 bytes (scan code 0
// never came from a keyboard) and the pasted text in code page 437. Readers
// that only know keys see no name in it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tiklari {

using RawKey = std::string;

inline RawKey Extended(uint8_t scan) { return RawKey{'\0', static_cast<char>(scan)}; }

inline RawKey Pasted(std::string_view cp437) { return RawKey(2, '\0') + std::string(cp437); }
inline bool IsPaste(const RawKey& key) { return key.size() > 2 && key[0] == '\0' && key[1] == '\0'; }
inline std::string_view PastedText(const RawKey& key) { return std::string_view(key).substr(2); }

// Scan codes of the extended keys.
namespace scan {
inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
inline constexpr uint8_t kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr uint8_t kShiftF1 = 84;  // Shift+F1..F10 are 84..93
inline constexpr uint8_t kCtrlF1 = 94;   // Ctrl+F1..F10 are 94..103
inline constexpr uint8_t kAltF1 = 104;   // Alt+F1..F10 are 104..113
inline constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119;
inline constexpr uint8_t kCtrlPgUp = 132, kF11 = 133, kF12 = 134;
inline constexpr uint8_t kCtrlUp = 141, kCtrlDown = 145, kCtrlIns = 146, kCtrlDel = 147;
}  // namespace scan

// Bits of the BIOS shift flags.
namespace shift {
inline constexpr uint8_t kRightShift = 1 << 0, kLeftShift = 1 << 1, kCtrl = 1 << 2, kAlt = 1 << 3;
inline constexpr uint8_t kCapsLock = 1 << 6;
}  // namespace shift

}  // namespace tiklari
