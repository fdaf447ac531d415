// High-score lists of any content: the reader raises 62 for a list that ends
// too soon and 203 for one past its size limit, and never crashes; whatever
// it reads takes a new score by the game's rule, and a save writes a list
// that reads back whole with the new entry in it.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "games/core/high_scores.h"
#include "platform/dos_error.h"
#include "platform/scripted_machine.h"
#include "scratch_directory.h"
#include "state/program.h"
#include "text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  ScratchDirectory("high_scores");
  if (size < 1) return 0;
  const auto game = static_cast<HighScoreGame>(data[0] % 4);
  const bool network = (data[0] & 4) != 0;
  std::string_view list(reinterpret_cast<const char*>(data) + 1, size - 1);

  ScriptedMachine machine;
  Program p{machine};
  p.startup.networkMode = network;
  const std::string file = HighScoreFile(p, game);
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(list.data(), static_cast<std::streamsize>(list.size()));

  HighScoreTable table;
  try {
    table = LoadHighScores(p, game, "12-24-2026");
  } catch (const DosError& error) {
    if (error.number() != dos::kInputPastEnd && error.number() != err::kFileInvalid) std::abort();
    return 0;
  }
  for (const HighScoreEntry& entry : table)
    if (entry.name.size() > kHighScoreNameLength) std::abort();

  const long score = 1L << 40;  // beats any score a list can hold but the largest
  int place = EnterScore(table, game, score, 5, "12-24-2026");
  if (place == 0) return 0;
  HighScoreEntry entry = table[static_cast<size_t>(place - 1)];
  entry.name = "Fuzz";
  SaveHighScores(p, game, &entry, "12-24-2026");
  HighScoreTable saved = LoadHighScores(p, game, "12-24-2026");
  if (saved[static_cast<size_t>(place - 1)].name != "Fuzz") std::abort();
  if (ReadNumber(saved[static_cast<size_t>(place - 1)].score) != score) std::abort();
  return 0;
}
