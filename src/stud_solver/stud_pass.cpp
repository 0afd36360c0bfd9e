#include "stud_solver/stud_pass.h"

#include <memory>
#include <vector>

#include "common/free_list.h"
#include "common/parallel.h"
#include "stud_solver/chunk_plan.h"
#include "stud_solver/enumeration.h"
#include "stud_solver/situation_walker.h"

namespace ps {

StudPassSums runStudPass(const StudBoxTables& t, const StudPassOptions& po) {
  const StudSettings& o = t.setup.options;
  const std::vector<OpenCombo> combos = openCombos(o);
  const ChunkPlan plan = planChunks(o, combos.size());
  const ReplacementSets replacementSets;
  // One exchange search per running chunk, lent from chunk to chunk: the
  // caches of six- and seven-card values (which hold whatever the cards
  // are) stay warm and their tables are allocated once per thread. What a
  // search leaves to the next situation never depends on the situation
  // before it, so the figures do not depend on which chunk had it last.
  FreeList<ExchangeSearch> searches(
      [&] { return std::make_unique<ExchangeSearch>(t, replacementSets, po.boxes); });
  const std::size_t repeats = plan.chunksPerRepeat > 0 ? plan.chunkCount / plan.chunksPerRepeat : 0;

  ChunkJob job;
  job.chunkCount = plan.chunkCount;
  job.threads = po.threads;
  job.work = [&](std::size_t chunk) { return plan.chunkWork[chunk % plan.chunksPerRepeat]; };
  job.progress = po.progress;
  return runPassChunks<StudChunkOutput>(job, [&](std::size_t chunk, StudPassSums& sums, DiagnosticLines& lines,
                                                 StudChunkOutput& out) {
    const std::size_t repeat = chunk / plan.chunksPerRepeat;
    const std::size_t inRepeat = chunk % plan.chunksPerRepeat;
    std::unique_ptr<ExchangeSearch> search = searches.take();
    ExchangeSearch& exchanges = *search;
    for (std::size_t u = plan.chunkStart[inRepeat]; u < plan.chunkStart[inRepeat + 1]; ++u) {
      const OpenCombo& combo = combos[u / plan.unitsPerCombo];
      const int firstSlice = static_cast<int>(u % plan.unitsPerCombo) * plan.slicesPerUnit;
      SituationWalker walker(t, po, combo, po.streamBase + repeat * plan.unitsPerRepeat + u, sums, lines, exchanges,
                             out, repeat + 1 == repeats);
      for (int slice = firstSlice; slice < firstSlice + plan.slicesPerUnit; ++slice)
        walker.walkSlice(slice / 13, 2 + slice % 13);
    }
    searches.giveBack(std::move(search));
  }, [&](const StudChunkOutput& out) {
    writeClassLines(out.classLines);
    if (po.strategyStats) po.strategyStats->add(out.stats);
  });
}

}  // namespace ps
