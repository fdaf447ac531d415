// Where the program's own files are on a Linux system: the shipped data it
// was installed with, and a student's personal working directory.
#pragma once

#include <filesystem>
#include <optional>

namespace tiklari {

// The folder of the shipped data: installed, the data folder that lies where
// the install put it beside the program (so the installed tree may move); run
// from the build tree, the built data beside the program. Empty when neither
// is there.
std::optional<std::filesystem::path> ShippedDataDirectory();

// $XDG_DATA_HOME/tiklari, by default ~/.local/share/tiklari. Empty when
// neither XDG_DATA_HOME nor HOME is set.
std::optional<std::filesystem::path> PersonalDirectory();

}  // namespace tiklari
