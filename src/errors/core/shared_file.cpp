#include "errors/core/shared_file.h"

#include <cctype>

#include "platform/dos_error.h"
#include "platform/dos_files.h"

namespace tiklari {

namespace {

constexpr int kLockAttempts = 29;
constexpr double kLockWait = 0.2;

std::unique_ptr<SharedFile>& Slot(Program& p, int channel) {
  if (channel < 1 || channel >= kChannelCount) RaiseError(dos::kBadFileNumber);
  return p.files.channels[static_cast<size_t>(channel)];
}

// Locks, waiting in steps for another copy to let go; false when it never did.
bool LockWithRetries(Program& p, SharedFile& file) {
  for (int attempt = 1; attempt <= kLockAttempts; ++attempt) {
    switch (file.TryLock()) {
      case LockAttempt::kLocked: return true;
      case LockAttempt::kHeld: p.machine.Sleep(kLockWait); break;
      case LockAttempt::kReplaced: break;
    }
  }
  return false;
}

}  // namespace

void SharedOpen(Program& p, const std::string& file, std::string mode, int channel, int& result, size_t readLimit) {
  result = 0;
  for (char& c : mode) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (mode != "a" && mode != "i" && mode != "o" && mode != "r") return;
  std::unique_ptr<SharedFile>& slot = Slot(p, channel);
  if (slot) RaiseError(dos::kFileAlreadyOpen);

  auto access = mode == "i" ? SharedFile::Access::kRead : SharedFile::Access::kReadWrite;
  auto opened = std::make_unique<SharedFile>(ResolvePath(file), access);
  if (p.startup.networkMode && !LockWithRetries(p, *opened)) return;
  if (mode == "o")
    opened->Replace({});
  else
    opened->Load(readLimit);
  slot = std::move(opened);
  result = -1;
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
