#include "common/parallel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace ps {

namespace {

// The thread's floating-point control bits (MXCSR, FPCR), and the same with
// denormal results flushed to zero and denormal operands read as zero.
#if defined(__x86_64__) || defined(__i386__)
using FloatMode = unsigned;
FloatMode floatMode() { return _mm_getcsr(); }
void setFloatMode(FloatMode mode) { _mm_setcsr(mode); }
FloatMode flushingToZero(FloatMode mode) { return mode | 0x8040; }  // FTZ (bit 15), DAZ (bit 6)
#elif defined(__aarch64__)
using FloatMode = std::uint64_t;
FloatMode floatMode() {
  FloatMode fpcr;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
  return fpcr;
}
void setFloatMode(FloatMode fpcr) { __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr)); }
FloatMode flushingToZero(FloatMode fpcr) { return fpcr | (FloatMode{1} << 24); }  // FZ flushes results and operands
#else
using FloatMode = int;
FloatMode floatMode() { return 0; }
void setFloatMode(FloatMode) {}
FloatMode flushingToZero(FloatMode mode) { return mode; }
#endif

// Computes in the pool's floating-point mode on a thread that is not the
// pool's (the calling thread running the chunks itself), and gives the
// thread its own mode back after.
class PoolFloatMode {
 public:
  PoolFloatMode() : saved_(floatMode()) { setFloatMode(flushingToZero(saved_)); }
  ~PoolFloatMode() { setFloatMode(saved_); }
  PoolFloatMode(const PoolFloatMode&) = delete;
  PoolFloatMode& operator=(const PoolFloatMode&) = delete;

 private:
  FloatMode saved_;
};

}  // namespace

void setFlushToZero() { setFloatMode(flushingToZero(floatMode())); }

void RunStop::request(int why) noexcept {
  if (why == 0) return;
  int none = 0;
  reason_.compare_exchange_strong(none, why, std::memory_order_acq_rel);
}

void RunStop::throwIfRequested() const {
  if (const int why = reason()) throw RunStopped(why);
}

RunStopped::RunStopped(int why) : std::runtime_error("stopped on request " + std::to_string(why)), reason(why) {}

