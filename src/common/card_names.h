#pragma once
// The names of ranks and cards in the files and dialogs of every game. A
// rank is 2..14 (two .. ace); a suit 1..4, lettered s, c, d, h. The stud
// games and three-card poker code a card as 10 x rank + suit, and a joker
// as 150..154.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ps {

inline constexpr std::string_view kRankLetters = "23456789TJQKA";  // ranks 2..14
inline constexpr std::string_view kSuitLetters = "scdh";           // suits 1..4

// The letter of a rank 2..14; '-' for any other number.
constexpr char cardRankLetter(int rank) {
  return rank >= 2 && rank <= 14 ? kRankLetters[static_cast<std::size_t>(rank - 2)] : '-';
}
// The letter of a suit 1..4.
constexpr char suitLetter(int suit) { return kSuitLetters[static_cast<std::size_t>(suit - 1)]; }

// The text of a rank in the dialogs' lists and messages: "2" .. "10", "J",
// "Q", "K", "A" for 2..14.
inline constexpr std::array<std::string_view, 13> kRankTexts{"2", "3",  "4", "5", "6", "7", "8",
                                                             "9", "10", "J", "Q", "K", "A"};
// The text of a rank 2..14; empty for any other number.
constexpr std::string_view rankText(int rank) {
  return rank >= 2 && rank <= 14 ? kRankTexts[static_cast<std::size_t>(rank - 2)] : std::string_view{};
}
// Whether a list of texts holds the rank texts of 2..14 from `first` on
// (for the lists that hold more than the ranks).
template <typename List>
constexpr bool holdsRankTexts(const List& list, std::size_t first) {
  for (std::size_t i = 0; i < kRankTexts.size(); ++i)
    if (std::string_view(list[first + i]) != kRankTexts[i]) return false;
  return true;
}

// The two-character name of a card code ("2s" .. "Ah", "jo" for jokers; "  " otherwise).
std::string cardName(int cardCode);

}  // namespace ps
