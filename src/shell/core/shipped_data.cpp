/*
 * Finds the shipped data beside the running program, and works out the personal folder from the
 * environment without checking that it exists.
 */
#include "shell/core/shipped_data.h"

#include <cstdlib>
#include <system_error>

namespace tiklari {

namespace {

bool HasConfiguration(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "kirvo.CFG", error);
}

}  // namespace

std::optional<std::filesystem::path> ShippedDataDirectory() {
  std::error_code error;
  // On Linux this link leads to the program file itself, so a start through a symbolic link still
  // finds the data beside the real program.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const std::filesystem::path folder = program.parent_path();
  for (const std::filesystem::path& candidate : {folder / TIKLARI_SHIPPED_FROM_PROGRAM, folder / "data"}) {
    if (HasConfiguration(candidate)) return std::filesystem::weakly_canonical(candidate, error);
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> PersonalDirectory() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over and HOME is tried instead.
  if (data && *data == '/') return std::filesystem::path(data) / "tiklari";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "tiklari";
  return std::nullopt;
}

}  // namespace tiklari
