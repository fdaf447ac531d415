#include "shell/core/working_directory_setup.h"

#include <algorithm>
#include <fstream>
#include <optional>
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
  // A target that does not exist yet gives false here instead of an exception, so a new directory
  // counts as one without a configuration.
  if (!fs::is_directory(target, error)) return false;
  for (const fs::directory_entry& entry : fs::directory_iterator(target, error))
    if (SameNameIgnoringCase(entry.path(), kConfigurationName)) return true;
  return false;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that did not open leaves in failed, which this catches. An empty file fails only the
  // insertion into text, so it gives an empty string.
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
  // The size counts bytes: a path of 30 is still written, one of 31 leaves the text as shipped.
  if (kind != WorkingDirectoryKind::kClass || path.size() > kPathSettingLength) return text;
  for (const char* key : {"DATAPOLKU=", "TEKSTIPOLKU="}) {
    // Only the value NONE is replaced, so a path already set in the shipped text stays. With
    // /srv/luokka, DATAPOLKU=NONE becomes DATAPOLKU=/srv/luokka.
    const std::string unset = std::string(key) + "NONE";
    if (size_t at = text.find(unset); at != std::string::npos) text.replace(at, unset.size(), key + path);
  }
  return text;
}

std::vector<fs::path> ShippedFiles(const fs::path& shipped) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting makes the order of the work repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

bool IsConfiguration(const fs::path& file) { return SameNameIgnoringCase(file, kConfigurationName); }

void Populate(const fs::path& shipped, const fs::path& target, WorkingDirectoryKind kind) {
  for (const fs::path& file : ShippedFiles(shipped)) {
    const fs::path here = target / file.filename();
    if (IsConfiguration(file)) {
      WriteFileWhole(here, ConfigurationFor(ReadWhole(file), target, kind),
                     kind == WorkingDirectoryKind::kClass ? kClassConfiguration : kPersonalConfiguration);
    } else if (!fs::exists(fs::symlink_status(here))) {
      fs::create_symlink(file, here);
    }
  }
}

bool LeadsNowhere(const fs::path& entry) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(entry, error)) && !fs::exists(fs::status(entry, error));
}

// The entry of `folder` named `name` in any letter case, if there is one.
std::optional<fs::path> EntryNamed(const fs::path& folder, std::string_view name) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (SameNameIgnoringCase(entry.path(), name)) return entry.path();
  return std::nullopt;
}

struct Mending {
  int added = 0;    // shipped files the directory lacked
  int relinked = 0; // links that led nowhere, now to the shipped file
  int removed = 0;  // links that led nowhere to a file no longer shipped
};

// Brings an existing working directory up to the shipped files: what it
// lacks is linked in, and only links that lead nowhere are replaced or
// removed; every file the program, the teacher or a student wrote or
// edited there stays, the configuration with them.
Mending Mend(const fs::path& shipped, const fs::path& target) {
  Mending mending;
  std::vector<std::string> shippedNames;
  for (const fs::path& file : ShippedFiles(shipped)) {
    shippedNames.push_back(AsciiUpper(file.filename().string()));
    if (IsConfiguration(file)) continue;
    const std::optional<fs::path> here = EntryNamed(target, file.filename().string());
    if (!here) {
      fs::create_symlink(file, target / file.filename());
      ++mending.added;
    } else if (LeadsNowhere(*here)) {
      fs::remove(*here);
      fs::create_symlink(file, target / file.filename());
      ++mending.relinked;
    }
  }
  for (const fs::path& link : LinksToRemovedFiles(target)) {
    if (std::find(shippedNames.begin(), shippedNames.end(), AsciiUpper(link.filename().string())) != shippedNames.end())
      continue;
    fs::remove(link);
    ++mending.removed;
  }
  return mending;
}

std::string MendedMessage(const fs::path& target, const Mending& m) {
  if (m.added + m.relinked + m.removed == 0)
    return "Työhakemisto " + target.string() + " on ajan tasalla: mitään ei muutettu.\n";
  std::string text = "Työhakemisto " + target.string() + " on päivitetty:";
  if (m.added) text += " " + std::to_string(m.added) + " uutta tiedostoa,";
  if (m.relinked) text += " " + std::to_string(m.relinked) + " linkkiä korjattu,";
  if (m.removed) text += " " + std::to_string(m.removed) + " vanhaa linkkiä poistettu,";
  text.pop_back();
  return text + ".\nOmat ja muokatut tiedostot, kuten " + std::string(kConfigurationName) + ", pidettiin ennallaan.\n";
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

std::vector<fs::path> LinksToRemovedFiles(const fs::path& folder) {
  std::vector<fs::path> links;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (!LeadsNowhere(entry.path())) continue;
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (!error && target.filename() == entry.path().filename()) links.push_back(entry.path());
  }
  std::sort(links.begin(), links.end());
  return links;
}

SetUpOutcome SetUpWorkingDirectory(const fs::path& shipped, const fs::path& requested, WorkingDirectoryKind kind) {
  std::error_code error;
  const fs::path target = fs::weakly_canonical(fs::absolute(requested, error), error);
  try {
    if (HasConfiguration(target)) return {true, MendedMessage(target, Mend(shipped, target))};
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
