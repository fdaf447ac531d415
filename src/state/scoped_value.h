// A program-wide value held for a span of the program.
//
// The run flags (the F1 trap, HelpOff, FreeRun, SingleExercise) hold for a
// stretch of a flow and must be back as they were however the stretch ends:
// by its last step, by Esc, or by an error that unwinds to the error window
// and is answered with C. They are set for a span only through a
// ScopedValue, which sets the value and puts the one it found back when it
// goes.
#pragma once

#include <utility>

namespace tiklari {

template <typename T>
class [[nodiscard]] ScopedValue {
 public:
  ScopedValue(T& value, T during) : value_(value), before_(std::exchange(value, std::move(during))) {}
  ~ScopedValue() { value_ = std::move(before_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& value_;
  T before_;
};

}  // namespace tiklari
