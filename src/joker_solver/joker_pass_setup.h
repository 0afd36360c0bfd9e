#pragma once
// What every pass of the joker solver (one number of boxes) fixes before
// its enumeration: the options as the pass leaves them, the game constants
// the joker game does not take from its dialog, the binomial table and the
// constant shares of the purchase model.
#include <array>
#include <cstddef>

#include "joker_solver/joker_count_memo.h"
#include "joker_solver/joker_settings.h"
#include "stud_eval/buy_game_shares.h"
#include "stud_eval/hand_tables.h"

namespace ps {

// The kinds of play after the deal as the exchange search numbers them:
// k = 1..5, that many cards exchanged, and 6, a sixth card bought
// (StudKind k + 1).
inline constexpr int kJokerKindsOfPlay = 6;
inline constexpr int studKindOf(int k) { return k + 1; }
// The cards a kind draws.
inline constexpr int cardsDrawn(int k) { return k <= 5 ? k : 1; }

// The joker game has no wrap-around straight, no deuces above every pair,
// no ace-king rule of its own (ties between two ace-kings are decided by
// the next cards) and pays a win over a dealer who qualified below a pair
// like any win: none of these is a setting here.
struct JokerPassSetup {
  JokerSettings options;  // the settings with this pass's resets
  int boxes = 1;
  int kickerWeight = 1;   // 0 with the simplified algorithm: ties are split
  int playerCards = 5;
  int additionalCards = 0;
  int deckSize = 52;      // natural cards, the jokers not counted
  BinomialTable binomial;  // rows up to every card of the deck, jokers included
  StudSetupTables setupTables;  // category-rank index, straight weights
  // The purchase model's shares by the dealer's open card 0, 2..14 and 15
  // (the joker, valued like an ace).
  BuyGameShares buy;
  // The kinds of play offered, by k (element 0 unused). The sixth card is
  // never offered with two or more jokers in the deck (the dialog does not
  // allow it: six cards with several jokers have no value).
  std::array<bool, kJokerKindsOfPlay + 1> offered{};
  bool anyKindOffered() const;
  // The memory of the dealer's count memo the pass's threads share, when
  // the dealer is counted anew for the kinds of play (the figures do not
  // depend on it).
  std::size_t countMemoBytes = kJokerCountMemoBudgetBytes;

  void build(const JokerSettings& settings, int boxCount);
};

}  // namespace ps
