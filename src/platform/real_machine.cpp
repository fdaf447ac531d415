// Placeholder: replaced by the full terminal machine.
#include "platform/real_machine.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace tiklari {

struct RealMachine::Impl {};

std::unique_ptr<RealMachine> RealMachine::Open() {
  if (!isatty(0) || !isatty(1)) {
    std::fprintf(stderr, "tiklari: needs a terminal\n");
    return nullptr;
  }
  return std::unique_ptr<RealMachine>(new RealMachine(std::make_unique<Impl>()));
}
RealMachine::RealMachine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RealMachine::~RealMachine() = default;
RawKey RealMachine::PollKey() { return {}; }
RawKey RealMachine::WaitKey() { return "\r"; }
uint8_t RealMachine::ShiftFlags() const { return 0; }
double RealMachine::TimeOfDay() { return 0; }
void RealMachine::Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
void RealMachine::Beep() {}
void RealMachine::Tone(int, double) {}
void RealMachine::Present() {}

}  // namespace tiklari
