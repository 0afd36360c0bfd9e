#pragma once
// Runs numbered chunks of work on worker threads. Each chunk is handed out
// once, from one atomic position; the caller keeps one result slot per chunk
// and reduces the slots in chunk order, so the figures do not depend on the
// number of threads.
//
// When chunks throw, the exception of the lowest-numbered failing chunk is
// rethrown here after every thread has stopped; chunks not yet started are
// then skipped. Chunks are handed out in order, so every chunk below a
// failing one has started and runs to its end: the exception rethrown is the
// same on any number of threads.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace ps {

// threadInit runs once on each worker thread (the calling thread included)
// before its first chunk; pass ps::setFlushToZero.
inline void runChunks(std::size_t chunkCount, int threads,
                      const std::function<void(std::size_t chunk)>& work,
                      const std::function<void()>& threadInit = {}) {
  if (chunkCount == 0) return;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::size_t errorChunk = chunkCount;
  std::mutex errorMutex;
  auto fail = [&](std::size_t chunk) {
    std::lock_guard<std::mutex> lock(errorMutex);
    if (chunk < errorChunk) {
      errorChunk = chunk;
      error = std::current_exception();
    }
    failed = true;
  };
  auto worker = [&] {
    try {
      if (threadInit) threadInit();
    } catch (...) {
      fail(0);
      return;
    }
    for (;;) {
      if (failed.load()) return;
      const std::size_t chunk = next.fetch_add(1);
      if (chunk >= chunkCount) return;
      try {
        work(chunk);
      } catch (...) {
        fail(chunk);
      }
    }
  };
  std::size_t n = threads < 1 ? 1 : static_cast<std::size_t>(threads);
  if (n > chunkCount) n = chunkCount;
  std::vector<std::thread> pool;
  pool.reserve(n - 1);
  for (std::size_t t = 1; t < n; ++t) {
    try {
      pool.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running share the chunks
    }
  }
  worker();
  for (auto& t : pool) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace ps
