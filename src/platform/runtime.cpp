#include "platform/runtime.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace ps {

double wallClockSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void setFlushToZero() {
#if defined(__x86_64__) || defined(__i386__)
  // FTZ (bit 15) and DAZ (bit 6) of MXCSR.
  _mm_setcsr(_mm_getcsr() | 0x8040);
#elif defined(__aarch64__)
  // FZ (bit 24) of FPCR flushes both results and operands.
  std::uint64_t fpcr;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
  fpcr |= std::uint64_t{1} << 24;
  __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
#endif
}

static std::uint64_t splitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Random::Random(std::uint64_t seed) {
  std::uint64_t x = seed;
  s_[0] = splitMix64(x);
  s_[1] = splitMix64(x);
  if ((s_[0] | s_[1]) == 0) s_[1] = 1;
}

Random Random::forChunk(std::uint64_t seed, std::uint64_t chunk) {
  std::uint64_t x = seed ^ (chunk * 0xD1B54A32D192ED03ull);
  std::uint64_t mixed = splitMix64(x);
  return Random(mixed ^ chunk);
}

namespace {
std::mutex seedMutex;
std::optional<std::uint64_t> fixedSeed;
std::atomic<int> threadCount{0};
}  // namespace

std::uint64_t computationSeed() {
  std::lock_guard<std::mutex> lock(seedMutex);
  if (fixedSeed) return *fixedSeed;
  return static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^
      std::chrono::system_clock::now().time_since_epoch().count());
}

void setFixedSeed(std::optional<std::uint64_t> seed) {
  std::lock_guard<std::mutex> lock(seedMutex);
  fixedSeed = seed;
}

int workerThreads() {
  int n = threadCount.load();
  if (n > 0) return n;
  unsigned hw = std::thread::hardware_concurrency();
  return hw ? static_cast<int>(hw) : 1;
}

void setWorkerThreads(int n) { threadCount = n < 0 ? 0 : n; }

}  // namespace ps
