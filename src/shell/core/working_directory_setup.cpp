#include "shell/core/working_directory_setup.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "shell/core/configuration.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/file_creation.h"

namespace tiklari {

namespace {

namespace fs = std::filesystem;

// The longest path a path setting of the configuration keeps.
constexpr size_t kPathSettingLength = 30;

bool SameNameIgnoringCase(const fs::path& entry, std::string_view name) {
  return AsciiUpper(entry.filename().string()) == AsciiUpper(name);
}

bool HasConfiguration(const fs::path& target) {
  std::error_code error;
  if (!fs::is_directory(target, error)) return false;
  for (const fs::directory_entry& entry : fs::directory_iterator(target, error))
    if (SameNameIgnoringCase(entry.path(), kConfigurationName)) return true;
  return false;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw fs::filesystem_error("cannot read", file, std::make_error_code(std::errc::io_error));
  return text.str();
}

// A class directory is its group's alone: the register, the history and the
// reports of minors are nobody else's to read. A personal one is the
// owner's alone.
constexpr fs::perms kClassFolder = fs::perms::owner_all | fs::perms::group_all | fs::perms::set_gid;
constexpr fs::perms kPersonalFolder = fs::perms::owner_all;
// The configuration: the class reads it, its owner edits it.
constexpr mode_t kClassConfiguration = 0640;
constexpr mode_t kPersonalConfiguration = 0600;

// A class directory is named in the configuration when the setting can hold
// its path, so that a copy started anywhere with KRV works there.
std::string ConfigurationFor(std::string text, const fs::path& target, WorkingDirectoryKind kind) {
  const std::string path = target.string();
  if (kind != WorkingDirectoryKind::kClass || path.size() > kPathSettingLength) return text;
  for (const char* key : {"DATAPOLKU=", "TEKSTIPOLKU="}) {
    const std::string unset = std::string(key) + "NONE";
    if (size_t at = text.find(unset); at != std::string::npos) text.replace(at, unset.size(), key + path);
  }
  return text;
}

std::vector<fs::path> ShippedFiles(const fs::path& shipped) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void Populate(const fs::path& shipped, const fs::path& target, WorkingDirectoryKind kind) {
  for (const fs::path& file : ShippedFiles(shipped)) {
    const fs::path here = target / file.filename();
    if (SameNameIgnoringCase(file, kConfigurationName)) {
      WriteFileWhole(here, ConfigurationFor(ReadWhole(file), target, kind),
                     kind == WorkingDirectoryKind::kClass ? kClassConfiguration : kPersonalConfiguration);
    } else if (!fs::exists(fs::symlink_status(here))) {
      fs::create_symlink(file, here);
    }
  }
}

std::string CannotMake(const fs::path& target, const std::string& why) {
  return "Työhakemistoa " + target.string() + " ei voitu tehdä: " + why + "\n";
}

std::string HowToStart(const fs::path& target, WorkingDirectoryKind kind) {
  const std::string path = target.string();
  if (kind == WorkingDirectoryKind::kPersonal) {
    return "Tiklarin oma työhakemistosi on tehty: " + path +
           "\nSitä voit lukea vain sinä.\nKäynnistä ohjelma mistä tahansa komennolla: tiklari\n";
  }
  std::string text = "Luokan työhakemisto on tehty: " + path +
                     "\nSitä voivat lukea vain sen omistaja ja ryhmä.\nAnna se luokan ryhmälle: chgrp -R RYHMÄ " + path + "\n";
  if (path.size() <= kPathSettingLength) return text + "Oppilaat käynnistävät ohjelman komennolla: KRV=" + path + " tiklari\n";
  return text + "Oppilaat käynnistävät ohjelman siinä hakemistossa: cd " + path +
         " && tiklari\n(Polku on yli 30 merkkiä pitkä, joten asetus DATAPOLKU ei voi nimetä sitä.)\n";
}

}  // namespace

SetUpOutcome SetUpWorkingDirectory(const fs::path& shipped, const fs::path& requested, WorkingDirectoryKind kind) {
  std::error_code error;
  const fs::path target = fs::weakly_canonical(fs::absolute(requested, error), error);
  if (HasConfiguration(target)) {
    return {false, "Hakemistossa " + target.string() + " on jo Tiklarin asetustiedosto " +
                       std::string(kConfigurationName) + ": mitään ei muutettu.\n"};
  }
  try {
    fs::create_directories(target);
    fs::permissions(target, kind == WorkingDirectoryKind::kClass ? kClassFolder : kPersonalFolder);
    Populate(shipped, target, kind);
  } catch (const fs::filesystem_error& e) {
    return {false, CannotMake(target, e.code().message())};
  } catch (const DosError& e) {
    return {false, CannotMake(target, Cp437ToUtf8(e.location().empty() ? e.what() : e.location()))};
  }
  return {true, HowToStart(target, kind)};
}

}  // namespace tiklari
