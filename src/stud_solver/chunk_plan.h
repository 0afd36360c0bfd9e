#pragma once
// How a pass is cut into chunks.
#include <cstddef>
#include <vector>

#include "stud_solver/stud_settings.h"

namespace ps {

// How a pass is cut. Units: a repeat, a combination of open ranks and a
// group of slices (the player's rank shape and first rank); each unit draws
// from the random stream of its own number. Few combinations of open ranks
// are cut into single slices, so that there is work for every thread.
// Chunks: runs of consecutive units of about equal work, cut the same way in
// every repeat, from the settings alone (never from the number of threads).
// Large enough to pay for their set-up, small enough that the threads finish
// together.
struct ChunkPlan {
  int slicesPerUnit = 1;
  std::size_t unitsPerCombo = 0;
  std::size_t unitsPerRepeat = 0;
  std::size_t chunksPerRepeat = 0;
  std::size_t chunkCount = 0;
  std::vector<std::size_t> chunkStart;  // first unit of each chunk within a repeat, then the end
  std::vector<double> chunkWork;        // the work of each chunk of a repeat
};

// The plan for the settings and the number of combinations of open ranks.
ChunkPlan planChunks(const StudSettings& o, std::size_t comboCount);

}  // namespace ps
