/*
 * Builds the ExchangeSituation the pruning and value tests feed to the solver, from five player
 * cards and one open dealer card, each coded as 10·rank + suit. The player's cards are ordered
 * paired ones first, then single ones, each group highest code first. From that order come the
 * dealt cards and ranks, the pair counts, the suit pattern and the hand value. The unseen-card
 * counts and dealer pools assume one deck with six cards seen.
 */
#pragma once
// A dealt hand against one open dealer card, one deck and one box, laid out
// as the situation walker lays it out for the kinds of play: the paired
// cards first, then the single ones, highest first.
#include <algorithm>
#include <vector>

#include "stud_eval/hand_tables.h"
#include "stud_solver/exchange/exchange_situation.h"

namespace studtest {

// Ranks 2 to 14 and suits 1 to 4 share one int; rank is c / 10 and suit is c % 10, so card(14, 1)
// is 141.
inline int card(int rank, int suit) { return 10 * rank + suit; }

inline ps::ExchangeSituation situationOf(const int (&player)[5], int open, const ps::HandTableSettings& hands) {
  using namespace ps;
  ExchangeSituation s;
  const int b1 = open / 10, openSuit = open % 10;
  int own[15] = {};
  std::vector<int> cards(player, player + 5);
  for (int c : cards) ++own[c / 10];
  // Within a group the higher code comes first: for 9-9-9-K-4 the three nines come before the king
  // and then the four.
  std::sort(cards.begin(), cards.end(), [&](int x, int y) {
    const bool px = own[x / 10] > 1, py = own[y / 10] > 1;
    return px != py ? px : x > y;
  });
  int ranks[5], perSuit[5] = {};
  for (int i = 0; i < 5; ++i) {
    s.dealtCards[i + 1] = cards[i];
    s.pairedFirst[i + 1] = cards[i] / 10;
    ranks[i] = cards[i] / 10;
    ++perSuit[cards[i] % 10];
  }
  std::vector<int> sorted(ranks, ranks + 5);
  std::sort(sorted.begin(), sorted.end(), std::greater<int>());
  // The ranks are re-sorted highest first whatever the card order, and slot 6 carries the dealer's
  // open rank.
  for (int i = 0; i < 5; ++i) s.dealtRanks[i + 1] = sorted[i];
  s.dealtRanks[6] = b1;
  // Adjacent equal ranks in the sorted list are counted: a pair gives 1, while two pair and three
  // of a kind both give 2.
  for (int i = 2; i <= 5; ++i) s.pairCount += s.dealtRanks[i] == s.dealtRanks[i - 1] ? 1 : 0;
  // Only ranks held more than once add their cards: two pair gives 4 and three of a kind gives 3.
  for (int r = 2; r <= 14; ++r) s.pairedCardCount += own[r] > 1 ? own[r] : 0;
  const int top = static_cast<int>(std::max_element(perSuit + 1, perSuit + 5) - perSuit);
  // Five cards of the commonest suit give pattern 3, four give 2, and anything less gives 1;
  // max_element keeps the first suit on a tie.
  s.suitPattern = perSuit[top] == 5 ? 3 : perSuit[top] == 4 ? 2 : 1;
  if (s.suitPattern == 2)
    for (int i = 1; i <= 5; ++i)
      if (s.dealtCards[i] % 10 != top) s.offSuitPosition = i;
  s.dealtHandValue = fiveCardHandValue(hands, s.suitPattern == 3 ? 1 : 0, ranks, b1);
  s.openDealerCards = 1;
  s.b1 = b1;
  for (int r = 2; r <= 14; ++r) {
    // Each rank starts from four copies, less the player's copies and the open card.
    s.unseenRanks[r] = 4 - own[r] - (r == b1 ? 1 : 0);
    for (int su = 1; su <= 4; ++su) s.unseenSuits[cardCountIndex(r, su)] = 1;
  }
  for (int c : cards) s.unseenSuits[cardCountIndex(c / 10, c % 10)] = 0;
  s.unseenSuits[cardCountIndex(b1, openSuit)] = 0;
  s.unseenTotal = 46;
  // 12 is the dealer's suit less his open card, less the player's cards of that suit.
  s.dealerSuitUnseen = 12 - perSuit[openSuit];
  s.openRankSeen1 = own[b1];
  // For a king up with no king in hand, three kings are unseen and both pools are 43.
  s.poolA = s.poolB = 46 - s.unseenRanks[b1];
  return s;
}

}  // namespace studtest
