#pragma once
// The hold'em computation: for every number of boxes from the first "боксы"
// list to the second, one pass whose figures are the expected value and
// deviation of one box; "rezult.txt" gains a line per pass when "писать в
// файл" is checked, and the last pass's figures go to the results dialog.
//
// The table of seven-rank orders is filled once per computation (its orders
// do not depend on the number of boxes), and so is the always-bet pass: it
// deals no other box's cards, so its figures are the same for every number
// of boxes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/parallel.h"
#include "holdem/holdem_blind_bet_pass.h"
#include "holdem/holdem_common.h"
#include "holdem/holdem_control_variate.h"
#include "holdem/holdem_settings.h"

namespace ps {

class ComputationRun;

// With a decision before the flop, the main enumeration's expected value
// gains this much (5 % of the ante) for every box beyond the first. It is a
// fixed addition of the program's rules for the boxes that play beside the
// player's, not a result of the enumeration; the deviation is not changed.
inline constexpr double kExtraBoxAddition = 0.05;

// What the main enumeration of the starting hands, boards and street
// decisions adds up over a pass (its sums; all 0 while it does not run).
struct MainEnumerationSums {
  double totalHandWeight = 0;  // starting-hand combinations, times the repeats
  double totalValueSum = 0;    // weight x the best preflop value
  double totalMomentSum = 0;   // weight x its second moment
  double betTakenWeight = 0;               // decisions at the first street with a bet that bet
  double betOpportunityWeight = 1e-9;      // every such decision
  // With a bet or a fold on the flop alone: the flop situations' weights,
  // always-bet values and chosen values.
  ControlVariateSums flopBetAndChoice;
};

// The figures of one pass.
struct HoldemPassFigures {
  int boxes = 0;
  ShowdownFigures shown;  // МО and СКО of one box, the bet and no-game shares, the dealer's hands
};

// The figures of a pass from the always-bet pass and the main enumeration:
// with the first bet made blind, the always-bet line; otherwise the main
// enumeration's mean (with a bet-or-fold decision on the flop alone, the
// mean of its flop situations with the always-bet pass's mean as a control
// variate, holdem_control_variate.h, checked against the results the rules
// allow) and, with a decision before the flop, `kExtraBoxAddition` per box
// beyond the first.
HoldemPassFigures HoldemFiguresOfPass(const HoldemSettings& s, int boxes, const BlindBetFigures& blindBet,
                                      const MainEnumerationSums& main);

// What the results dialog shows of a computation.
struct HoldemComputation {
  HoldemPassFigures last;  // the last pass (all 0 when no pass ran)
  int firstBetStreet = 0;  // 1 .. 4, 5 when no street has a bet, 0 when no pass ran
};

// The passes of a computation with settings already read; throws as the
// computation driver expects (NotEnoughMemory, IoError, FiguresOverflow).
HoldemComputation ComputeHoldemGame(const HoldemSettings& s, ComputationRun& run);

// The files a computation with these settings writes (checked before it starts).
std::vector<std::string> HoldemFileNames(const HoldemSettings& s);

// The always-bet pass in chunks on `threads` threads, each chunk with the
// stream of (seed, chunk); `progress` runs on the calling thread (the time
// estimate).
BlindBetFigures RunBlindBetPass(const HoldemSettings& s, const RankPatternValues& table, std::uint64_t seed,
                                int threads, const std::function<void(const ChunkProgress&)>& progress = {});

// The main enumeration of a pass (the starting hands, boards and street
// decisions) in tasks on `threads` threads, each task one repeat of one
// starting-hand class; the street files' rows are written in task order to
// their open channels when "писать в файл" is checked.
MainEnumerationSums RunMainEnumeration(const HoldemSettings& s, const RankPatternValues& table, int boxes,
                                       std::uint64_t seed, int threads,
                                       const std::function<void(const ChunkProgress&)>& progress = {});

}  // namespace ps
