#pragma once
// The ordered-chunk runner every solver and table fill runs on.
//
// A computation is cut into numbered chunks. Each chunk is computed on a
// worker thread into a slot of its own (cache-line aligned, reused once the
// chunk has been taken), and the slots are taken by the calling thread in
// chunk order: the sums are added in the same order and the buffered lines
// are written in the same order on any number of threads, so a fixed seed
// gives the same figures and files whatever the thread count. The calling
// thread takes the slots in order, runs the progress hook and the window's
// wait hook, and is the only thread that writes a file; it computes chunks
// itself only when one worker is asked for and it has no window to keep
// painted (or when the pool is busy), which spares the hand-over.
//
// The workers belong to one pool that lives for the whole program: they are
// started the first time so many are asked for, set the floating-point mode
// of a computing thread (setFlushToZero) and then wait for work, so a run
// pays no thread start. Chunks are handed out in order from one atomic
// position; at most `window` chunks are ahead of the last one taken, so a
// long run keeps few slots. Nothing spins: a worker ahead of the window and
// the calling thread waiting for chunks sleep until they are woken.
//
// Failures: a chunk that throws stops the run: no chunk is handed out after
// it, the chunks already running finish, the slots below the lowest failing
// chunk are still taken (every chunk below it had been handed out) and its
// exception is rethrown: the same exception, after the same takes, on any
// number of threads. An exception of the `take` routine (or of the job's
// `work` as the caller counts a chunk taken) stops the run the same way and
// is rethrown (it comes before any failing chunk above it), and so does an
// exception of the progress hook or the wait hook: no hook runs after it,
// and the chunks still running finish before it leaves the run. A run that
// finds the pool busy (a run inside a chunk, or two callers at once) runs
// its chunks on the calling thread, in order.
//
// Stops: a run checks a stop request (ChunkJob::stop, the program's own by
// default) before it hands out a chunk, before it takes one, before each
// hook and at each wait tick. Once the run has seen it, no chunk is handed
// out or taken and no hook runs; the chunks still running finish, and
// RunStopped leaves the run (before any failure of a chunk): as soon as the
// chunk being computed ends on one thread, within a tick on several. A stop
// that comes while the run waits for its last workers to leave is left to
// the caller (RunStop::throwIfRequested).
//
// Usage:
//   struct Sums { double total = 0; ChunkLines lines; void reset() {...} };
//   ChunkJob job{chunkCount, threads};
//   job.progress = [&](const ChunkProgress& p) { ... };        // optional
//   runOrderedChunks<Sums>(job,
//       [&](std::size_t chunk, Sums& s) { ... compute chunk ... },   // a worker
//       [&](std::size_t chunk, Sums& s) { all.add(s); ... });        // the caller, in order
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ps {

// Flush denormal results to zero and read denormal operands as zero on the
// calling thread (every worker of the pool does this when it starts).
void setFlushToZero();

// How far a run has come, as its calling thread sees it.
struct ChunkProgress {
  std::size_t chunksDone = 0;  // chunks taken (computed and taken in order)
  std::size_t chunkCount = 0;
  double workDone = 0;         // their work (ChunkJob::work), in the job's own unit
  double workTotal = 0;
  double seconds = 0;          // since the run started
  // What the workers have got through, taken or not: the chunks computed
  // (taken ones included), and their work plus half the work of the chunks
  // being computed. On many threads the chunks taken lag far behind: each
  // worker is busy with a chunk of its own while the next one to take is
  // still running.
  std::size_t chunksComputed = 0;
  double workComputed = 0;
  int workers = 1;  // threads computing the chunks
  // The share of the work done, 0..1.
  double share() const { return workTotal > 0 ? workDone / workTotal : 0.0; }
  // The share the workers have got through, 0..1.
  double computedShare() const { return workTotal > 0 ? workComputed / workTotal : 0.0; }
};

// A request to stop runs, made from any thread (a signal's thread, a test).
// It stays made: a stopped program does not compute again. The first
// reason given is kept.
class RunStop {
 public:
  // `reason`: any number but 0, the requester's own (the program gives the
  // signal that interrupted it).
  void request(int reason) noexcept;
  int reason() const noexcept { return reason_.load(std::memory_order_acquire); }
  bool requested() const noexcept { return reason() != 0; }
  // Throws RunStopped when a stop has been requested.
  void throwIfRequested() const;
  // Forgets the request (tests that request the program's own stop).
  void clear() noexcept { reason_.store(0, std::memory_order_release); }

 private:
  std::atomic<int> reason_{0};
};

// A run (or a computation) ended by a stop request, with its reason.
struct RunStopped : std::runtime_error {
  explicit RunStopped(int why);
  int reason;
};

// The program's stop request, which every run checks unless its job names
// another.
RunStop& programStop();

struct ChunkJob {
  std::size_t chunkCount = 0;
  int threads = 1;  // workers computing the chunks (at least one)
  // The work of one chunk in any unit, for the progress (empty: 1 each).
  // Called for every chunk before the run starts and again when it is
  // taken, on the calling thread.
  std::function<double(std::size_t chunk)> work;
  // Runs on the calling thread after each chunk it has taken and about
  // every 50 ms while it waits.
  std::function<void(const ChunkProgress&)> progress;
  // Chunks ahead of the last one taken (0: eight per worker, at least 32).
  std::size_t window = 0;
  // The stop request the run checks (never null).
  const RunStop* stop = &programStop();
};

// The lines one chunk writes, appended to one buffer (one allocation kept
// from chunk to chunk), to be written in chunk order by the caller.
class ChunkLines {
 public:
  void add(std::string_view line) {
    text_.append(line);
    text_.push_back('\n');
    ++count_;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() {
    text_.clear();
    count_ = 0;
  }
  // Calls f(std::string_view line) for each line in order.
  template <typename F>
  void forEach(F&& f) const {
    std::size_t start = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      const std::size_t end = text_.find('\n', start);
      f(std::string_view(text_).substr(start, end - start));
      start = end + 1;
    }
  }

 private:
  std::string text_;
  std::size_t count_ = 0;
};

namespace detail {
// The runner behind the typed front: compute(chunk, slot) on the workers,
// take(chunk, slot) on the caller in chunk order; slot = chunk % window.
void runOrdered(const ChunkJob& job, std::size_t window,
                const std::function<void(std::size_t chunk, std::size_t slot)>& compute,
                const std::function<void(std::size_t chunk, std::size_t slot)>& take);
std::size_t windowOf(const ChunkJob& job);

template <typename T>
struct alignas(64) AlignedSlot {
  T value;
};
}  // namespace detail

// Runs job.chunkCount chunks: compute(chunk, Slot&) on a worker, then
// take(chunk, Slot&) on the calling thread in chunk order. A slot is reset
// before each chunk it receives: by its reset() when it has one (keeping
// its buffers), else by assigning Slot{}.
template <typename Slot, typename Compute, typename Take>
void runOrderedChunks(const ChunkJob& job, Compute&& compute, Take&& take) {
  const std::size_t window = detail::windowOf(job);
  std::vector<detail::AlignedSlot<Slot>> cells(window);
  detail::runOrdered(
      job, window,
      [&](std::size_t chunk, std::size_t slot) {
        Slot& s = cells[slot].value;
        if constexpr (requires { s.reset(); })
          s.reset();
        else
          s = Slot{};
        compute(chunk, s);
      },
      [&](std::size_t chunk, std::size_t slot) { take(chunk, cells[slot].value); });
}

// Chunks without slots: work(chunk) on the workers. threadInit, when given,
// runs once on each worker that takes part, before its first chunk.
void runChunks(std::size_t chunkCount, int threads, const std::function<void(std::size_t chunk)>& work,
               const std::function<void()>& threadInit = {});

// A routine that the calling thread of a run, when it set the hook, runs
// about every 50 ms while the workers compute: the window program sets one
// that repaints its windows without taking user input, so they stay painted
// during a long pass. Set it before any computation starts; an empty
// routine removes it.
void setChunkWaitHook(std::function<void()> hook);

// Most workers the pool starts, whatever a run asks for.
inline constexpr int kMaxWorkerThreads = 256;

}  // namespace ps
