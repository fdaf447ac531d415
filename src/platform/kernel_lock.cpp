#include "platform/kernel_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/dos_error.h"

namespace tiklari {

namespace {

// The signal that ends a blocked lock request when its time is up: a
// real-time one, which nothing else uses; its handler does nothing but
// interrupt the request.
int TimerSignal() {
  static const int signal = [] {
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGRTMIN, &action, nullptr);
    return SIGRTMIN;
  }();
  return signal;
}

}  // namespace

int SetLock(int fd, short type, LockRange range, bool wait) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = range.start;
  lock.l_len = range.length;
#ifdef F_OFD_SETLK
  if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return 0;
  if (errno != EINVAL) return -1;
#endif
  return ::fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock);
}

int WaitForLock(int fd, short type, LockRange range, double seconds) {
  sigevent event{};
  event.sigev_signo = TimerSignal();
#ifdef SIGEV_THREAD_ID
  // To this thread, the one blocked.
  event.sigev_notify = SIGEV_THREAD_ID;
  event._sigev_un._tid = ::gettid();  // glibc names no field for it
#else
  event.sigev_notify = SIGEV_SIGNAL;
#endif
  timer_t timer;
  if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) return errno;
  auto nanoseconds = static_cast<long long>(std::max(seconds, 0.001) * 1e9);
  itimerspec when{};
  when.it_value = {static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
  when.it_interval = {0, 5000000};
  ::timer_settime(timer, 0, &when, nullptr);
  int result = SetLock(fd, type, range, true);
  int error = errno;
  ::timer_delete(timer);
  return result == 0 ? 0 : error;
}

int LockError(int error) {
  switch (error) {
    case EACCES:
    case EAGAIN: return dos::kAccessDenied;
    case EINTR: return dos::kAccessDenied;
    default: return dos::kSharingUnavailable;  // ENOLCK, EINVAL, EOPNOTSUPP...
  }
}

}  // namespace tiklari
