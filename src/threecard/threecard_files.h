#pragma once
// The lines the three-card solver writes: the exchange log "exchange.txt"
// and the summary line and minimal-combination block of "rezult.txt".
#include <array>
#include <string>
#include <vector>

namespace ps {

// Card names and rank letters: common/card_names.h.

// One line of "exchange.txt": the kept cards, the exchanged cards in
// parentheses, " |" and the up card when there is one, then the value of
// the exchange and of standing in percent of the ante. `cards` are the
// player's three card codes in rank order; for kind 1 `choice` is the card
// exchanged, for kind 2 the card kept. `upCard` is 0 without an up card.
std::string FormatExchangeLine(const std::array<int, 3>& cards, int kind, int choice, int upCard,
                               double bestValue, double standValue);
// The unseen cards per rank 2..14 after the other boxes were dealt, written
// after every exchange line when more than one box plays.
std::string FormatRemainingRanksLine(const std::array<int, 15>& unseen);

// The lowest hands worth playing (pass of one box): a header line and one
// line without an up card, or one line for the up cards below the
// qualifier's top rank and one per up card from it to the ace. A slot that
// holds no high card shows "--".
std::vector<std::string> MinimalCombinationLines(const std::array<double, 13>& minimalPlayable,
                                                 int openDealerCards, int qualifierTop);

}  // namespace ps
