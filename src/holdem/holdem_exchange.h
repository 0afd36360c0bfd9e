#pragma once
// The exchange of hole cards after the flop: the player may throw away one
// hole card or both for new cards from the deck, at a price, and then fold
// (unless the exchange is made "втемную") or play the flop action on to the
// showdown. It is offered for a flop action after which the player decides
// nothing more, and taken only when it is worth strictly more than standing.
//
// A candidate is valued over the ranks of its new cards with their exact
// weights (card combinations). Each rank, or pair of ranks, gets one random
// suit assignment, except that the new cards of the exchange suit (the suit
// the player may make a flush in) are taken apart, with their exact weights,
// so that the player's flush chances after the exchange weigh exactly. Each
// replacement is valued by the showdown tally of the flop (every turn, river
// and dealer hand). A candidate draws from a stream of its own, keyed by the
// situation and the candidate, so offering or pricing an exchange moves no
// other draw.
#include <array>
#include <cstdint>
#include <string>

#include "holdem/holdem_main_enumeration.h"

namespace ps {

// The exchanges tried, in this order: an earlier one wins a tie.
enum ExchangeCandidate : int { ReplaceFirst = 1, ReplaceSecond = 2, ReplaceBoth = 3 };
constexpr int kExchangeCandidates = 3;

// The number of hole cards a candidate replaces: its `exchangeSize`, 1 or 2.
constexpr int ExchangeSize(int candidate) { return candidate == ReplaceBoth ? 2 : 1; }

// Whether `candidate` is valued for the hole cards h1 (the lower rank), h2
// and the flop (sorted by rank): its size is offered; with "оптимизация
// обменов" only on a monotone or paired flop; a hole card that pairs the
// board is never thrown away; a pocket pair not below the flop never
// exchanges; with four cards of one suit among the five, neither both cards
// nor a card of that suit is thrown away.
bool ExchangeCandidateTried(const HoldemSettings& s, int candidate, HoldemCard h1, HoldemCard h2,
                            const std::array<HoldemCard, 3>& flop);

// The flop actions of one flop situation valued at the showdown (one or
// two): the antes staked by each.
struct ShowdownStakes {
  int count = 0;
  std::array<double, 2> stake{};
};

// A candidate's value for each of those actions, its cost taken off.
struct CandidateValue {
  double weight = 0;                 // card combinations of its new cards; 0: nothing can be dealt
  std::array<double, 2> value{};     // by action: the mean result of the exchange, antes
  std::array<double, 2> moment{};    // by action: its second moment
};

// Values `candidate` in the flop situation of h1, h2 and the flop (sorted),
// `left` holding the cards after the flop. Folding after seeing the new
// cards is worth `fold` (not offered with "втемную"). The thrown-away cards
// stay out of the deck.
CandidateValue ExchangeCandidateValue(const HoldemSettings& s, const RankPatternValues& table,
                                      const HoldemPayoff& payoff, const DeckLeft& left, HoldemCard h1, HoldemCard h2,
                                      const std::array<HoldemCard, 3>& flop, int candidate,
                                      const ShowdownStakes& stakes, double fold, std::uint64_t situationKey);

// A line of "exchange.txt" (37 characters): the dealt hole cards with the
// thrown-away ones in parentheses, a bar, the flop, then the value of the
// best exchange and the value of standing, in percent of the ante.
std::string ExchangeLine(int candidate, HoldemCard h1, HoldemCard h2, const std::array<HoldemCard, 3>& flop,
                         double best, double standing);

}  // namespace ps
