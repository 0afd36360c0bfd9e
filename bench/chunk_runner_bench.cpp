// The ordered-chunk runner: what handing out and taking a chunk costs (empty
// chunks), and runs of equal chunks of about 100 microseconds and of about a
// millisecond each, on one thread and on every hardware thread (argument 0).
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "common/parallel.h"
#include "common/random.h"

namespace {

int threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

struct Sum {
  double value = 0;
};

void run(benchmark::State& state, std::size_t chunks, int draws) {
  const int threads = threadsOf(state);
  ps::ChunkJob job;
  job.chunkCount = chunks;
  job.threads = threads;
  for (auto _ : state) {
    double total = 0;
    ps::runOrderedChunks<Sum>(
        job,
        [&](std::size_t chunk, Sum& s) {
          ps::Random r = ps::Random::forChunk(1, chunk);
          for (int i = 0; i < draws; ++i) s.value += r.next();
        },
        [&](std::size_t, const Sum& s) { total += s.value; });
    benchmark::DoNotOptimize(total);
  }
  state.counters["chunks/s"] =
      benchmark::Counter(double(state.iterations()) * double(chunks), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(threads) + " threads");
}

void BM_EmptyChunks(benchmark::State& state) { run(state, 10000, 0); }
BENCHMARK(BM_EmptyChunks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChunksOf100Microseconds(benchmark::State& state) { run(state, 2000, 60000); }
BENCHMARK(BM_ChunksOf100Microseconds)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChunksOf1Millisecond(benchmark::State& state) { run(state, 200, 600000); }
BENCHMARK(BM_ChunksOf1Millisecond)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
