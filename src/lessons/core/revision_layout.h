// Where the keys of the key revision are: its own copy of the main key
// layout, the finger of each key and the home keys the fingers rest on.
//
// The home row is line 3 of the layout. Its key positions k = 1..10 hold
// the character at column 3k + 1 and the finger digit at column 3k + 2;
// positions 1-4 and 7-10 are the home keys, 5 and 6 (the reaches of the
// index fingers) are not. Keys are compared without regard to the case of
// a..z, so "K" is found where "k" is.
#pragma once

#include <string>
#include <string_view>

#include "state/program.h"
#include "state/startup_state.h"

namespace tiklari {

// Reads the KEYFILE= file into LessonState::revisionLayout. A missing file
// is error 202 with its name as the location.
void LoadRevisionLayout(Program& p);

// The finger digit of the key on layout lines 1-4 (the first place it is
// found); -1 when it is not there.
int FingerOfKey(const LayoutTable& layout, std::string_view key);
bool IsHomeKey(const LayoutTable& layout, std::string_view key);
// The home key of a finger, searched from the left; a match at position 10
// gives the key at position 9 (the little finger's partner is the ring
// finger's home). Empty when no home key has that finger.
std::string HomeKeyOfFinger(const LayoutTable& layout, int finger);

// The key a revised key is drilled with: for a home key the home key of the
// neighbouring finger (the next one for fingers 1, 2, 3 and 5, the one
// before otherwise), for any other key the home key of its own finger.
// Empty for a key the layout lacks.
std::string PartnerKey(const LayoutTable& layout, std::string_view key);

}  // namespace tiklari
