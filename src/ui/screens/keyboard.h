// Reading the keyboard: raw keys, the two key-name vocabularies and the
// shift state.
//
// Screens compare key names, never raw codes. GetKey's vocabulary ("y", "a",
// "v", "o" for the arrows, ":" + character for typed keys) is used by most
// screens; KeyName's ("up", "left", "ctrl+del", the character itself) by the
// text field, the course list and the typing test.
//
// The F1 help trap lives here: while Program::keys.helpTrapOn is set, an F1
// read by any of these functions runs the help viewer instead of being
// returned, and the read goes on afterwards.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/raw_keys.h"
#include "state/program.h"

namespace tiklari {

// The raw key waiting, or an empty key at once.
RawKey PollKey(Program& p);
// Waits for a raw key (blocking without using the processor).
RawKey WaitRawKey(Program& p);
// The same until the time of day `until`, then an empty key: for a loop that
// also has the clock to watch.
RawKey WaitRawKeyUntil(Program& p, double until);
// Waits for a key and writes its GetKey name into `name`.
void GetKey(Program& p, std::string& name);
// Waits for a key with a KeyName name; keys without one are dropped.
std::string KeyName(Program& p);
// Whether bit `bit` (0-7) of the shift flags is set.
bool ShiftDown(Program& p, int bit);
// Caps Lock cannot be switched from a terminal program: this does nothing.
void CapsLockOff(Program& p);
// Nor can it be read: a screen that gets letters in the other case than it
// asked for tells the student with this prompt-bar text.
std::string CapsLockHint();
// Text pasted where the student is to type (the drill, the typing test) is
// ignored, and the prompt bar says so with this text.
std::string PasteRefusedHint();
// Reads and throws away up to ten keys already waiting.
void FlushKeys(Program& p);
// At the end of a run that the clock or the game ended: waits a moment for
// keys still on their way, then throws away every key waiting, so that a
// student still typing does not answer the window that follows unseen.
void ThrowAwayLateKeys(Program& p);

// The names themselves, for a raw key.
std::string GetKeyNameOf(const RawKey& key);
std::optional<std::string> KeyNameOf(const RawKey& key);

}  // namespace tiklari
