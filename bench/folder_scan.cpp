// The time of the register's calls in a folder of many other files, beside
// the same calls in a folder of the register alone: a name that is there
// as spelt is opened at once, and the folder is read only for a name that
// is not.
//
//   folder_scan [OTHER_FILES] [ROUNDS]   (default 10000 200)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/scripted_machine.h"
#include "state/program.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Median milliseconds of `call` over `rounds`, in `folder`.
double Time(const fs::path& folder, int rounds, const std::function<void(Program&, int)>& call) {
  fs::current_path(folder);
  ScriptedMachine machine;
  Program p{machine};
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    auto start = std::chrono::steady_clock::now();
    call(p, i);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(times);
}

fs::path MakeFolder(const fs::path& root, const std::string& name, int otherFiles) {
  fs::path folder = root / name;
  fs::create_directories(folder);
  for (int i = 0; i < otherFiles; ++i) std::ofstream(folder / ("raportti-" + std::to_string(i) + ".txt")) << "x";
  fs::current_path(folder);
  ScriptedMachine machine;
  Program p{machine};
  for (int i = 1; i <= 30; ++i) AddUser(p, "Oppilas " + std::to_string(i));
  return folder;
}

}  // namespace
}  // namespace tiklari

int main(int argc, char** argv) {
  using namespace tiklari;
  int others = argc > 1 ? std::atoi(argv[1]) : 10000;
  int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
  fs::path root = fs::temp_directory_path() / ("tiklari-folder-scan-" + std::to_string(getpid()));
  fs::path empty = MakeFolder(root, "empty", 0), full = MakeFolder(root, "full", others);
  const struct {
    const char* what;
    std::function<void(Program&, int)> call;
  } calls[] = {
      {"FindUser", [](Program& p, int) { FindUser(p, "Oppilas 17"); }},
      {"AddUser (a new name)", [](Program& p, int i) { AddUser(p, "Uusi " + std::to_string(i)); }},
      {"LoadKeyIndex", [](Program& p, int) { LoadKeyIndex(p, 17); }},
  };
  std::printf("%-22s %12s %18s %7s\n", "call", "alone (ms)", ("with " + std::to_string(others) + " (ms)").c_str(),
              "ratio");
  for (const auto& c : calls) {
    double alone = Time(empty, rounds, c.call), many = Time(full, rounds, c.call);
    std::printf("%-22s %12.3f %18.3f %7.2f\n", c.what, alone, many, many / alone);
  }
  fs::current_path("/");
  fs::remove_all(root);
  return 0;
}
