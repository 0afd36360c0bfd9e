/*
 * Collects what each dealt situation adds to a pass's sums, merges the sums of the chunks in chunk
 * order, and turns the totals into normalised figures at the pass end. addSituation adds one
 * situation's weighted outcome, add merges another chunk's sums, and runPassChunks drives both
 * over the job's threads. finishPass divides by totalWeight, which addSituation never raises, so
 * compute has to add each situation's weight to it itself; otherwise the figures stay 0.
 */
#include "stud_shared/pass_results.h"

#include <cmath>
#include <string_view>

#include "driver/computation.h"
#include "common/parallel.h"
#include "platform/shell.h"

namespace ps {

// Each line is passed straight to the shell's text window.
DiagnosticWriter textWindowDiagnostics() {
  return DiagnosticWriter([](std::string_view line) { shell().writeText(line); });
}

// P is indexed from 1, P[0] unused. Example: 9,8,7,6,2 gives P[1]-P[4]=3 with no ace on top, so
// two ways; A,K,Q,J,x is kept out of that case by P[1] != 14 and falls to one way below.
HandShape noPairStraightShape(const int* P, int playerCards, bool sixthCardOnOffer) {
  const bool five = playerCards == 5;
  if ((P[1] - P[4] == 3 && P[1] != 14) || (five && P[2] - P[5] == 3)) return TwoWayStraightNoPair;
  // With a sixth card, 10,8,7,6,4 passes the first test (10-4=6, 8-6=2, 10-8=2): it has two inside
  // draws, 9 and 5.
  if (sixthCardOnOffer && five &&
      ((P[1] - P[5] == 6 && P[2] - P[4] == 2 && P[1] - P[2] == 2) || (P[1] == 14 && P[2] == 7 && P[3] == 5 && P[5] == 3)))
    return TwoWayStraightNoPair;
  // Four cards within a span of five ranks make a one-way draw.
  if (P[1] - P[4] <= 4 || (five && P[2] - P[5] == 4)) return OneWayStraightNoPair;
  // An ace with low cards at or below 5 from P[playerCards-2] down draws to the ace-low straight.
  if (P[1] == 14 && P[playerCards - 2] <= 5) return OneWayStraightNoPair;
  return OtherNoPair;
}

// Extra is an empty type here: its reset does nothing and take discards it.
StudPassSums runPassChunks(
    const ChunkJob& job, const std::function<void(std::size_t chunk, StudPassSums& sums, DiagnosticLines& lines)>& compute) {
  struct NoExtra {
    void reset() {}
  };
  return runPassChunks<NoExtra>(
      job, [&](std::size_t chunk, StudPassSums& sums, DiagnosticLines& lines, NoExtra&) { compute(chunk, sums, lines); },
      [](NoExtra&) {});
}

// Every cell is summed, including row 0 and kind 0 and shape row 0, which finishPass leaves
// unnormalised.
void StudPassSums::add(const StudPassSums& o) {
  for (int r = 0; r < kStudResultRows; ++r)
    for (int c = 0; c < 11; ++c) resultTable[r][c] += o.resultTable[r][c];
  for (int k = 0; k < 9; ++k) {
    kindOfPlayShare[k] += o.kindOfPlayShare[k];
    kindOfPlayGain[k] += o.kindOfPlayGain[k];
  }
  for (int s = 0; s <= kHandShapeRows; ++s)
    for (int k = 0; k < 10; ++k) {
      exchangeShare[s][k] += o.exchangeShare[s][k];
      exchangeGain[s][k] += o.exchangeGain[s][k];
    }
  for (int c = 0; c < kSwitchClasses; ++c)
    for (int i = 0; i < kSwitchIndexes; ++i) {
      switchClassWeight[c][i] += o.switchClassWeight[c][i];
      switchClassValue[c][i] += o.switchClassValue[c][i];
    }
  totalWeight += o.totalWeight;
  evSum += o.evSum;
  evSquareSum += o.evSquareSum;
  noGameSum += o.noGameSum;
  situations += o.situations;
  evaluatorCalls += o.evaluatorCalls;
}

void StudPassSums::addSituation(const SituationResult& s) {
  const double w = s.weight;
  const int c = s.category;
  // Every situation counts under NoExchange for its shape, whether it stands or plays.
  exchangeShare[s.shape][NoExchange] += w;
  double value, moment;
  // A standing hand keeps its dealt category, so its whole weight goes to that column of each row.
  if (s.played == nullptr) {
    value = s.standing.value;
    moment = s.standing.moment;
    resultTable[FinalHandRow][c] += w;
    resultTable[WinRow][c] += w * s.standing.win;
    resultTable[LossRow][c] += w * s.standing.loss;
    resultTable[BetNoGameRow][c] += w * s.standing.noGame;
    resultTable[FoldRow][c] += w * s.standing.fold;
  } else {
    const PlayedOutcome& p = *s.played;
    const double gain = p.value - s.standing.value;
    value = p.value;
    moment = p.moment;
    // Slot 0 feeds the kind totals; slots from 1 on go into exchangeShare rows by slot number.
    if (!p.secondShare.empty()) {
      kindOfPlayShare[SecondExchange] += w * p.secondShare[0];
      kindOfPlayGain[SecondExchange] += w * p.secondGain[0];
      for (std::size_t i = 1; i < p.secondShare.size(); ++i) {
        exchangeShare[i][SecondExchange] += w * p.secondShare[i];
        exchangeGain[i][SecondExchange] += w * p.secondGain[i];
      }
    }
    kindOfPlayShare[p.kind] += w;
    // The gain is measured against standing, so a kind only adds what it earns over it.
    kindOfPlayGain[p.kind] += w * gain;
    exchangeShare[s.shape][p.kind] += w;
    exchangeGain[s.shape][p.kind] += w * gain;
    // A played hand can end in any category, so each row gets the weight spread over all eleven.
    for (int j = 0; j < 11; ++j) {
      resultTable[FinalHandRow][j] += w * (*p.category)[j];
      resultTable[WinRow][j] += w * (*p.win)[j];
      resultTable[LossRow][j] += w * (*p.loss)[j];
      resultTable[BetNoGameRow][j] += w * (*p.noGame)[j];
      resultTable[FoldRow][j] += w * (*p.fold)[j];
    }
  }
  // Counts situations unweighted, as work done.
  ++situations;
  evaluatorCalls += s.evaluatorCalls;
  evSum += w * value;
  evSquareSum += w * moment;
  noGameSum += w * s.dealerNoGame;
}

StudFigures finishPass(const StudPassSums& sums, int boxes) {
  StudFigures f;
  f.tables = sums;
  const double w = sums.totalWeight;
  // A pass that weighted no situation has no figures: they stay 0.
  if (!(w > 0)) {
    // f.tables was copied above, so it is reset here too.
    f.tables = StudPassSums{};
    return f;
  }
  auto& t = f.tables;
  for (int c = 0; c < 11; ++c) {
    t.resultTable[FinalHandRow][c] /= w;
    t.resultTable[UnshownRow][c] /= w;
  }
  f.noGameProbability = sums.noGameSum / w;
  // Kinds 1..8 become percent of the total weight; index 0 keeps its raw sum.
  for (int k = 1; k <= 8; ++k) {
    t.kindOfPlayShare[k] = t.kindOfPlayShare[k] / w * 100;
    t.kindOfPlayGain[k] = t.kindOfPlayGain[k] / w * 100;
  }
  for (int s = 1; s <= kHandShapeRows; ++s)
    for (int k = 1; k <= 9; ++k) {
      t.exchangeShare[s][k] = t.exchangeShare[s][k] / w * 100;
      t.exchangeGain[s][k] = t.exchangeGain[s][k] / w * 100;
    }
  // A weighted mean in antes: evSum 0.3 over weight 10 gives 0.03, shown as 3%.
  f.expectedValue = sums.evSum / w;
  f.standardDeviation = deviationForBoxes(f.expectedValue, sums.evSquareSum / w, boxes);

  // Every hand is in exactly one outcome row, so the four rows add up to the
  // final-hand row: a tie counts half won and half lost, as the values count
  // a split tie (the dealer evaluation's winShare()), and no share of a
  // category's ties is taken out of its wins and losses.
  for (int c = 0; c < 11; ++c) {
    t.resultTable[WinRow][c] /= w;
    t.resultTable[LossRow][c] /= w;
    t.resultTable[BetNoGameRow][c] /= w;
    t.resultTable[FoldRow][c] /= w;
  }
  // Marks the tables as normalised; the switch tables, counts and the ev and no-game sums keep
  // their raw values.
  t.totalWeight = 1;
  return f;
}

}  // namespace ps
