/*
 * Keeps process-wide settings: a fixed seed that, once set, every computation gets, and a
 * worker-thread count where 0 means the hardware's.
 */
#include "platform/runtime.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace ps {

double wallClockSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

namespace {
std::mutex seedMutex;
std::optional<std::uint64_t> fixedSeed;
std::atomic<int> threadCount{0};
}  // namespace

std::uint64_t computationSeed() {
  std::lock_guard<std::mutex> lock(seedMutex);
  if (fixedSeed) return *fixedSeed;
  // Without a fixed seed, the two clocks' tick counts XORed form the seed.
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
  // hardware_concurrency returns 0 when the count is unknown, so one thread is used then.
  return hw ? static_cast<int>(hw) : 1;
}

void setWorkerThreads(int n) { threadCount = n < 0 ? 0 : n; }

}  // namespace ps
