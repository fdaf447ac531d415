// The options a Linux user expects beside the program's own /? and /V:
// --help, --version and --asenna (or --setup) [DIR]. They are answered on
// the standard output (failures on the error output) before any screen
// opens, and end the program.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tiklari {

// The exit status when the first argument is one of these options, or 2
// with the usage on `err` for an argument that starts with "--" and is no
// option of the program's; else nothing (the program starts as usual).
std::optional<int> RunLinuxOption(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace tiklari