RunStop& programStop() {
  static RunStop stop;
  return stop;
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
// the caller's stack until every worker has left it. Handing out, finishing
// and taking a chunk are atomic steps; the mutex is taken only to wait (a
// worker ahead of the window, the caller ahead of the workers) and to wake a
// waiter.
struct Run {
  const Routine* compute = nullptr;
  const std::function<void()>* threadInit = nullptr;
  const RunStop* stopRequest = nullptr;
  std::size_t chunkCount = 0, window = 1;

  std::mutex m;
  std::condition_variable workCv;  // workers ahead of the window
  std::condition_variable doneCv;  // the caller, for a chunk or for the workers to leave
  std::atomic<std::size_t> next{0};   // the next chunk to hand out
  std::atomic<std::size_t> taken{0};  // chunks the caller has taken
  std::atomic<bool> stop{false};      // a chunk failed: hand out no more
  std::atomic<bool> over{false};      // the caller takes no more: leave
  std::atomic<int> windowWaiters{0};
  std::atomic<std::size_t> callerWaitsFor{kNotDone};
  std::unique_ptr<std::atomic<std::size_t>[]> doneChunk;  // by slot: the chunk computed into it
  std::size_t failedChunk = kNotDone;  // with m
  std::exception_ptr failure;          // with m
  int active = 0;                      // with m: workers still in the run

  void fail(std::size_t chunk) {
    std::lock_guard<std::mutex> lock(m);
    if (chunk < failedChunk) {
      failedChunk = chunk;
      failure = std::current_exception();
    }
    stop = true;
    doneCv.notify_all();
  }

  // Waits until `chunk` is inside the window; false when the run is over.
  bool waitForWindow(std::size_t chunk) {
    if (chunk < taken.load() + window) return true;
    std::unique_lock<std::mutex> lock(m);
    ++windowWaiters;
    workCv.wait(lock, [&] { return over.load() || chunk < taken.load() + window; });
    --windowWaiters;
    return !over.load();
  }

  // A worker's part: chunks in order while the window allows.
  void participate() {
    bool initialised = true;
    if (threadInit && *threadInit) {
      try {
        (*threadInit)();
      } catch (...) {
        fail(0);
        initialised = false;
      }
    }
    while (initialised && !stop.load() && !stopRequest->requested()) {
      const std::size_t chunk = next.fetch_add(1);
      if (chunk >= chunkCount || !waitForWindow(chunk)) break;
      try {
        (*compute)(chunk, chunk % window);
      } catch (...) {
        fail(chunk);
        break;
      }
      doneChunk[chunk % window].store(chunk);
      if (callerWaitsFor.load() == chunk) {
        std::lock_guard<std::mutex> lock(m);
        doneCv.notify_all();
      }
    }
    // The caller may leave (and the run end) as soon as this is seen.
    std::lock_guard<std::mutex> lock(m);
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

// The chunks in order on the calling thread (one worker is asked for, or
// the pool is busy or has no worker to give).
void runHere(const ChunkJob& job, std::size_t window, const Routine& compute, const Routine& take,
             const std::function<void()>* threadInit, double workTotal) {
  // The same figures as on the pool's workers, whatever the caller's mode.
  const PoolFloatMode mode;
  if (threadInit && *threadInit) (*threadInit)();
  const auto start = std::chrono::steady_clock::now();
  ChunkProgress progress{0, job.chunkCount, 0, workTotal, 0};
  for (std::size_t chunk = 0; chunk < job.chunkCount; ++chunk) {
    job.stop->throwIfRequested();
    compute(chunk, chunk % window);
    job.stop->throwIfRequested();
    take(chunk, chunk % window);
    if (!job.progress) continue;
    job.stop->throwIfRequested();
    ++progress.chunksDone;
    progress.workDone += job.work ? job.work(chunk) : 1.0;
    progress.chunksComputed = progress.chunksDone;
    progress.workComputed = progress.workDone;
    progress.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    job.progress(progress);
  }
}

// The work of all the job's chunks.
double workOf(const ChunkJob& job) {
  if (!job.work) return static_cast<double>(job.chunkCount);
  double total = 0;
  for (std::size_t c = 0; c < job.chunkCount; ++c) total += job.work(c);
  return total;
}

// The wait hook, when the calling thread set it.
std::function<void()> callersWaitHook() {
  WaitHook& h = waitHook();
  std::lock_guard<std::mutex> lock(h.mutex);
  if (h.hook && h.thread == std::this_thread::get_id()) return h.hook;
  return {};
}

void runOrderedImpl(const ChunkJob& job, std::size_t window, const Routine& compute, const Routine& take,
                    const std::function<void()>* threadInit) {
  if (job.chunkCount == 0) return;
  const double workTotal = workOf(job);
  const std::function<void()> hook = callersWaitHook();
  // One worker and no windows to keep painted: the calling thread computes
  // the chunks itself, which spares the hand-over.
  const std::size_t wanted = std::min<std::size_t>(
      job.chunkCount, static_cast<std::size_t>(std::clamp(job.threads, 1, kMaxWorkerThreads)));
  if (wanted == 1 && !hook) {
    runHere(job, window, compute, take, threadInit, workTotal);
    return;
  }
  Pool& workers = pool();
  std::unique_lock<std::mutex> busy(workers.busy, std::try_to_lock);
  const int n = busy.owns_lock() ? workers.ensure(static_cast<int>(wanted)) : 0;
  if (n == 0) {
    runHere(job, window, compute, take, threadInit, workTotal);
    return;
  }
  const int participants = std::min(n, static_cast<int>(wanted));
  const auto start = std::chrono::steady_clock::now();

  Run run;
  run.compute = &compute;
  run.threadInit = threadInit;
  run.stopRequest = job.stop;
  run.chunkCount = job.chunkCount;
  run.window = window;
  run.doneChunk = std::make_unique<std::atomic<std::size_t>[]>(window);
  for (std::size_t s = 0; s < window; ++s) run.doneChunk[s].store(kNotDone);
  run.active = participants;
  workers.start(&run, participants);

  // The hooks about every tick, whether the caller waits or not.
  ChunkProgress progress{0, job.chunkCount, 0, workTotal, 0};
  progress.workers = participants;
  // The chunks past the last one taken: computed, or being computed (half
  // their work). A chunk handed out beyond the window waits and counts none.
  auto countComputed = [&] {
    progress.chunksComputed = progress.chunksDone;
    progress.workComputed = progress.workDone;
    const std::size_t first = run.taken.load();
    const std::size_t end = std::min({run.next.load(), job.chunkCount, first + window});
    for (std::size_t c = first; c < end; ++c) {
      const double work = job.work ? job.work(c) : 1.0;
      if (run.doneChunk[c % window].load() == c) {
        ++progress.chunksComputed;
        progress.workComputed += work;
      } else {
        progress.workComputed += work / 2;
      }
    }
  };
  auto nextTick = start + kWaitTick;
  // A failure on the calling thread: of the take routine, of a chunk's work
  // or of a hook, or a stop request. It stops the run like a failing chunk,
  // no hook runs after it, and the workers still leave the run before it is
  // rethrown.
  std::exception_ptr callerFailure;
  auto stopRequested = [&] {
    if (callerFailure || !job.stop->requested()) return false;
    callerFailure = std::make_exception_ptr(RunStopped(job.stop->reason()));
    return true;
  };
  // The hooks when a tick has passed (or `always`); a stop request is
  // looked at first unless the run waits `toTheEnd` for its workers.
  auto tick = [&](bool always, bool toTheEnd = false) {
    if (callerFailure || (!toTheEnd && stopRequested())) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextTick && !always) return;
    progress.seconds = std::chrono::duration<double>(now - start).count();
    try {
      if (now >= nextTick) {
        nextTick = now + kWaitTick;
        if (hook) hook();
      }
      if (!job.progress) return;
      countComputed();
      job.progress(progress);
    } catch (...) {
      callerFailure = std::current_exception();
    }
  };
  // Waits under the run's mutex until `ready`, with the hooks between; also
  // ends at a failure on the calling thread unless `toTheEnd`.
  auto waitUntil = [&](auto ready, bool toTheEnd = false) {
    std::unique_lock<std::mutex> lock(run.m);
    while (!ready()) {
      run.doneCv.wait_until(lock, nextTick);
      if (ready()) break;
      lock.unlock();
      tick(false, toTheEnd);
      lock.lock();
      if (callerFailure && !toTheEnd) break;
    }
  };

  bool failedBelow = false;  // a chunk below the next one to take failed
  for (std::size_t chunk = 0; chunk < job.chunkCount && !failedBelow && !callerFailure; ++chunk) {
    std::atomic<std::size_t>& done = run.doneChunk[chunk % window];
    // Wait for a chunk half a window ahead rather than for this one: the
    // caller then wakes once for many chunks. After a failure, and for a
    // chunk still running, wait for this one. Every chunk below a failing
    // one was handed out and is still taken.
    bool anyFailure = false, ahead = true;
    while (done.load() != chunk) {
      const std::size_t target = ahead && !anyFailure ? std::min(chunk + window / 2, job.chunkCount - 1) : chunk;
      ahead = false;
      run.callerWaitsFor = target;
      waitUntil([&] {
        anyFailure = run.failedChunk != kNotDone;
        failedBelow = run.failedChunk <= chunk;
        return failedBelow || run.doneChunk[target % window].load() == target || (anyFailure && target != chunk);
      });
      run.callerWaitsFor = kNotDone;
      if (failedBelow || callerFailure) break;
    }
    if (failedBelow || callerFailure || stopRequested()) break;
    try {
      take(chunk, chunk % window);
      progress.workDone += job.work ? job.work(chunk) : 1.0;
    } catch (...) {
      callerFailure = std::current_exception();
      break;
    }
    run.taken = chunk + 1;
    if (run.windowWaiters.load() > 0) {
      std::lock_guard<std::mutex> lock(run.m);
      run.workCv.notify_all();
    }
    ++progress.chunksDone;
    tick(true);
  }
  // The chunks still running finish; then the run's state may go.
  {
    std::lock_guard<std::mutex> lock(run.m);
    run.stop = true;
    run.over = true;
    run.workCv.notify_all();
  }
  waitUntil([&] { return run.active == 0; }, true);
  busy.unlock();
  // A failing take (or work, or hook) comes before any failing chunk above
  // it in chunk order.
  if (callerFailure) std::rethrow_exception(callerFailure);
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
