// The machine of the tests: keys come from a script, time is virtual and the
// screen stays in memory, readable as UTF-8 text.
//
// The clock advances only as the program polls, waits and sleeps: one
// millisecond for each empty poll, the whole duration of a sleep. A script
// step can hold the following keys back until a text shows on the screen or
// until some virtual time has passed. When the script has run out and the
// program still waits for a key, ScriptEnded is thrown, which ends the flow
// under test.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace tiklari {

struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the key script ran out") {}
};

struct Sound {
  int frequency = 0;  // 0 for a beep
  double ticks = 0;
  bool operator==(const Sound&) const = default;
};

class ScriptedMachine : public Machine {
 public:
  explicit ScriptedMachine(double startTime = 8 * 3600.0);

  // Script steps, delivered in order.
  ScriptedMachine& Press(const RawKey& key, uint8_t shiftFlags = 0);
  ScriptedMachine& PressExtended(uint8_t scanCode, uint8_t shiftFlags = 0);
  // Every character of a UTF-8 text as one key press (converted to code page 437).
  ScriptedMachine& Type(std::string_view utf8);
  // A UTF-8 text pasted by the terminal, as one Pasted key.
  ScriptedMachine& Paste(std::string_view utf8);
  // Holds the next keys back until the UTF-8 text shows on page 0.
  ScriptedMachine& WaitFor(std::string_view utf8);
  // Holds the next keys back for this many seconds of virtual time.
  ScriptedMachine& Pause(double seconds);
  bool scriptDone() const { return script_.empty(); }

  RawKey PollKey() override;
  RawKey WaitKey() override;
  RawKey WaitKeyUntil(double until) override;
  uint8_t ShiftFlags() const override { return shift_; }
  double TimeOfDay() override { return now_; }
  void Sleep(double seconds) override;
  void Beep() override { sounds_.push_back({0, 0}); }
  void Tone(int frequency, double ticks) override;
  void Present() override { ++presents_; }

  // Virtual seconds an empty poll takes.
  static constexpr double kPollStep = 0.001;
  static constexpr int kMaxStalls = 10000;
  // An empty script that is still polled after this much virtual time ends the flow.
  static constexpr double kIdleLimit = 4 * 3600.0;

  const std::vector<Sound>& sounds() const { return sounds_; }
  int presents() const { return presents_; }
  // The times WaitKeyUntil woke up without a key: what a waiting loop costs.
  int wakeUps() const { return wakeUps_; }

  // Page 0 as text: one UTF-8 string per row (no trailing blanks removed).
  std::string Row(int row) const;
  std::string ScreenText() const;  // all 25 rows joined with '\n'
  bool ScreenContains(std::string_view utf8) const;
  // The attributes of a row as two hex digits per cell, background first
  // ("17" is white on blue): for comparing colours in golden screens.
  std::string AttrRow(int row) const;

 private:
  struct Step {
    enum Kind { kKey, kWaitText, kPause } kind;
    RawKey key;
    uint8_t shift = 0;
    std::string text;
    double seconds = 0;
  };
  // Takes the next key if the script lets one through now.
  bool NextKey(RawKey& key);

  std::deque<Step> script_;
  double now_;
  double pauseUntil_ = -1;
  double idleSince_ = -1;
  int stalls_ = 0;  // empty WaitKeyUntil answers in a row without the clock moving
  uint8_t shift_ = 0;
  std::vector<Sound> sounds_;
  int presents_ = 0;
  int wakeUps_ = 0;
};

}  // namespace tiklari
