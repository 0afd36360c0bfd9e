#include "stud_solver/chunk_plan.h"

#include <algorithm>

#include "stud_solver/enumeration.h"

namespace ps {

ChunkPlan planChunks(const StudSettings& o, std::size_t comboCount) {
  ChunkPlan plan;
  const int slices = 7 * 13;
  plan.slicesPerUnit = comboCount <= 128 ? 1 : slices;
  plan.unitsPerCombo = slices / plan.slicesPerUnit;
  plan.unitsPerRepeat = comboCount * plan.unitsPerCombo;
  const std::size_t repeats = static_cast<std::size_t>(std::max(0, o.accuracy));

  std::vector<double> unitWork(plan.unitsPerCombo, 0.0);
  double repeatWork = 0;
  for (std::size_t u = 0; u < plan.unitsPerCombo; ++u) {
    const int first = static_cast<int>(u) * plan.slicesPerUnit;
    for (int slice = first; slice < first + plan.slicesPerUnit; ++slice)
      unitWork[u] += sliceWork(o, slice / 13, 2 + slice % 13);
    repeatWork += unitWork[u] * static_cast<double>(comboCount);
  }
  constexpr double kChunksPerRepeat = 192;
  const double chunkWork = repeatWork / kChunksPerRepeat;
  plan.chunkStart.push_back(0);
  double work = 0;
  for (std::size_t u = 0; u < plan.unitsPerRepeat; ++u) {
    work += unitWork[u % plan.unitsPerCombo];
    if (work >= chunkWork || u + 1 == plan.unitsPerRepeat) {
      plan.chunkStart.push_back(u + 1);
      plan.chunkWork.push_back(work);
      work = 0;
    }
  }
  plan.chunksPerRepeat = plan.chunkStart.size() - 1;
  plan.chunkCount = plan.chunksPerRepeat * repeats;
  return plan;
}

}  // namespace ps
