// Omaha: filling the hand-value tables, and the default computation of the
// settings dialog (one box, accuracy 1: the tables, the always-bet pass and
// the flop-decision pass), on one thread and on every hardware thread; each
// pass alone on every thread; a few chunks of each pass on one thread (the
// inner loops, short enough for an instruction count).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "omaha/omaha_pass_tools.h"
#include "omaha/omaha_solver.h"

namespace {

int threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

void BM_FillTables(benchmark::State& state) {
  const int threads = threadsOf(state);
  for (auto _ : state) {
    const ps::OmahaHandValues v(threads);
    benchmark::DoNotOptimize(v.rankOrder(1, 2, 3, 4));
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_FillTables)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DefaultComputation(benchmark::State& state) {
  const int threads = threadsOf(state);
  for (auto _ : state) {
    const ps::OmahaHandValues values(threads);
    const ps::OmahaSolver solver(ps::DefaultOmahaSettings(), values);
    benchmark::DoNotOptimize(solver.run(true, true, 1, 12345, threads).flop.value);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_DefaultComputation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

const ps::OmahaHandValues& values() {
  static const auto v = std::make_unique<ps::OmahaHandValues>(static_cast<int>(std::thread::hardware_concurrency()));
  return *v;
}

void BM_AlwaysBetPass(benchmark::State& state) {
  const ps::OmahaSolver solver(ps::DefaultOmahaSettings(), values());
  const int threads = threadsOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(solver.blindBetPass(12345, threads).value);
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_AlwaysBetPass)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_FlopDecisionPass(benchmark::State& state) {
  const ps::OmahaSolver solver(ps::DefaultOmahaSettings(), values());
  const int threads = threadsOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(solver.flopDecisionPass(1, 12345, threads).value);
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_FlopDecisionPass)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Player triples of every kind: three ranks, a pair, trips.
constexpr int kSampleTriples[] = {1, 150, 300, 454};

void BM_FlopChunks(benchmark::State& state) {
  const ps::OmahaSolver solver(ps::DefaultOmahaSettings(), values());
  for (auto _ : state) {
    ps::omaha_detail::FlopSums sums;
    for (int triple : kSampleTriples) {
      ps::Random random = ps::Random::forChunk(12345, static_cast<std::uint64_t>(triple));
      ps::omaha_detail::runFlopChunk(solver, 1, triple, random, sums);
    }
    benchmark::DoNotOptimize(sums.valueSum);
  }
}
BENCHMARK(BM_FlopChunks)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BlindChunks(benchmark::State& state) {
  const ps::OmahaSolver solver(ps::DefaultOmahaSettings(), values());
  for (auto _ : state) {
    ps::omaha_detail::BlindSums sums;
    for (int triple : kSampleTriples) {
      ps::Random random = ps::Random::forChunk(12345, static_cast<std::uint64_t>(triple));
      ps::omaha_detail::runBlindChunk(solver, triple, random, sums);
    }
    benchmark::DoNotOptimize(sums.total);
  }
}
BENCHMARK(BM_BlindChunks)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
