#pragma once
// Clock, the computation's seed and the number of worker threads. The
// random streams and the floating-point mode of the computing threads live
// with the chunk runner in src/common and are included here.
#include <cstdint>
#include <optional>

#include "common/parallel.h"
#include "common/random.h"

namespace ps {

// The wall-clock time in seconds.
double wallClockSeconds();

// The seed of a new computation: the fixed seed when one is set (the script
// runner's --seed), else taken from the clock.
std::uint64_t computationSeed();
void setFixedSeed(std::optional<std::uint64_t> seed);

// Threads that a solver's chunks run on (default: the hardware's).
int workerThreads();
void setWorkerThreads(int n);  // 0 = the hardware's

}  // namespace ps
