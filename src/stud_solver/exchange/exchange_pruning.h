#pragma once
// "оптимизация обменов": rules of thumb that, per kind of play and dealt
// hand, leave every candidate to be valued, name the one or two worth
// valuing, or rule the kind out. A candidate is (first, second): the
// positions of the dealt hand (pairedFirst order, so a pair sits at 1 and 2)
// that it throws (Exchange1, Exchange2) or keeps (Exchange3, Exchange4);
// Exchange5 and the sixth card have the single candidate (1, 2).
//
// Where the rules read two ways, the reading that values more candidates is
// taken:
//   - Exchange5 is ruled out by a pair, a pair of the open rank or four of a
//     suit only with at most two open cards and an exchange dear against the
//     Bet (all three conditions together);
//   - Exchange3's "no pair" is a hand without two cards of one rank, so a
//     straight or a flush keeps its candidates;
//   - a one-card exchange from four cards of a suit without a pair values
//     the card off the suit and, when the straight rules name another card,
//     that one too;
//   - the rule "Bet at least three times the cost" of a one-card exchange
//     reads the smallest Bet.
#include <array>

#include "stud_solver/exchange/exchange_situation.h"
#include "stud_solver/stud_settings.h"

namespace ps {

struct CandidateSelection {
  enum class Mode { All, None, Listed };
  Mode mode = Mode::All;
  int count = 0;                           // Listed: how many candidates are named
  std::array<std::array<int, 2>, 2> picks{};  // Listed: (first, second); second unused for one-position kinds

  static CandidateSelection all() { return {}; }
  static CandidateSelection none() { return {Mode::None, 0, {}}; }
  void pick(int first, int second = 0);
  // Is the candidate (first, second) of `kind` admitted? One-position kinds
  // (Exchange1, Exchange4) compare `first` only; Exchange5 and the sixth
  // card have no candidate a rule could name.
  bool admits(int kind, int first, int second) const;
};

// The rules for `kind` (Exchange1 .. SixthCard) with pruning on.
CandidateSelection selectCandidates(int kind, const ExchangeSituation& s, const StudSettings& o, int boxes);

// With pruning on, a two-card exchange candidate is valued only when it
// keeps the hand's only pair and, for a hand without a pair whose exchange is
// dear, when its three kept cards can still make a straight or a flush.
bool admitsTwoCardCandidate(int first, int second, const ExchangeSituation& s, const StudSettings& o, int boxes);

// Candidates that exist with four player cards (position 5 holds no card
// and is always among the thrown ones).
bool existsWithFourCards(int kind, int first, int second);

}  // namespace ps
