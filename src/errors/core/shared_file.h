// The files that copies of the program share: the user register, the key
// index and the high-score lists. SharedOpen and SharedClose are the only
// way they are opened and closed.
//
// A file is opened on a channel (1..15; the register uses 2, the key index
// 3) with a mode letter, small or capital: "a" append, "i" read, "o" write
// (the content starts empty), "r" read and write, with 2-byte records by
// number as well as the whole content. The file's content is held in memory
// while it is open (see platform/file_lock.h); SharedChannel gives access to
// it. Whatever was written reaches the disk at SharedClose, in one step that
// never leaves a half-written file; a file dropped any other way (an error,
// CloseAllFiles, a ChannelGuard going out of scope) is closed unchanged.
//
// In network mode the file is locked as a whole from the open to the close:
// attempts about 20 ms apart for at most 5.8 seconds on the machine's clock
// (the span of 29 attempts 0.2 s apart), then result 0, and the caller
// raises 212. Other lock failures are raised with
// their own number (73 when the system has no locks). A read-modify-write
// pass opens "r" once and keeps its lock throughout, so no other copy can
// change the file between the read and the write. Single-user mode never
// locks or waits.
#pragma once

#include <string>

#include "platform/dos_files.h"
#include "state/program.h"

namespace tiklari {

// The longest wait for a shared file's lock, in seconds.
inline constexpr double kLockWaitSeconds = 29 * 0.2;

inline constexpr int kRegisterChannel = 2;
inline constexpr int kKeyIndexChannel = 3;

// True when open (and locked); false when the lock stayed with another
// copy, and also for an unknown mode letter, which opens nothing. The file
// must be a regular one of at most readLimit bytes (errors 75 and 203, see
// platform/dos_files.h).
[[nodiscard]] bool SharedOpen(Program& p, const std::string& file, std::string mode, int channel,
                              size_t readLimit = kTextFileLimit);
// Writes back what changed, unlocks and closes. Closing a closed channel
// does nothing.
void SharedClose(Program& p, int channel);
// The open file of a channel (error 52 for a closed one).
SharedFile& SharedChannel(Program& p, int channel);
// Drops every open file unchanged: what the error handler does.
void CloseAllFiles(Program& p);

// Drops the channel's file unchanged when a pass ends by an error; a pass
// that succeeds has called SharedClose before.
class ChannelGuard {
 public:
  ChannelGuard(Program& p, int channel) : p_(p), channel_(channel) {}
  ~ChannelGuard();
  ChannelGuard(const ChannelGuard&) = delete;
  ChannelGuard& operator=(const ChannelGuard&) = delete;

 private:
  Program& p_;
  int channel_;
};

}  // namespace tiklari
