/*
 * Classifies a dealt joker-game hand into an exchange-statistics row and a class-file code,
 * derives a situation's kb, decides by a uniform draw whether its line is sampled, and formats
 * that line. jokerHandClass splits first on a joker in R[0], then on value bands of 100, passing
 * no-pair and pair hands to helpers that read the descending ranks and the suit class.
 */
#include "joker_solver/joker_class_lines.h"

#include "common/record.h"
#include "joker_solver/joker_settings.h"
#include "stud_eval/cards.h"
#include "stud_shared/pass_results.h"

namespace ps {

namespace {

JokerHandClass noPairClass(const JokerDealtHand& h, const int* R) {
  auto d = [&](int i, int j) { return R[i - 1] - R[j - 1]; };
  if (h.suitClass == 2) {
    // Without a pair the drawing order is the sorted order: the off-suit
    // card's position is its place among R1..R5.
    const int off = h.offPosition;
    // The four suited cards must span at most 4 ranks or make an ace-low draw: A,8,5,4,3 with the
    // 8 off-suit at position 2 gives 140.
    if ((d(1, 4) <= 4 && off == 5) || (d(2, 5) <= 4 && off == 1) || (R[0] == 14 && R[2] <= 5 && off == 2))
      return {FourStraightFlushNoPair, 140};
    return {FourFlushNoPair, 130};
  }
  // Four in a row with room at both ends: 9,8,7,6,2 gives 120, while A,K,Q,J,3 is blocked above
  // and falls through to 110.
  if ((d(1, 4) == 3 && R[0] < 14) || d(2, 5) == 3) return {TwoWayStraightNoPair, 120};
  // Only with a sixth card offered, a double-gapped shape such as 9,7,6,5,3 (gap 6 overall, 2
  // inside) also counts as two-way.
  if (h.sixthCardOffered && ((d(1, 5) == 6 && d(2, 4) == 2) || (R[0] == 14 && R[1] == 7 && R[2] == 5 && R[4] == 3)))
    return {TwoWayStraightNoPair, 120};
  if (d(1, 4) <= 4 || d(2, 5) == 4 || (R[0] == 14 && R[2] <= 5)) return {OneWayStraightNoPair, 110};
  return {OtherNoPair, 100};
}

JokerHandClass pairClass(const JokerDealtHand& h, const int* R) {
  const int d15 = R[0] - R[4];
  const bool wheel = (R[0] == 14 && R[1] <= 5) || (R[1] == 14 && R[2] <= 5);
  if (h.suitClass == 2) {
    if (d15 <= 4 || wheel) return {FourStraightFlushWithPair, 250};
    return {FourFlushWithPair, 230};
  }
  if (d15 == 3 && R[0] < 14) return {TwoWayStraightWithPair, 220};
  if (d15 <= 4 || wheel) return {OneWayStraightWithPair, 210};
  // With open rank 10, a value of 209.5 is a low pair; 210.3 truncates to 210 and gives 260; 211.4
  // gives 240.
  if (h.value < 200 + h.openRank) return {LowPair, 200};
  // A pair equal to the open card counts with the higher pairs but has a
  // file of its own.
  return {HighOrEqualPair, static_cast<int>(h.value) > 200 + h.openRank ? 240 : 260};
}

}  // namespace

JokerHandClass jokerHandClass(const JokerDealtHand& h) {
  const int* R = h.sorted;
  const double V = h.value;
  if (R[0] == 15) {
    int p = 0;  // equal neighbours of the sorted ranks, the jokers' among them
    // Two jokers side by side add one, so a lone joker pair also gives p 1; the R[1] < 15 test
    // keeps it out of 630.
    for (int i = 0; i < 4; ++i) p += R[i] == R[i + 1];
    if (p == 0 && V < 300) {
      if (h.suitClass == 2) return {JokerThreeFlushShape, 620};
      if (R[1] - R[3] <= 4 || R[2] - R[4] <= 4 || (R[1] == 14 && R[3] <= 5)) return {JokerThreeStraightShape, 610};
      return {JokerHighCardShape, 600};
    }
    if (p == 1 && R[1] < 15) return {JokerPairShape, 630};
    return {JokerOtherShape, R[1] == 15 && V < 500 ? 650 : 640};
  }
  if (V < 200) return noPairClass(h, R);
  switch (static_cast<int>(V / 100)) {
    case 2:
      return pairClass(h, R);
    case 3:
      return {TwoPairsShape, 300};
    case 4:
      return {TripsShape, 400};
    case 5:
      return {StraightShape, 500};
    case 6:
      return {FlushShape, 500};
    case 7:
      return {FullHouseShape, 500};
    case 8:
      return {QuadsShape, 500};
    default:
      return {StraightFlushOrBetterShape, 500};
  }
}

int jokerClassLineKb(const JokerSettings& o, int openRank, int seenOpenRank, int jokersOut, int openCardMayBeJoker) {
  // Without an open card, kb is jokersOut times plusHighCard; a joker as the open card gives just
  // seenOpenRank.
  if (openRank == 0) return jokersOut * o.rules.plusHighCard;
  if (openRank == 15) return seenOpenRank;
  // Open rank 9, two nines seen, one joker out and openCardMayBeJoker 1 give kb 4.
  if (o.rules.plusHighCard == 1) return seenOpenRank + jokersOut + openCardMayBeJoker;
  if (openCardMayBeJoker <= 0) return seenOpenRank;
  if (o.jokerHasSuitAndRank == 1) return seenOpenRank + jokersOut;
  return seenOpenRank + openCardMayBeJoker;
}

bool jokerClassLineSampled(int suitClass, double value, double u) {
  if (suitClass == 1) return true;
  // With u = 0.05, a pairless hand is skipped (above 0.02) but a hand valued 200 or more is kept.
  return u <= (value < 200 ? 0.02 : 0.1);
}

void appendJokerClassLine(std::string& out, const JokerClassLine& l) {
  // Which positions (1..5) stay in the hand.
  bool kept[6] = {false, true, true, true, true, true};
  switch (l.kind) {
    case 1:
      kept[l.first] = false;
      break;
    case 2:
      kept[l.first] = kept[l.second] = false;
      break;
    case 3:
      for (int i = 1; i <= 5; ++i) kept[i] = i == l.first || i == l.second;
      break;
    case 4:
      for (int i = 1; i <= 5; ++i) kept[i] = i == l.first;
      break;
    case 5:
      for (int i = 1; i <= 5; ++i) kept[i] = false;
      break;
    default:
      break;  // the sixth card keeps all five
  }
  for (int i = 1; i <= 5; ++i)
    if (kept[i]) out += formatA(cardName(l.hand[i - 1]), 3);
  if (l.kind == 6) {
    out += "   ";
  } else {
    out += " (";
    for (int i = 1; i <= 5; ++i)
      if (!kept[i]) out += formatA(cardName(l.hand[i - 1]), 3);
    out += ')';
  }
  if (l.openCard) {
    out += " |";
    out += formatA(cardName(l.openCardCode), 3);
    out += formatI(l.kb, 3);
  }
  out += formatF(100 * l.playValue, 8, 2);
  out += formatF(100 * l.standValue, 8, 2);
  out += "   jo=";
  out += cardName(10 * l.jokerRank + 1);
}

void appendRemainingRanks(std::string& out, const int* dealerDeck) {
  out += "   ";
  for (int rank = 2; rank <= 15; ++rank) out += formatI(dealerDeck[rank], 2);
}

}  // namespace ps
