#include "platform/paste_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace tiklari {
namespace {

constexpr int kStart = 0x2F00, kEnd = 0x2F01, kSomeKey = 0x104;

struct Input {
  bool isCode;
  int value;
};

// Feeds the inputs; the keys left to decode as (isCode, value), and the pastes.
struct Fed {
  std::vector<int> keys;
  std::vector<RawKey> pastes;
};

Fed Feed(PasteReader& reader, const std::vector<Input>& inputs) {
  Fed fed;
  for (const Input& in : inputs) {
    std::optional<RawKey> finished;
    if (!reader.Take(in.isCode, in.value, finished)) fed.keys.push_back(in.value);
    if (finished) fed.pastes.push_back(*finished);
  }
  return fed;
}

TEST(PasteReaderTest, ThePasteBetweenTheMarksIsOneKey) {
  PasteReader reader(kStart, kEnd);
  Fed fed = Feed(reader, {{false, 'x'},
                          {true, kStart},
                          {false, 'M'}, {false, 0xE4}, {false, '\r'}, {false, '\n'}, {false, '\t'},
                          {true, kSomeKey}, {false, 27}, {false, 0x4E2D}, {false, '!'},
                          {true, kEnd},
                          {true, kSomeKey}, {false, 'y'}});
  // Keys around the paste stay keys; inside, ä becomes its code page byte,
  // line ends and tabs blanks, and key codes, Esc and what the code page
  // lacks are dropped.
  EXPECT_EQ(fed.keys, (std::vector<int>{'x', kSomeKey, 'y'}));
  EXPECT_EQ(fed.pastes, std::vector<RawKey>{Pasted("M\x84   !")});
  ASSERT_EQ(fed.pastes.size(), 1u);
  EXPECT_TRUE(IsPaste(fed.pastes[0]));
  EXPECT_EQ(PastedText(fed.pastes[0]), "M\x84   !");
}

TEST(PasteReaderTest, AnEmptyPasteGivesNoKey) {
  PasteReader reader(kStart, kEnd);
  Fed fed = Feed(reader, {{true, kStart}, {false, 27}, {true, kEnd}, {false, 'a'}});
  EXPECT_TRUE(fed.pastes.empty());
  EXPECT_EQ(fed.keys, std::vector<int>{'a'});
}

TEST(PasteReaderTest, ALongPasteIsCut) {
  PasteReader reader(kStart, kEnd);
  std::vector<Input> inputs = {{true, kStart}};
  inputs.insert(inputs.end(), kMaxPaste + 10, Input{false, 'a'});
  inputs.push_back({true, kEnd});
  Fed fed = Feed(reader, inputs);
  ASSERT_EQ(fed.pastes.size(), 1u);
  EXPECT_EQ(PastedText(fed.pastes[0]), std::string(kMaxPaste, 'a'));
}

TEST(PasteReaderTest, WithoutMarksEverythingIsKeys) {
  PasteReader reader;
  Fed fed = Feed(reader, {{true, kStart}, {false, 'a'}, {true, kEnd}});
  EXPECT_EQ(fed.keys, (std::vector<int>{kStart, 'a', kEnd}));
}

}  // namespace
}  // namespace tiklari
