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
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace ps {

namespace detail {
struct ChunkWaitHook {
  std::function<void()> hook;
  std::thread::id thread;
};
inline ChunkWaitHook& chunkWaitHook() {
  static ChunkWaitHook h;
  return h;
}
}  // namespace detail

// A routine that runChunks, when called on the thread that set the hook,
// runs about every 50 ms while the workers compute, in place of taking
// chunks itself: the window program sets one that repaints its windows
// without taking user input, so they stay painted during a long pass. The
// chunks and their order are the same either way. Set it before any
// computation starts; an empty routine removes it.
inline void setChunkWaitHook(std::function<void()> hook) {
  detail::chunkWaitHook() = {std::move(hook), std::this_thread::get_id()};
}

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
  const auto& waitHook = detail::chunkWaitHook();
  const bool callerWaits = waitHook.hook && waitHook.thread == std::this_thread::get_id();
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  std::size_t running = 0;
  auto pooled = [&] {
    worker();
    std::lock_guard<std::mutex> lock(doneMutex);
    --running;
    doneSignal.notify_one();
  };
  std::vector<std::thread> pool;
  pool.reserve(n);
  for (std::size_t t = callerWaits ? 0 : 1; t < n; ++t) {
    try {
      {
        std::lock_guard<std::mutex> lock(doneMutex);
        ++running;
      }
      pool.emplace_back(pooled);
    } catch (const std::system_error&) {
      std::lock_guard<std::mutex> lock(doneMutex);
      --running;
      break;  // no more threads to be had: the ones running share the chunks
    }
  }
  if (callerWaits && !pool.empty()) {
    std::unique_lock<std::mutex> lock(doneMutex);
    while (running > 0) {
      if (doneSignal.wait_for(lock, std::chrono::milliseconds(50), [&] { return running == 0; })) break;
      lock.unlock();
      waitHook.hook();
      lock.lock();
    }
  } else {
    worker();
  }
  for (auto& t : pool) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace ps
