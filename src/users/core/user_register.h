// The user register "users.ORV" in the log path: one record of 8 CR LF
// lines per remembered student, in the order they were added; a record's
// position is the student's UserNumber and selects the student's key index
// block.
//
// Lines: name; tunniste; kirjaimet; kurssilla; rivilla; reaktiomerkistot;
// piste2; piste3. A new record holds "EI TIETOA" on every line but the name,
// and "1-" on line 6. Numbers are number text (" 3", "-1"); text without a
// leading number reads as 0. Names are compared in Finnish capitals, and
// neither name is changed by that.
//
// Every pass over the file goes through SharedOpen (error 212 when it stays
// locked). An update reads and rewrites the file under one lock and puts
// the new file in place in one step, so concurrent copies never lose each
// other's changes and the register is never seen half written. AddUser
// alone holds the register while it writes the key index; no pass holds
// the index and waits for the register, so no two copies wait on each
// other. The
// register holds at most kRegisterCapacity students: AddUser refuses a
// further one and changes nothing. A register file larger than
// kRegisterSizeLimit is refused with error 203 before it is read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "state/program.h"

namespace tiklari {

inline constexpr int kRegisterCapacity = 50;
inline constexpr int kRecordLines = 8;
// 64 KB for 50 students: their records take about 15 KB at most.
inline constexpr size_t kRegisterSizeLimit = size_t{64} << 10;

enum class AddResult { kAdded, kFound, kRegisterFull };
enum class RegisterCheck { kPresent, kAbsent, kNotReady };

// The register's name as opened, in the log path.
std::string RegisterFile(const Program& p);
// The profile of a run without a user.
UserProfile NoUserProfile();

// Whether the register's folder answers and the register is there; never
// raises (location "Checking " + log path + "Users.ORV").
RegisterCheck CheckRegister(Program& p);

// Looks `name` up; when found, fills p.user.profile and p.user.number and
// loads the student's key index (LoadKeyIndex).
bool FindUser(Program& p, const std::string& name);

// Every student of the register, in register order (number 1 first), read
// in one pass; the key index is not touched. A last record cut short comes
// with the lines it has (the missing ones read as empty) and their count.
struct RegisteredStudent {
  std::string name;
  UserProfile profile;
  int32_t number = 0;
  int linesRead = kRecordLines;
};
std::vector<RegisteredStudent> RegisteredStudents(Program& p);

// Adds a record for `name` (who becomes p.user.name) and a zero key index
// block at its number, and starts the profile and the key table afresh. The
// register is searched in the same locked pass: a record of the name that
// another copy added since the login looked is logged in to as FindUser
// does (kFound). A full register is left as it was: kRegisterFull.
AddResult AddUser(Program& p, const std::string& name);

// Stores `value` on the line that `selector` names ("tunniste",
// "kirjaimet", "kurssilla", "rivilla", "reaktiomerkistot" (stored with a
// "-" after it), "piste2", "piste3"; the empty text or any other changes
// nothing) in the current student's record. Does nothing without a user.
// Missing register: error 202; a record cut short: error 62 at
// "Users.ORV form invalid". kirjaimet in memory is cut to 80 characters.
void LokiUpdate(Program& p, const std::string& selector, const std::string& value);

// Folds the key presses and misses since the last save into the current
// student's key index (SaveKeyIndex), into the block of the first record of
// the name as the register holds it now: the one FindUser logs in to. The
// register is only read. Does nothing without a user, or when the register
// no longer holds the name. Register errors as for LokiUpdate.
void SaveKeyStatistics(Program& p);
// A run ended by a signal or a lost terminal: saves the presses counted
// since the last save, as Esc would have, within the lock's longest wait;
// nothing when there are none or nobody is logged in. A failure is passed
// over, the program is ending.
void SaveKeyStatisticsOnTheWayOut(Program& p);

}  // namespace tiklari
