#pragma once
// What the kinds of play (the exchanges and the sixth card) read of one
// situation: the dealt hand as the enumeration laid it out, the dealer's open
// cards, the cards the player has not seen and the card pools of standing
// play. The situation walker fills it once per situation, after standing has
// been valued; tests build one by hand.
#include <array>

#include "stud_eval/dealer_outcomes.h"

namespace ps {

struct ExchangeSituation {
  // The dealt hand. Positions 1..5; with four player cards position 5 holds
  // no card (rank -10 in dealtRanks, code 0 in dealtCards).
  int playerCards = 5;
  std::array<int, 7> dealtRanks{};   // 1..5 non-increasing, 6 = the dealer's first open rank
  std::array<int, 6> pairedFirst{};  // 1..5: the paired ranks first, then the single ones
  std::array<int, 6> dealtCards{};   // 1..5: CardCodes (10 x rank + suit) in pairedFirst order
  int pairCount = 0;                 // equal neighbours among dealtRanks
  int pairedCardCount = 0;           // cards whose rank occurs more than once
  double dealtHandValue = 0;         // HandValue of the dealt hand
  int suitPattern = 1;               // 1 mixed suits, 2 four of one suit, 3 a flush
  int offSuitPosition = -1;          // with exactly four of one suit in five cards: the odd card
  double standValue = 0;             // the value of standing play (the best Bet, or the fold)

  // The dealer's open cards.
  int openDealerCards = 1;
  int b1 = 0, b2 = 0;                // the first two open ranks, non-increasing; 0 = not open
  int equalOpenRanks = 0;            // two open cards of one rank
  double dealerOpenValue = 0;        // integral code of the open cards (a pair 200 + rank, ...)
  double openDealerHandValue = 0;    // five open cards: their HandValue with the flush

  // The cards the player has not seen, and the pools of the dealer's hidden cards.
  RankCounts unseenRanks{};
  CardCounts unseenSuits{};
  int unseenTotal = 0;
  double dealerSuitUnseen = 0;       // unseen cards of the open cards' suit
  int poolA = 0;                     // cards outside the open ranks really left
  int poolB = 0;                     // the same as far as the player knows
  int openRankSeen1 = 0, openRankSeen2 = 0;
};

}  // namespace ps
