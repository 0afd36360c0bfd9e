#pragma once
// The labels that the strategy files and the per-class files of the two
// stud games print for rank codes, pairs of ranks, minimal hands and cards.
// Filled when a computation starts; a table cell that holds a code is
// printed as the label stored here for it.
#include <array>
#include <string>
#include <string_view>

#include "common/card_names.h"

namespace ps {

// The joker game's rank letters by rank code: "-" for 0 and 1, "2" .. "9",
// "T", "J", "Q", "K", "A" for 2..14 (as in the stud game), "j" for the
// joker (15).
inline constexpr std::string_view kJokerRankLetters = "--23456789TJQKAj";
static_assert(kJokerRankLetters.substr(2, 13) == kRankLetters);

class HandLabelTables {
 public:
  enum class Game { Stud, Joker };

  // Every cell a computation start sets, for the game's hand codes.
  void build(Game game);
  // When the dealer's minimum game for standing is a pair above twos, the
  // minimal-hand codes 1..5 count the high cards that could still pair:
  // "x1" .. "x5".
  void markHighCardCounts();

  // The five-character name of a minimal-hand code 0..999 ("AK9", "10-10",
  // " -"); a code the game never names is empty.
  const std::string& handCode(int code) const { return handCode_.at(code); }
  // "2-2" .. "T-A" .. "A-A" for rank codes 2 <= low <= high <= 14, else " - ".
  const std::string& rankPair(int low, int high) const { return rankPair_.at(low).at(high); }
  // The two-character name of a card code 10 x rank + suit ("2s" .. "Ah"),
  // "jo" for the joker codes 150..154 of the joker game, two blanks for 0.
  const std::string& cardName(int code) const { return cardName_.at(code); }

 private:
  std::array<std::string, 1000> handCode_{};
  std::array<std::array<std::string, 15>, 15> rankPair_{};
  std::array<std::string, 155> cardName_{};
};

}  // namespace ps
