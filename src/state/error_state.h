// What the error window reports: where the program was when it failed.
#pragma once

#include <cstdint>
#include <string>

namespace tiklari {

struct ErrorState {
  std::string currentLocation;  // CurrentLocation, never cleared
  int step = 0;                 // number of the main-program step running, 0 for none
  bool handlerInstalled = true; // false with EROFF on the command line
  // The address of a local variable of main, from which the error log
  // measures the stack in use (0: not noted, the log then reports the limit).
  uintptr_t stackBase = 0;
};

}  // namespace tiklari
