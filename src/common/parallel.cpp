#include "common/parallel.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace ps {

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

namespace {

using Routine = std::function<void(std::size_t chunk, std::size_t slot)>;
constexpr std::size_t kNotDone = static_cast<std::size_t>(-1);
constexpr auto kWaitTick = std::chrono::milliseconds(50);

struct WaitHook {
  std::mutex mutex;
  std::function<void()> hook;
  std::thread::id thread;
};
WaitHook& waitHook() {
  static WaitHook h;
  return h;
}

// The state one run shares between its workers and its caller; it lives on
// the caller's stack until every worker has left it.
struct Run {
  const Routine* compute = nullptr;
  const std::function<void()>* threadInit = nullptr;
  const std::function<double(std::size_t)>* work = nullptr;  // of a chunk; empty: 1 each
  std::size_t chunkCount = 0, window = 1;

  std::mutex m;
  std::condition_variable workCv;  // workers: a chunk may be handed out, or the run stops
  std::condition_variable doneCv;  // caller: a chunk is done, a worker left, or the run stops
  std::size_t next = 0;            // the next chunk to hand out
  std::size_t taken = 0;           // chunks the caller has taken
  std::vector<std::size_t> doneChunk;  // by slot: the chunk computed into it
  bool stop = false;
  std::size_t failedChunk = kNotDone;
  std::exception_ptr failure;
  std::size_t chunksDone = 0;
  double workDone = 0;
  int active = 0;  // workers still in the run

  void fail(std::size_t chunk) {  // with m held
    if (chunk < failedChunk) {
      failedChunk = chunk;
      failure = std::current_exception();
    }
    stop = true;
    workCv.notify_all();
    doneCv.notify_all();
  }

  // A worker's part: chunks in order while the window allows.
  void participate() {
    bool initialised = true;
    if (threadInit && *threadInit) {
      try {
        (*threadInit)();
      } catch (...) {
        std::lock_guard<std::mutex> lock(m);
        fail(0);
        initialised = false;
      }
    }
    std::unique_lock<std::mutex> lock(m);
    while (initialised) {
      workCv.wait(lock, [&] { return stop || next >= chunkCount || next < taken + window; });
      if (stop || next >= chunkCount) break;
      const std::size_t chunk = next++;
      lock.unlock();
      double chunkWork = 1;
      try {
        (*compute)(chunk, chunk % window);
        if (*work) chunkWork = (*work)(chunk);
      } catch (...) {
        lock.lock();
        fail(chunk);
        continue;
      }
      lock.lock();
      doneChunk[chunk % window] = chunk;
      ++chunksDone;
      workDone += chunkWork;
      doneCv.notify_all();
    }
    // The caller may leave (and the run end) as soon as this is seen.
    --active;
    doneCv.notify_all();
  }
};

// The program's workers.
class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // Starts workers up to n (fewer when the system has no more to give);
  // returns how many there are.
  int ensure(int n) {
    std::lock_guard<std::mutex> lock(m_);
    while (static_cast<int>(threads_.size()) < n) {
      try {
        const int index = static_cast<int>(threads_.size());
        threads_.emplace_back([this, index] { loop(index); });
      } catch (const std::system_error&) {
        break;
      }
    }
    return static_cast<int>(threads_.size());
  }

  // Hands `run` to workers 0..n-1; run->active must be n.
  void start(Run* run, int n) {
    {
      std::lock_guard<std::mutex> lock(m_);
      run_ = run;
      participants_ = n;
      ++generation_;
    }
    wake_.notify_all();
  }

  std::mutex busy;  // one run at a time

 private:
  void loop(int index) {
    setFlushToZero();
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      if (index >= participants_) continue;
      Run* run = run_;
      lock.unlock();
      run->participate();
      lock.lock();
    }
  }

  std::mutex m_;
  std::condition_variable wake_;
  std::vector<std::thread> threads_;
  Run* run_ = nullptr;
  int participants_ = 0;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
};

Pool& pool() {
  static Pool p;
  return p;
}

// The chunks in order on the calling thread (the pool is busy or has no
// worker to give).
void runHere(const ChunkJob& job, std::size_t window, const Routine& compute, const Routine& take,
             const std::function<void()>* threadInit, double workTotal) {
  if (threadInit && *threadInit) (*threadInit)();
  const auto start = std::chrono::steady_clock::now();
  ChunkProgress progress{0, job.chunkCount, 0, workTotal, 0};
  for (std::size_t chunk = 0; chunk < job.chunkCount; ++chunk) {
    compute(chunk, chunk % window);
    take(chunk, chunk % window);
    if (!job.progress) continue;
    ++progress.chunksDone;
    progress.workDone += job.work ? job.work(chunk) : 1.0;
    progress.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    job.progress(progress);
  }
}

