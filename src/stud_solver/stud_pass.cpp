#include "stud_solver/stud_pass.h"

#include <vector>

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
    ExchangeSearch exchanges(t, replacementSets, po.boxes);
    for (std::size_t u = plan.chunkStart[inRepeat]; u < plan.chunkStart[inRepeat + 1]; ++u) {
      const OpenCombo& combo = combos[u / plan.unitsPerCombo];
      const int firstSlice = static_cast<int>(u % plan.unitsPerCombo) * plan.slicesPerUnit;
      SituationWalker walker(t, po, combo, po.streamBase + repeat * plan.unitsPerRepeat + u, sums, lines, exchanges,
                             out, repeat + 1 == repeats);
      for (int slice = firstSlice; slice < firstSlice + plan.slicesPerUnit; ++slice)
        walker.walkSlice(slice / 13, 2 + slice % 13);
    }
  }, [&](const StudChunkOutput& out) {
    writeClassLines(out.classLines);
    if (po.strategyStats) po.strategyStats->add(out.stats);
  });
}

}  // namespace ps
