#include "errors/core/shared_file.h"

#include <unistd.h>

#include <cctype>
#include <cstdint>

#include "platform/dos_error.h"
#include "platform/dos_files.h"

namespace tiklari {

namespace {

// How long a copy waits for another to let go: the 29 waits of 0.2 s of the
// old rule, tried in short steps so that a copy among many busy ones finds
// the lock free as soon as it is.
constexpr double kLockStep = 0.02;

std::unique_ptr<SharedFile>& Slot(Program& p, int channel) {
  if (channel < 1 || channel >= kChannelCount) RaiseError(dos::kBadFileNumber);
  return p.files.channels[static_cast<size_t>(channel)];
}

// A share of 0..1 of its own for each process and attempt, so that copies
// started in the same instant do not retry in lock-step.
double Spread(int attempt) {
  uint64_t x = (static_cast<uint64_t>(getpid()) << 16 | static_cast<uint64_t>(attempt & 0xFFFF)) * 0x9E3779B97F4A7C15u;
  x ^= x >> 29;
  return static_cast<double>(x >> 11) * 0x1.0p-53;
}

// Locks within kLockWaitSeconds, false when the other copy never let go:
// in the kernel's queue on a real clock, else trying again every kLockStep
// or so, give or take a half. A file that
// another copy's save replaced meanwhile is tried again like a lock held.
bool LockWithRetries(Program& p, SharedFile& file) {
  if (p.machine.WaitsInRealTime()) return file.WaitLock(kLockWaitSeconds);
  const double start = p.machine.TimeOfDay();
  for (int attempt = 1;; ++attempt) {
    if (file.TryLock() == LockAttempt::kLocked) return true;
    if (p.machine.TimeOfDay() - start >= kLockWaitSeconds) return false;
    p.machine.Sleep(kLockStep * (0.5 + Spread(attempt)));
  }
}

}  // namespace

bool SharedOpen(Program& p, const std::string& file, std::string mode, int channel, size_t readLimit) {
  for (char& c : mode) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (mode != "a" && mode != "i" && mode != "o" && mode != "r") return false;
  std::unique_ptr<SharedFile>& slot = Slot(p, channel);
  if (slot) RaiseError(dos::kFileAlreadyOpen);

  auto access = mode == "i" ? SharedFile::Access::kRead : SharedFile::Access::kReadWrite;
  auto opened = std::make_unique<SharedFile>(
      access == SharedFile::Access::kRead ? ResolveForReading(file) : ResolvePath(file), access);
  if (p.startup.networkMode && !LockWithRetries(p, *opened)) return false;
  if (mode == "o")
    opened->Replace({});
  else
    opened->Load(readLimit);
  slot = std::move(opened);
  return true;
}

void SharedClose(Program& p, int channel) {
  std::unique_ptr<SharedFile> file = std::move(Slot(p, channel));
  if (file) file->Commit();
}

SharedFile& SharedChannel(Program& p, int channel) {
  std::unique_ptr<SharedFile>& slot = Slot(p, channel);
  if (!slot) RaiseError(dos::kBadFileNumber);
  return *slot;
}

void CloseAllFiles(Program& p) {
  for (auto& slot : p.files.channels) slot.reset();
}

ChannelGuard::~ChannelGuard() {
  if (channel_ >= 1 && channel_ < kChannelCount) p_.files.channels[static_cast<size_t>(channel_)].reset();
}

}  // namespace tiklari