void runOrderedImpl(const ChunkJob& job, std::size_t window, const Routine& compute, const Routine& take,
                    const std::function<void()>* threadInit) {
  if (job.chunkCount == 0) return;
  double workTotal = static_cast<double>(job.chunkCount);
  if (job.work) {
    workTotal = 0;
    for (std::size_t c = 0; c < job.chunkCount; ++c) workTotal += job.work(c);
  }

  Pool& workers = pool();
  std::unique_lock<std::mutex> busy(workers.busy, std::try_to_lock);
  const std::size_t wanted = std::min<std::size_t>(
      job.chunkCount, static_cast<std::size_t>(std::clamp(job.threads, 1, kMaxWorkerThreads)));
  const int n = busy.owns_lock() ? workers.ensure(static_cast<int>(wanted)) : 0;
  if (n == 0) {
    runHere(job, window, compute, take, threadInit, workTotal);
    return;
  }
  const int participants = std::min(n, static_cast<int>(wanted));

  std::function<void()> hook;
  {
    WaitHook& h = waitHook();
    std::lock_guard<std::mutex> lock(h.mutex);
    if (h.hook && h.thread == std::this_thread::get_id()) hook = h.hook;
  }
  const auto start = std::chrono::steady_clock::now();

  Run run;
  run.compute = &compute;
  run.threadInit = threadInit;
  run.work = &job.work;
  run.chunkCount = job.chunkCount;
  run.window = window;
  run.doneChunk.assign(window, kNotDone);
  run.active = participants;
  workers.start(&run, participants);

  std::exception_ptr takeFailure;
  std::unique_lock<std::mutex> lock(run.m);
  // Runs the hooks without the lock, the progress as it stands.
  auto tick = [&](bool waited) {
    ChunkProgress p{run.chunksDone, job.chunkCount, run.workDone, workTotal, 0};
    lock.unlock();
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waited && hook) hook();
    if (job.progress) job.progress(p);
    lock.lock();
  };
  // Waits for `ready` and runs the hooks every tick meanwhile, however
  // often a chunk ends.
  auto nextTick = start + kWaitTick;
  auto waitFor = [&](auto ready, bool withProgress) {
    while (!ready()) {
      run.doneCv.wait_until(lock, nextTick);
      if (std::chrono::steady_clock::now() < nextTick) continue;
      nextTick = std::chrono::steady_clock::now() + kWaitTick;
      if (withProgress) {
        tick(true);
      } else if (hook) {
        lock.unlock();
        hook();
        lock.lock();
      }
    }
  };
  for (std::size_t chunk = 0; chunk < job.chunkCount; ++chunk) {
    // Every chunk below a failing one was handed out and is still taken.
    waitFor([&] { return run.failedChunk <= chunk || run.doneChunk[chunk % window] == chunk; }, true);
    if (run.failedChunk <= chunk) break;
    lock.unlock();
    try {
      take(chunk, chunk % window);
    } catch (...) {
      takeFailure = std::current_exception();
    }
    lock.lock();
    if (takeFailure) {
      run.stop = true;
      run.workCv.notify_all();
      break;
    }
    run.taken = chunk + 1;
    run.workCv.notify_all();
    tick(false);
  }
  // The chunks still running finish; then the run's state may go.
  run.stop = true;
  run.workCv.notify_all();
  waitFor([&] { return run.active == 0; }, false);
  lock.unlock();
  busy.unlock();
  // A failing take comes before any failing chunk above it in chunk order.
  if (takeFailure) std::rethrow_exception(takeFailure);
  if (run.failure) std::rethrow_exception(run.failure);
}

}  // namespace

namespace detail {

std::size_t windowOf(const ChunkJob& job) {
  const std::size_t perThreads = 8 * static_cast<std::size_t>(std::clamp(job.threads, 1, kMaxWorkerThreads));
  const std::size_t window = job.window > 0 ? job.window : std::max<std::size_t>(32, perThreads);
  return std::max<std::size_t>(1, std::min(window, job.chunkCount));
}

void runOrdered(const ChunkJob& job, std::size_t window, const Routine& compute, const Routine& take) {
  runOrderedImpl(job, window, compute, take, nullptr);
}

}  // namespace detail

void runChunks(std::size_t chunkCount, int threads, const std::function<void(std::size_t chunk)>& work,
               const std::function<void()>& threadInit) {
  ChunkJob job;
  job.chunkCount = chunkCount;
  job.threads = threads;
  const Routine compute = [&](std::size_t chunk, std::size_t) { work(chunk); };
  const Routine take = [](std::size_t, std::size_t) {};
  // No slots: every chunk may run at once.
  runOrderedImpl(job, std::max<std::size_t>(1, chunkCount), compute, take, &threadInit);
}

void setChunkWaitHook(std::function<void()> hook) {
  WaitHook& h = waitHook();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.hook = std::move(hook);
  h.thread = std::this_thread::get_id();
}

}  // namespace ps
