#pragma once
// "оптимизация обменов": the rules that cut down the candidates of each
// kind of play before they are valued. They look only at the dealt ranks,
// the dealt value, a four-flush, the Bet against the kind's cost and the
// dealer's open card: once per kind a preselection (every candidate, none,
// or one given candidate), then a rule per candidate.
#include "joker_solver/joker_settings.h"

namespace ps {

// The dealt hand as the rules read it. Positions are 1-based in drawing
// order (jokers, then the cards of pairs or larger groups, then the single
// cards, each part from the highest rank down).
struct JokerPruningHand {
  int R[6] = {};       // R1..R5: the rank codes descending, jokers (15) first
  int rankAt[6] = {};  // the rank code at each position
  double value = 0;    // V
  int offPosition = 0; // o: the off-suit card of four natural cards of one suit, 0 none
  int openRank = 0;    // B: 0 none, 2..14, 15 a joker
  const int* dealerDeck = nullptr;  // cards left for the dealer by rank 2..15
  int bet = 0;
  int boxes = 1;
};

// The preselection of a kind: all its candidates, none, or the one with
// these positions (`second` 0: a single position).
struct JokerCandidateFilter {
  enum Reach { All, None, One } reach = All;
  int first = 0, second = 0;
  bool passes(int kind, int first, int second) const;  // kind: 1..5 exchanged, 6 the sixth card
};

// kind: 1..5 cards exchanged, 6 the sixth card; cost: the kind's cost.
JokerCandidateFilter jokerPreselection(const JokerPruningHand& h, const JokerRules& rules, int kind, double cost);

// The rule of one candidate (positions as the candidate table gives them).
bool jokerCandidateAllowed(const JokerPruningHand& h, int kind, double cost, int first, int second);

}  // namespace ps
