// Damaged registers and key indexes: the readers raise numbered errors and
// never crash; a key index that ends inside the student's block is error
// 203, one that ends before it at a block boundary gets the block added,
// and a register larger than its size limit is error 203.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_error.h"
#include "platform/scripted_machine.h"
#include "scratch_directory.h"
#include "state/program.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace {

void WriteFile(const char* name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <typename Action>
void Expect(Action action, std::initializer_list<int> allowed) {
  try {
    action();
  } catch (const tiklari::DosError& error) {
    for (int number : allowed)
      if (error.number() == number) return;
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  ScratchDirectory("register");
  if (size < 2) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  size_t cut = input.size() * data[0] / 256;
  std::string_view reg = input.substr(0, cut);
  std::string_view index = input.substr(cut);
  WriteFile("users.ORV", reg);
  WriteFile("KeyIndex.ORV", index);

  ScriptedMachine machine;
  Program p{machine};
  p.startup.networkMode = (data[1] & 1) != 0;
  const std::string name = (data[1] & 2) ? "EI TIETOA" : "Matti";
  // 62: a record cut short; 203: the index lacks the student's block.
  Expect([&] { FindUser(p, name); }, {62, 203});
  int32_t student = 1 + (data[1] >> 4);
  // A block missing at a block boundary is added; one cut short is damage.
  bool blockMissing = static_cast<int64_t>(student) * kKeyIndexBlock > static_cast<int64_t>(index.size() / 2);
  bool damaged = blockMissing && index.size() % (kKeyIndexBlock * 2) != 0;
  try {
    LoadKeyIndex(p, student);
    if (damaged) std::abort();
  } catch (const DosError& error) {
    if (!damaged || error.number() != 203) std::abort();
  }
  if (p.user.keyIndex[kFormatKeyCode].p != kFormatMark) std::abort();
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) (void)KeyDifficulty(p.user.keyIndex, code);

  p.user.name = name;
  RecordKeyPress(p, "a", 2);
  Expect(
      [&] {
        LokiUpdate(p, "kurssilla", " 3");
        SaveKeyStatistics(p);
      },
      {62, 203});

  // The register begins a file past its size limit: refused as such.
  std::filesystem::resize_file("users.ORV", kRegisterSizeLimit + 1);
  try {
    FindUser(p, name);
    std::abort();
  } catch (const DosError& error) {
    if (error.number() != err::kFileInvalid) std::abort();
  }
  return 0;
}
