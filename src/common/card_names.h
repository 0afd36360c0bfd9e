#pragma once
// The names of ranks and cards in the files and dialogs of every game. A
// rank is 2..14 (two .. ace); a suit 1..4, lettered s, c, d, h. The stud
// games and three-card poker code a card as 10 x rank + suit, and a joker
// as 150..154.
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

// The two-character name of a card code ("2s" .. "Ah", "jo" for jokers; "  " otherwise).
std::string cardName(int cardCode);

}  // namespace ps
