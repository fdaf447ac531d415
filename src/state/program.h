// The program object: the machine and every program-wide value, owned in
// one place and handed by reference to every routine. A test builds a fresh
// one on a scripted machine.
//
// Each subsystem keeps its values in a plain struct of its own here, low in
// the build so that any subsystem can read another's state without linking
// to its code.
#pragma once

#include "platform/machine.h"
#include "state/error_state.h"
#include "state/file_state.h"
#include "state/keyboard_state.h"
#include "state/lesson_state.h"
#include "state/settings.h"
#include "state/startup_state.h"
#include "state/user_state.h"
#include "state/window_state.h"

namespace tiklari {

struct Program {
  explicit Program(Machine& m) : machine(m), video(m.video()) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Machine& machine;
  Video& video;
  Settings settings;
  WindowState win;
  ErrorState errors;
  KeyboardState keys;
  StartupState startup;
  LessonState lessons;
  UserState user;
  FileState files;

  // Sets CurrentLocation.
  void At(std::string location) { errors.currentLocation = std::move(location); }
};

}  // namespace tiklari
