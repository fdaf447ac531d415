// What the error window reports: where the program was when it failed.
#pragma once

#include <string>

namespace tiklari {

struct ErrorState {
  std::string currentLocation;  // CurrentLocation, never cleared
  int step = 0;                 // number of the main-program step running, 0 for none
  bool handlerInstalled = true; // false with EROFF on the command line
};

}  // namespace tiklari
