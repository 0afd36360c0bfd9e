#pragma once
// The sums one pass of a stud solver (without or with jokers) accumulates,
// and the figures the pass end makes of them: probabilities by final hand category, the shares and
// gains of the kinds of play, the exchange statistics by hand shape, the
// expected value and its standard deviation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "common/parallel.h"

#include "stud_shared/kinds_of_play.h"
#include "stud_shared/unit_diagnostics.h"

namespace ps {

// Rows of StudResultTable, eleven HandCategory cells each.
enum StudResultRow : int {
  FinalHandRow = 0,
  UnshownRow,  // kept for the table's layout; receives nothing
  WinRow,
  LossRow,
  BetNoGameRow,
  FoldRow,
};
constexpr int kStudResultRows = 6;
constexpr int kHandShapeRows = 26;  // HandShape 1..18 are used; rows up to 26 exist

// Shapes of a dealt hand for the exchange statistics.
enum HandShape : int {
  FourStraightFlushNoPair = 1, FourFlushNoPair, TwoWayStraightNoPair, OneWayStraightNoPair,
  OtherNoPair, FourStraightFlushWithPair, FourFlushWithPair, TwoWayStraightWithPair,
  OneWayStraightWithPair, LowPair, HighOrEqualPair, TwoPairsShape, TripsShape, StraightShape,
  FlushShape, FullHouseShape, QuadsShape, StraightFlushOrBetterShape,
};

// The straight draw of a dealt hand without a pair and without four cards
// of a suit: TwoWayStraightNoPair, OneWayStraightNoPair or OtherNoPair. P
// holds the ranks 1..5 non-increasing (5 = -10 with four player cards);
// with the sixth card on offer two inside draws count as two ways.
HandShape noPairStraightShape(const int* P, int playerCards, bool sixthCardOnOffer);

using CategoryRow = std::array<double, 11>;

// Sums by switch class (0..5) and index within the class (1..13), for the
// switch between boxes (card_switch.h).
constexpr int kSwitchClasses = 6;
constexpr int kSwitchIndexes = 14;
using SwitchClassTable = std::array<std::array<double, kSwitchIndexes>, kSwitchClasses>;

// Standing for a dealt hand: its value and how the hands end.
struct StandingOutcome {
  double value = 0, moment = 0;                     // antes, and the second moment of the result
  double win = 0, loss = 0, noGame = 0, fold = 0;  // shares of the hand's outcomes
};

// The kind of play that beats standing, with the final hands it leads to.
struct PlayedOutcome {
  int kind = 0;                   // StudKind
  double value = 0, moment = 0;   // antes, net of the kind's cost; second moment
  const CategoryRow* category = nullptr;  // the final hand's category
  const CategoryRow *win = nullptr, *loss = nullptr, *noGame = nullptr, *fold = nullptr;  // by that category
  // The stud game's second exchange after the kind, by slot (slot 0: in
  // all): how often it follows and its gain. Empty in the joker game.
  std::span<const double> secondShare, secondGain;
};

// What one dealt situation adds to the pass's sums.
struct SituationResult {
  double weight = 0;
  int category = 0;          // the dealt hand's category 0..10
  int shape = 0;             // HandShape of the dealt hand
  double dealerNoGame = 0;   // how often the dealer has no game, at the Bet standing is valued with
  StandingOutcome standing;
  const PlayedOutcome* played = nullptr;  // null: the hand stands
  std::uint64_t evaluatorCalls = 0;       // calls of the dealer-outcome evaluator for the situation
};

struct StudPassSums {
  std::array<CategoryRow, kStudResultRows> resultTable{};
  std::array<double, 9> kindOfPlayShare{};  // by StudKind 1..8 (0 unused)
  std::array<double, 9> kindOfPlayGain{};
  // ExchangeStats: [HandShape 1..26][StudKind 1..9].
  std::array<std::array<double, 10>, kHandShapeRows + 1> exchangeShare{};
  std::array<std::array<double, 10>, kHandShapeRows + 1> exchangeGain{};
  double totalWeight = 0, evSum = 0, evSquareSum = 0, noGameSum = 0;
  // With switching: the weight and the weighted value of each switch class.
  SwitchClassTable switchClassWeight{}, switchClassValue{};
  // The work of the pass: situations valued and calls of the dealer-outcome evaluator.
  std::uint64_t situations = 0, evaluatorCalls = 0;

  void add(const StudPassSums& other);
  // One situation's share of every sum: the final hands, the kind of play
  // and its gain by hand shape, the value, the dealer's no-game share and
  // the work.
  void addSituation(const SituationResult& situation);
};

// Runs the chunks of a pass on the job's threads: compute(chunk, sums,
// lines) adds a chunk's situations into its sums (kept on the worker's
// stack, stored once) and its consistency-check lines; the sums are added in
// chunk order and the lines written to the text window in that order, each
// check's first lines only, the count of the rest at the end of the pass
// (unit_diagnostics.h).
StudPassSums runPassChunks(
    const ChunkJob& job, const std::function<void(std::size_t chunk, StudPassSums& sums, DiagnosticLines& lines)>& compute);

// The writer of a pass's consistency-check lines to the text window.
DiagnosticWriter textWindowDiagnostics();

// The same with an output of the game's own per chunk (file lines,
// statistics): compute(chunk, sums, lines, extra) fills it beside the sums,
// take(extra) receives it on the calling thread in chunk order. Extra has a
// reset() that empties it and keeps its buffers.
template <typename Extra, typename Compute, typename Take>
StudPassSums runPassChunks(const ChunkJob& job, Compute&& compute, Take&& take) {
  struct Slot {
    StudPassSums sums;
    DiagnosticLines diagnostics;
    Extra extra;
    void reset() {
      diagnostics.clear();
      extra.reset();
    }
  };
  StudPassSums total;
  DiagnosticWriter diagnostics = textWindowDiagnostics();
  runOrderedChunks<Slot>(
      job,
      [&](std::size_t chunk, Slot& out) {
        StudPassSums sums;
        compute(chunk, sums, out.diagnostics, out.extra);
        out.sums = sums;
      },
      [&](std::size_t, Slot& in) {
        total.add(in.sums);
        diagnostics.take(in.diagnostics);
        take(in.extra);
      });
  diagnostics.finish();
  return total;
}

// The figures of a pass, and what the results dialog shows.
struct StudFigures {
  double expectedValue = 0;      // fraction of the ante (expectedValuePercent() where shown or written)
  double standardDeviation = 0;  // antes, for the pass's number of boxes
  double noGameProbability = 0;  // fraction of all hands
  double switchProbability = 0;  // fraction; 0 without switching
  StudPassSums tables;           // normalised: rows as fractions, kinds and shapes in percent
};

// The expected value as the results dialog and "rezult.txt" show it: in
// percent of the ante.
inline double expectedValuePercent(const StudFigures& f) { return f.expectedValue * 100; }

// The pass end: normalises the sums by the pass's total weight and computes
// the figures for `boxes` boxes. Throws FiguresOverflow when the figures are
// not finite.
StudFigures finishPass(const StudPassSums& sums, int boxes);

}  // namespace ps
