#include "stud_solver/chunk_plan.h"

#include <algorithm>
#include <utility>

#include "common/work_runs.h"
#include "stud_solver/enumeration.h"

namespace ps {

ChunkPlan planChunks(const StudSettings& o, std::size_t comboCount) {
  ChunkPlan plan;
  const int slices = 7 * 13;
  plan.slicesPerUnit = comboCount <= 128 ? 1 : slices;
  plan.unitsPerCombo = slices / plan.slicesPerUnit;
  plan.unitsPerRepeat = comboCount * plan.unitsPerCombo;
  const std::size_t repeats = static_cast<std::size_t>(std::max(0, o.accuracy));

  std::vector<double> sliceGroupWork(plan.unitsPerCombo, 0.0);
  for (std::size_t u = 0; u < plan.unitsPerCombo; ++u) {
    const int first = static_cast<int>(u) * plan.slicesPerUnit;
    for (int slice = first; slice < first + plan.slicesPerUnit; ++slice)
      sliceGroupWork[u] += sliceWork(o, slice / 13, 2 + slice % 13);
  }
  // Every unit of a repeat, combination by combination. The works are whole
  // numbers, so the total and the runs' sums do not depend on the order of
  // the additions.
  std::vector<double> unitWork(plan.unitsPerRepeat);
  for (std::size_t u = 0; u < plan.unitsPerRepeat; ++u) unitWork[u] = sliceGroupWork[u % plan.unitsPerCombo];
  constexpr double kChunksPerRepeat = 192;
  WorkRuns runs = cutIntoRuns(unitWork, kChunksPerRepeat);
  plan.chunkStart = std::move(runs.start);
  plan.chunkWork = std::move(runs.work);
  plan.chunksPerRepeat = plan.chunkStart.size() - 1;
  plan.chunkCount = plan.chunksPerRepeat * repeats;
  return plan;
}

}  // namespace ps
