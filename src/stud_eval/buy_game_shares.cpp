/*
 * Builds the buy-game shares for one solver pass. chooseSet turns the dealer's way of completing a
 * bought game and his standing qualifier into up to five vector numbers. load copies each chosen
 * row of kBuyGameVectors into elements 2..14 of its share array. Without an open card, element 0
 * then gets fixed or averaged values. The flush-draw shares come from two constants, not from the
 * table, and elements 1 and 15 are never written, so they stay 0.
 */
#include "stud_eval/buy_game_shares.h"

namespace ps {

// Row n - 1 holds vector n, and column r - 2 holds open rank r, so the ace's share of vector 7 is
// kBuyGameVectors[6][12].
const std::array<OpenRankValues, 18> kBuyGameVectors = {{
    {0.12409, 0.141559, 0.159099, 0.176711, 0.170948, 0.169028, 0.169028, 0.170948, 0.176711, 0.159099, 0.141559, 0.12409, 0.148908},
    {0.026727, 0.038259, 0.049838, 0.061465, 0.059544, 0.059544, 0.059544, 0.059544, 0.061465, 0.049838, 0.038259, 0.026727, 0.013364},
    {0.12395, 0.143177, 0.16249, 0.18189, 0.18189, 0.179775, 0.179775, 0.18189, 0.16038, 0.141071, 0.121849, 0.105847, 0.143036},
    {0.029412, 0.042111, 0.054867, 0.06768, 0.065565, 0.065565, 0.065565, 0.065565, 0.067528, 0.054744, 0.042017, 0.04005, 0.020025},
    {0.265625, 0.266219, 0.266816, 0.267416, 0.269663, 0.269663, 0.269663, 0.269663, 0.269058, 0.268456, 0.267857, 0, 1},
    {0.267857, 0.268456, 0.269058, 0.269663, 0.269663, 0.269663, 0.269663, 0.267416, 0.266816, 0.266219, 0.265625, 1, 0},
    {0, 0, 0, 0, 0, 0.00816, 0.028571, 0.069388, 0.140816, 0.254582, 0.424797, 0.667343, 1},
    {0.048109, 0.074319, 0.09661, 0.114958, 0.14521, 0.127059, 0.108908, 0.090756, 0.072605, 0.060381, 0.052224, 0.048109, 0.048109},
    {0.014032, 0.028121, 0.040254, 0.05042, 0.04437, 0.038319, 0.032269, 0.026218, 0.020168, 0.016102, 0.01406, 0.014032, 0.014032},
    {0, 0, 0, 0, 0, 0.00899, 0.034607, 0.076404, 0.154709, 0.269622, 0.466518, 1, 1},
    {0.052941, 0.0818, 0.106357, 0.126583, 0.159894, 0.139907, 0.11992, 0.093272, 0.075336, 0.061903, 0.052941, 0.063079, 0.063079},
    {0.015441, 0.030951, 0.044315, 0.055519, 0.048856, 0.042194, 0.035532, 0.02887, 0.022158, 0.017687, 0.015441, 0.021026, 0.021026},
    {1, 0.6687, 0.425662, 0.2551, 0.140816, 0.069388, 0.028571, 0.00816, 0, 0, 0, 0, 0},
    {0.050113, 0.050215, 0.054343, 0.062521, 0.074622, 0.092773, 0.110924, 0.129076, 0.14521, 0.130825, 0.112482, 0.090204, 0.064145},
    {0.014032, 0.012052, 0.012076, 0.014118, 0.018151, 0.024202, 0.030252, 0.036303, 0.04437, 0.036229, 0.026112, 0.014032, 0},
    {1, 0.6555, 0.405829, 0.2337, 0.121348, 0.053933, 0.017978, 0.00225, 0, 0, 0, 0, 0},
    {0.048529, 0.048638, 0.053179, 0.062181, 0.075505, 0.095492, 0.115479, 0.135466, 0.124083, 0.10833, 0.088235, 0.063079, 0.02403},
    {0.015441, 0.013265, 0.013295, 0.015545, 0.01999, 0.02665, 0.033311, 0.039973, 0.048747, 0.039795, 0.028676, 0.021026, 0},
}};

namespace {

// The vectors of one set: numbers 1..18, 0 where the set loads nothing.
struct BuyGameSet {
  // Each field is a vector number from 1 to 18, or 0 to leave that share array at its zero start.
  int openCardExchanged, insideStraight, openStraight, aceHeld, kingHeld;
};

// sixthCard is tested first, so dealerDiscards matters only without a sixth card, and any value
// other than 1 takes the last set. For example, a sixth card and a qualifier of 104 or less give
// {0, 3, 4, 5, 6}: no exchanged-card vector, and vectors 3 to 6 for the straight, ace and king
// shares.
BuyGameSet chooseSet(bool sixthCard, int dealerDiscards, int standingQualifier) {
  const bool aceKing = standingQualifier <= 104;  // "AK" or an ace-high qualifier
  if (sixthCard) return aceKing ? BuyGameSet{0, 3, 4, 5, 6} : BuyGameSet{0, 1, 2, 0, 0};
  if (dealerDiscards == 1) return aceKing ? BuyGameSet{10, 11, 12, 0, 0} : BuyGameSet{7, 8, 9, 0, 0};
  return aceKing ? BuyGameSet{16, 17, 18, 5, 6} : BuyGameSet{13, 14, 15, 0, 0};
}

// Writes only elements 2..14, mapping rank r to column r - 2. Vector 0 returns at once, so the
// array keeps its zeros.
void load(std::array<double, 16>& shares, int vector) {
  if (vector == 0) return;
  for (int rank = 2; rank <= 14; ++rank) shares[rank] = kBuyGameVectors[vector - 1][rank - 2];
}

// Reads only elements 2..14, so element 0 never feeds its own mean; a count of 13 matches those
// ranks.
double meanOverRanks(const std::array<double, 16>& shares) {
  double sum = 0;
  for (int rank = 2; rank <= 14; ++rank) sum += shares[rank];
  return sum / 13;
}

}  // namespace

// The flush constant fills ranks 2..14 before element 0 is derived, so its mean equals the
// constant itself.
BuyGameShares loadBuyGameShares(bool sixthCard, int dealerDiscards, int standingQualifier, bool openCard) {
  BuyGameShares s;
  const BuyGameSet set = chooseSet(sixthCard, dealerDiscards, standingQualifier);
  // A bought sixth card completes a flush from any four suited cards; a
  // drawn card only replaces one of five.
  for (int rank = 2; rank <= 14; ++rank) s.flushDraw[rank] = sixthCard ? 0.0588235 : 0.0117647;
  load(s.openCardExchanged, set.openCardExchanged);
  load(s.insideStraight, set.insideStraight);
  load(s.openStraight, set.openStraight);
  load(s.aceHeld, set.aceHeld);
  load(s.kingHeld, set.kingHeld);
  // The ace and king values of element 0 are written even when the chosen set loads no ace or king
  // vector and their ranks 2..14 stay 0.
  if (!openCard) {
    s.openCardExchanged[0] = 1;
    s.flushDraw[0] = meanOverRanks(s.flushDraw);
    s.insideStraight[0] = meanOverRanks(s.insideStraight);
    s.openStraight[0] = meanOverRanks(s.openStraight);
    s.aceHeld[0] = s.kingHeld[0] = 0.3038537;
  }
  return s;
}

}  // namespace ps
