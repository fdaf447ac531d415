/*
 * Checks which characters the games drill, chosen from a user's key statistics, the studied keys
 * or the key file in use. The tests fill the figures of a fresh TestProgram, call one selection
 * function and compare the whole string, so order counts as much as content. Ranking comes first,
 * then the sets built on it with their fallbacks, and last the full alphabets.
 */
#include "games/core/game_characters.h"

#include <gtest/gtest.h>

#include "platform/cp437_literal.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::TestProgram;

// Figures that give a key pressed 120 times and weighed over 100 presses a
// difficulty of twice its weighed misses (the expected miss rate at 120
// presses is 5 %).
struct Pressed {
  char key;
  int16_t misses;
  int16_t presses = 120;
};

void Give(Program& p, std::initializer_list<Pressed> keys) {
  // The cast keeps the index from going negative for codes above 127 where char is signed.
  for (const Pressed& k : keys) p.user.keyIndex[static_cast<unsigned char>(k.key)] = {k.presses, k.misses, 100};
}

TEST(HardestCharacters, RanksPressedKeys) {
  struct Case {
    const char* name;
    // The list only refers to an array that lives as long as cases does; a Case copied out of the
    // test would not keep it alive.
    std::initializer_list<Pressed> keys;
    int count;
    bool lettersOnly;
    const char* expected;
  } cases[] = {
      {"hardest first", {{'a', 5}, {'s', 10}, {'d', 1}}, 10, true, "sad"},
      {"at most count", {{'a', 5}, {'s', 10}, {'d', 1}}, 2, true, "sa"},
      {"a key never missed still counts", {{'a', 0}}, 10, true, "a"},
      {"letters only skips digits and punctuation", {{'1', 30}, {';', 20}, {'k', 1}}, 10, true, "k"},
      {"all characters keeps them", {{'1', 30}, {';', 20}, {'k', 1}}, 12, false, "1;k"},
      {"a capital is no small letter", {{'K', 30}, {'k', 1}}, 10, true, "k"},
      {"fewer than 20 presses ends the list", {{'q', 50, 19}, {'w', 1}}, 10, true, "w"},
      {"20 presses are enough", {{'q', 50, 20}, {'w', 1}}, 10, true, "qw"},
      {"no statistics", {}, 10, true, ""},
      // The exchange sort over ascending codes: b and d keep their order,
      // c and a swap theirs.
      {"equal difficulties", {{'a', 5}, {'b', 10}, {'c', 5}, {'d', 10}}, 10, true, "bdca"},
      {"equal from the start", {{'x', 5}, {'y', 5}, {'z', 5}}, 10, true, "xyz"},
  };
  // With 5, 10 and 1 misses the difficulties are 10, 20 and 2, hence "sad". For the equal ones,
  // abcd becomes bacd when a and b swap, then bdca when a and d swap; a stable sort would give
  // bdac instead.
  for (const Case& c : cases) {
    TestProgram t;
    Give(t.program, c.keys);
    EXPECT_EQ(HardestCharacters(t.program, c.count, c.lettersOnly), c.expected) << c.name;
  }
}

TEST(HardestCharacters, KeysWithoutFiguresAndOutsideTheRangeNeverAppear) {
  TestProgram t;
  Give(t.program, {{'a', 5}, {'b', 3}});
  // This must follow Give, which writes the whole entry. With its 5 misses 'a' would otherwise
  // come before 'b'.
  t.program.user.keyIndex['a'].p = kResetMark;  // pressed, but its figures were reset
  // Code 32 has by far the most misses and would lead the list if the space were in range, even
  // with all characters allowed.
  t.program.user.keyIndex[32] = {120, 90, 100};
  EXPECT_EQ(HardestCharacters(t.program, 12, false), "b");
}

TEST(GameCharacters, SetsAndTheirFallbacks) {
  struct Case {
    const char* name;
    std::initializer_list<Pressed> keys;
    std::string studied;
    std::string (*set)(const Program&);
    std::string expected;
  } cases[] = {
      {"studied", {}, "asdfg", StudiedGameCharacters, "asdfg"},
      {"four studied are enough", {}, "ghei", StudiedGameCharacters, "ghei"},
      {"three studied are not", {}, "asd", StudiedGameCharacters, "asdfjkl"},
      {"no statistics", {}, "", HardestGameCharacters, "asdfjkl"},
      {"two hard letters filled up to 7", {{'q', 5}, {'w', 9}}, "", HardestGameCharacters, "wqasdfj"},
      {"a hard digit is left out", {{'5', 9}, {'w', 3}}, "", HardestGameCharacters, "wasdfjk"},
      {"reaction: nothing studied", {}, "", ReactionStudiedCharacters, "asdfjklö"_cp},
      {"reaction: any studied key counts", {}, "as", ReactionStudiedCharacters, "as"},
      {"reaction: a hard digit counts", {{'5', 9}, {'w', 3}}, "", ReactionHardestCharacters, "5wasdfj"},
      {"word fall: four keys", {{'q', 5}, {'w', 9}, {'e', 1}, {'r', 2}, {'t', 3}}, "", WordFallKeys, "wqtr"},
      {"word fall: one key filled up", {{'x', 5}}, "", WordFallKeys, "xasd"},
  };
  // Fewer than four studied keys are replaced as a whole, but a short list of hard keys is filled
  // up: "wq" takes a, s, d, f and j to reach seven. Word fall stops at four, so e with its single
  // miss is dropped, and x alone gains a, s and d.
  for (const Case& c : cases) {
    TestProgram t;
    Give(t.program, c.keys);
    t.program.user.profile.kirjaimet = c.studied;
    EXPECT_EQ(c.set(t.program), c.expected) << c.name;
  }
}

TEST(GameCharacters, FinnishLettersJoinForTheFinnishKeyFile) {
  TestProgram t;
  EXPECT_EQ(AllGameCharacters(t.program), "qwertyuiopasdfghjklzxcvbnm");
  EXPECT_EQ(ReactionAlphabet(t.program), "abcdefghijklmnopqrstuvwxyz");
  t.program.settings.keyFile = "coursen.key";
  EXPECT_EQ(AllGameCharacters(t.program), "qwertyuiopasdfghjklzxcvbnmåäö"_cp);
  EXPECT_EQ(ReactionAlphabet(t.program), "abcdefghijklmnopqrstuvwxyzåäö"_cp);
  // The name must match to its end, so a longer one that merely begins with it adds no Finnish
  // letters.
  t.program.settings.keyFile = "COURSEN.KEY.BAK";
  EXPECT_EQ(AllGameCharacters(t.program), "qwertyuiopasdfghjklzxcvbnm");
}

}  // namespace
}  // namespace tiklari
