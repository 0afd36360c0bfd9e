#pragma once
// Card-level references of the hold'em tests: cards by name, the deck left
// after the cards dealt, and the player's result against every dealer hand
// (after a complete board, or after a flop with every turn and river card),
// counted card by card with the plain evaluator of reference.h.
#include <array>
#include <string>
#include <vector>

#include "holdem/holdem_main_enumeration.h"
#include "holdem/holdem_settings.h"
#include "reference.h"

namespace hetest {

inline Card ref(ps::HoldemCard c) { return {c.rank, c.suit + 1}; }

// A card from its name: rank letter and suit letter ("Ts", "9h").
inline ps::HoldemCard card(const char* name) {
  const std::string ranks = "23456789TJQKA", suits = "scdh";
  return {2 + static_cast<int>(ranks.find(name[0])), static_cast<int>(suits.find(name[1]))};
}

// A deck of four suits of the ranks `lowest` .. A, less the cards dealt.
inline ps::DeckLeft deckLeft(int lowest, const std::vector<ps::HoldemCard>& dealt) {
  ps::DeckLeft d;
  for (int r = lowest; r <= 14; ++r) d.count[r] = 4, d.free[r] = 0xF;
  for (ps::HoldemCard c : dealt) {
    --d.count[c.rank];
    d.free[c.rank] = static_cast<ps::SuitMask>(d.free[c.rank] & ~(1u << c.suit));
  }
  return d;
}

inline std::vector<Card> cardsLeft(const ps::DeckLeft& d) {
  std::vector<Card> cards;
  for (int r = 2; r <= 14; ++r)
    for (int s = 0; s < 4; ++s)
      if (d.free[r] >> s & 1) cards.push_back({r, s + 1});
  return cards;
}

inline const ps::HoldemPayoff& casinoPayoff() {
  static const ps::HoldemPayoff p(ps::DefaultHoldemSettings().payoff);
  return p;
}

// The player's result against every dealer hand of `left`, card by card.
inline ps::ValueSums referenceShowdown(const std::vector<Card>& left, Card h1, Card h2, const std::array<Card, 5>& board,
                                double stake, const ps::HoldemPayoff& payoff = casinoPayoff()) {
  const double weight = 1;
  const double P = sevenCardValue({h1, h2, board[0], board[1], board[2], board[3], board[4]});
  ps::ValueSums v;
  for (std::size_t i = 0; i < left.size(); ++i)
    for (std::size_t j = i + 1; j < left.size(); ++j) {
      const double D = sevenCardValue({left[i], left[j], board[0], board[1], board[2], board[3], board[4]});
      const double p = payoff(static_cast<int>(P / 100), ps::DealerLevel(D), ps::OutcomeOf(P, D), stake);
      v.weight += weight;
      v.value += weight * p;
      v.moment += weight * p * p;
    }
  return v;
}

// The player's result after the flop (ranks sorted) over every turn card,
// river card and dealer hand of `rest`, each unordered turn and river pair
// once.
inline ps::ValueSums referenceFlopShowdown(const std::vector<Card>& rest, Card h1, Card h2,
                                           const std::array<ps::HoldemCard, 3>& flop, double stake,
                                           const ps::HoldemPayoff& payoff = casinoPayoff()) {
  ps::ValueSums sums;
  for (std::size_t i = 0; i < rest.size(); ++i)
    for (std::size_t j = i + 1; j < rest.size(); ++j) {
      std::vector<Card> dealerCards;
      for (std::size_t k = 0; k < rest.size(); ++k)
        if (k != i && k != j) dealerCards.push_back(rest[k]);
      sums.add(referenceShowdown(dealerCards, h1, h2, {ref(flop[0]), ref(flop[1]), ref(flop[2]), rest[i], rest[j]},
                                 stake, payoff));
    }
  return sums;
}

}  // namespace hetest
