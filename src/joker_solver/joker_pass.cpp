/*
 * Plans and runs one enumeration pass. planJokerPass lists the joker ranks, the open ranks and the
 * slices that have any dealable pattern. It weighs each unit by its slice's situations and cuts
 * one repeat into chunks. runJokerPass builds the tables once and decodes each chunk's units into
 * joker rank, open rank and slice for a JokerWalker. Its second lambda merges each chunk's
 * class-file lines and strategy additions.
 */
#include "joker_solver/joker_pass.h"

#include <algorithm>
#include <memory>

#include "driver/computation.h"
#include "common/parallel.h"
#include "common/stream_keys.h"
#include "joker_solver/joker_count_memo.h"
#include "joker_solver/joker_walker.h"

namespace ps {

namespace {

// The situations of a slice: its rank patterns that a full deck can deal,
// each with its suit assignments.
double sliceSituations(const JokerSettings& o, int a1, int a2) {
  // These are the highest rank codes allowed at the second, third and fourth lowest places. A
  // joker (15) there needs four, three or two jokers, since every place above it is then a joker
  // too.
  const int J = o.jokerCount;
  const int top2 = J >= 4 ? 15 : 14, top3 = J >= 3 ? 15 : 14, top4 = J >= 2 ? 15 : 14;
  if (a2 > top2) return 0;
  double n = 0;
  int r[5] = {a1, a2, 0, 0, 0};
  auto add = [&] {
    int sorted[5] = {r[0], r[1], r[2], r[3], r[4]};
    std::sort(sorted, sorted + 5, [](int x, int y) { return x > y; });
    int own[16] = {};
    for (int code : sorted) ++own[code];
    // Patterns that hold a natural rank more than four times, or more jokers than the deck has,
    // add nothing.
    for (int code = 2; code <= 14; ++code)
      if (own[code] > 4) return;
    if (own[15] > J) return;
    n += jokerSuitClasses(o, o.jokerCard ? o.jokerCard : 14, sorted).situations();
  };
  for (r[2] = a2; r[2] <= top3; ++r[2])
    for (r[3] = r[2]; r[3] <= top4; ++r[3]) {
      // A fixed player card takes the fifth place whatever its rank, and the sort in add restores
      // the order. For example, a fixed 5 with 2, 3, 4 and 9 gives 9,5,4,3,2.
      if (o.playerFixedCard) {
        r[4] = o.playerFixedCard;
        add();
        continue;
      }
      for (r[4] = r[3]; r[4] <= 15; ++r[4]) add();
    }
  return n;
}

}  // namespace

JokerPassPlan planJokerPass(const JokerSettings& o) {
  JokerPassPlan plan;
  if (o.jokerCard) {
    plan.jokerRanks = {o.jokerCard};
  } else {
    for (int rank = 2; rank <= 14; ++rank) plan.jokerRanks.push_back(rank);
  }
  if (o.openDealerCards == 0) {
    plan.openRanks = {0};
  } else if (o.dealerFixedCard) {
    plan.openRanks = {o.dealerFixedCard};
  } else {
    for (int rank = 2; rank <= 15; ++rank) plan.openRanks.push_back(rank);
  }
  for (int a1 = 2; a1 <= 14; ++a1)
    for (int a2 = a1; a2 <= 15; ++a2) {
      const double work = sliceSituations(o, a1, a2);
      if (work <= 0) continue;
      plan.slices.push_back({a1, a2});
      plan.sliceWork.push_back(work);
    }
  plan.unitsPerRepeat = plan.jokerRanks.size() * plan.openRanks.size() * plan.slices.size();
  std::vector<double> unitWork(plan.unitsPerRepeat);
  // Units run slice fastest, so u % slices is the unit's slice, which matches the decoding in
  // runJokerPass. A unit's work is its slice's situations, whatever its joker and open rank.
  for (std::size_t u = 0; u < plan.unitsPerRepeat; ++u) unitWork[u] = plan.sliceWork[u % plan.slices.size()];
  // Enough chunks that the threads finish together, few enough to pay for
  // their set-up.
  constexpr double kChunksPerRepeat = 192;
  plan.chunks = cutIntoRuns(unitWork, kChunksPerRepeat);
  // No units gives no chunks, and a negative accuracy counts as zero repeats.
  plan.chunkCount =
      plan.unitsPerRepeat == 0 ? 0 : plan.chunks.count() * static_cast<std::size_t>(std::max(0, o.accuracy));
  return plan;
}

StudPassSums runJokerPass(const JokerPassSetup& setup, JokerStrategySums& strategy, JokerClassFiles& classFiles,
                          ComputationRun& run) {
  const JokerPassTables tables(setup, run.threads());
  const JokerPassPlan plan = planJokerPass(setup.options);
  const std::size_t perRepeat = plan.chunks.count();
  const std::size_t slices = plan.slices.size(), opens = plan.openRanks.size();
  // Distinguishes the passes of one computation.
  const std::uint64_t streamBase = passStreamBase(static_cast<std::uint64_t>(setup.boxes));
  const std::uint64_t seed = run.seed();

  ChunkJob job;
  job.chunkCount = plan.chunkCount;
  job.threads = run.threads();
  // Every repeat is cut alike, so a chunk's work is that of its place within its repeat.
  job.work = [&](std::size_t chunk) { return plan.chunks.work[chunk % perRepeat]; };
  job.progress = run.passProgress();
  // A chunk's class-file lines and its additions to the strategy sums.
  struct ChunkOutput {
    ChannelLines lines;
    SumsLog strategy;
    void reset() {
      lines.clear();
      strategy.clear();
    }
  };
  const bool classLines = classFiles.anyOpen();
  // The strategy sums feed the strategy files: gathered only when files are written.
  const bool strategySums = setup.options.writeFiles != 0;
  // With the dealer counted anew for the kinds of play, one memo of his
  // counts shared by the running chunks.
  const bool memos = setup.options.simplifiedAlgorithm != 1 && setup.anyKindOffered();
  const std::unique_ptr<JokerPlainCountMemo> memo =
      memos ? std::make_unique<JokerPlainCountMemo>(tables.dealer.maxPlainSlots(), setup.countMemoBytes) : nullptr;
  return runPassChunks<ChunkOutput>(
      job,
      [&](std::size_t chunk, StudPassSums& sums, DiagnosticLines& lines, ChunkOutput& out) {
        const std::size_t repeat = chunk / perRepeat, inRepeat = chunk % perRepeat;
        for (std::size_t u = plan.chunks.start[inRepeat]; u < plan.chunks.start[inRepeat + 1]; ++u) {
          // u = (joker·opens + open)·slices + slice. For example, with 50 slices and 14 open
          // ranks, u = 737 gives slice 37, open 0 and joker 1.
          const std::size_t slice = u % slices, open = (u / slices) % opens, joker = u / (slices * opens);
          // The stream number streamBase + repeat·unitsPerRepeat + u differs for every unit of
          // every repeat. A unit therefore draws the same numbers whichever thread runs it.
          JokerWalker walker(tables, seed, streamBase + repeat * plan.unitsPerRepeat + u, plan.jokerRanks[joker],
                             plan.openRanks[open], sums, lines, classLines ? &out.lines : nullptr, &strategy,
                             strategySums ? &out.strategy : nullptr);
          walker.useCountMemo(memo.get());
          walker.walkSlice(plan.slices[slice].first, plan.slices[slice].second);
        }
      },
      [&](ChunkOutput& in) {
        classFiles.write(in.lines);
        strategy.add(in.strategy);
      });
}

}  // namespace ps
