/*
 * Builds the text lines of the solver's output files with Record fields. FormatExchangeLine writes
 * a hand's cards as kept cards, then exchanged cards in parentheses, then the up card and two
 * values in percent. FormatRemainingRanksLine writes the unseen count of each rank.
 * MinimalCombinationLines turns the per-slot lowest playable values into a header and one line per
 * up-card slot, using slotLetters for the three rank letters.
 */
#include "threecard/threecard_files.h"

#include "common/card_names.h"
#include "common/record.h"
#include "threecard/threecard_values.h"

namespace ps {

namespace {

// The three letters of a high-card slot, or "--" when the slot holds none
// (nothing playable, or only a pair or better was worth playing).
std::string slotLetters(double value) {
  // Only values from 100 up to below 200 are high-card values; a pair or better, or a slot with
  // nothing playable, prints "--".
  if (value < 100.0 || value >= 200.0) return formatA("--", 3);
  const HighCardRanks r = RanksOfHighCardValue(value);
  Record line;
  for (int rank : {r.h, r.m, r.l}) line.A(std::string(1, cardRankLetter(rank)), 2);
  return line.str();
}

}  // namespace

std::string FormatExchangeLine(const std::array<int, 3>& cards, int kind, int choice, int upCard,
                               double bestValue, double standValue) {
  Record line;
  auto card = [&](int i) { line.A(cardName(cards[i]), 3); };
  // Kind 1 writes the two kept cards first and the exchanged one in parentheses; for example,
  // choice 2 gives cards 0 and 2, then " (" and card 1.
  if (kind == 1) {
    for (int i = 0; i < 3; ++i)
      if (i != choice - 1) card(i);
    line.A(" (", 2);
    card(choice - 1);
  } else if (kind == 2) {
    card(choice - 1);
    line.A(" (", 2);
    for (int i = 0; i < 3; ++i)
      if (i != choice - 1) card(i);
  } else {
    // Kind 3 exchanges all three cards, so the parentheses hold the whole hand.
    line.A(" (", 2);
    for (int i = 0; i < 3; ++i) card(i);
  }
  line.A(")", 1);
  if (upCard != 0) line.A("|", 2).A(cardName(upCard), 3);
  // Values are fractions of the ante, shown as percent.
  line.F(bestValue * 100.0, 8, 2).F(standValue * 100.0, 8, 2);
  return line.str();
}

std::string FormatRemainingRanksLine(const std::array<int, 15>& unseen) {
  Record line;
  line.A("", 3);
  // Only ranks 2..14 are written; entries 0 and 1 of the array are ignored.
  for (int r = 2; r <= 14; ++r) line.I(unseen[r], 2);
  return line.str();
}

std::vector<std::string> MinimalCombinationLines(const std::array<double, 13>& minimalPlayable,
                                                 int openDealerCards, int qualifierTop) {
  std::vector<std::string> lines;
  lines.push_back(FreeLine() << "  Minimal Combination");
  if (openDealerCards == 0) {
    lines.push_back(slotLetters(minimalPlayable[0]));
    return lines;
  }
  // Up cards below the qualifier's top rank share slot 0. With qualifierTop 12, this line covers
  // up cards 2..J, then Q, K and A use slots 1, 2 and 3.
  lines.push_back(Record()
                      .A("B=2..", 5)
                      .A(std::string(1, cardRankLetter(qualifierTop - 1)), 2)
                      .A("  ", 2)
                      .A(slotLetters(minimalPlayable[0]))
                      .str());
  for (int up = qualifierTop; up <= 14; ++up) {
    const int slot = up - qualifierTop + 1;
    lines.push_back(Record()
                        .A("B=", 5)
                        .A(std::string(1, cardRankLetter(up)), 2)
                        .A("  ", 2)
                        .A(slotLetters(slot <= 12 ? minimalPlayable[slot] : 999.0))
                        .str());
  }
  return lines;
}

}  // namespace ps
