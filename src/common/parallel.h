#pragma once
// Runs numbered chunks of work on worker threads. Each chunk is handed out
// once, from one atomic position; the caller keeps one result slot per chunk
// and reduces the slots in chunk order, so the figures do not depend on the
// number of threads. The first exception thrown by a chunk is rethrown here
// after every thread has stopped; chunks not yet started are then skipped.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ps {

// threadInit runs once on each worker thread before its first chunk.
inline void runChunks(std::size_t chunkCount, int threads,
                      const std::function<void(std::size_t chunk)>& work,
                      const std::function<void()>& threadInit = {}) {
  if (chunkCount == 0) return;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex errorMutex;
  auto worker = [&] {
    if (threadInit) threadInit();
    for (;;) {
      const std::size_t chunk = next.fetch_add(1);
      if (chunk >= chunkCount || failed.load()) return;
      try {
        work(chunk);
      } catch (...) {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (!error) error = std::current_exception();
        failed = true;
      }
    }
  };
  std::size_t n = threads < 1 ? 1 : static_cast<std::size_t>(threads);
  if (n > chunkCount) n = chunkCount;
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < n; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace ps
