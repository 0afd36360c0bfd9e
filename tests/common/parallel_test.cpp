// The ordered-chunk runner: the same figures on any number of threads, slots
// taken in chunk order on the calling thread, a bounded window, failures,
// progress, the program's pool and the window's wait hook.
#include "common/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/random.h"

namespace {

// A chunked sampling in the way the solvers do it: each chunk owns its
// stream and its slot, the slots are taken in chunk order.
double sampledSum(int threads, std::uint64_t seed) {
  struct Sum {
    double value = 0;
  };
  ps::ChunkJob job;
  job.chunkCount = 64;
  job.threads = threads;
  job.window = 5;  // fewer slots than chunks: slots are reused
  double total = 0;
  ps::runOrderedChunks<Sum>(
      job,
      [&](std::size_t chunk, Sum& s) {
        ps::Random r = ps::Random::forChunk(seed, chunk);
        for (int i = 0; i < 10000; ++i) s.value += r.next() * 1e-3 / (1 + i % 7);
      },
      [&](std::size_t, const Sum& s) { total += s.value; });
  return total;
}

TEST(ChunkRunner, GivesTheSameFiguresOnOneAndOnEightThreads) {
  const double one = sampledSum(1, 2024);
  EXPECT_EQ(sampledSum(8, 2024), one);
  EXPECT_EQ(sampledSum(3, 2024), one);
  EXPECT_NE(sampledSum(8, 2025), one);
}

// Each slot is taken once, in chunk order, on the calling thread, holding
// what its chunk computed; a worker never runs more than the window ahead.
TEST(ChunkRunner, TakesSlotsInChunkOrderOnTheCallingThreadWithinTheWindow) {
  for (int threads : {1, 4, 8}) {
    SCOPED_TRACE(threads);
    struct Slot {
      std::size_t chunk = 999;
      ps::ChunkLines lines;
      void reset() { lines.clear(); }
    };
    const auto caller = std::this_thread::get_id();
    std::atomic<std::size_t> taken{0};
    std::atomic<std::size_t> furthestAhead{0};
    std::atomic<bool> computedOnCaller{false};
    std::vector<std::size_t> order;
    std::vector<std::string> lines;
    ps::ChunkJob job;
    job.chunkCount = 200;
    job.threads = threads;
    job.window = 6;
    ps::runOrderedChunks<Slot>(
        job,
        [&](std::size_t chunk, Slot& s) {
          if (std::this_thread::get_id() == caller) computedOnCaller = true;
          const std::size_t ahead = chunk - taken.load();
          std::size_t seen = furthestAhead.load();
          while (ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead)) {
          }
          EXPECT_TRUE(s.lines.empty()) << "a slot is reset before its next chunk";
          s.chunk = chunk;
          s.lines.add("chunk " + std::to_string(chunk));
          if (chunk % 3 == 0) s.lines.add("");
          if (chunk % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
        },
        [&](std::size_t chunk, Slot& s) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          EXPECT_EQ(s.chunk, chunk);
          order.push_back(chunk);
          s.lines.forEach([&](std::string_view line) { lines.emplace_back(line); });
          taken = chunk + 1;
        });
    ASSERT_EQ(order.size(), 200u);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(lines.size(), 200u + 67u);
    EXPECT_EQ(lines[0], "chunk 0");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines.back(), "chunk 199");
    EXPECT_LT(furthestAhead.load(), 6u);
    // One worker: the calling thread computes itself; more: the pool does.
    EXPECT_EQ(computedOnCaller.load(), threads == 1);
  }
}

TEST(ChunkRunner, RunsEveryChunkOnceAndEachThreadsInitOnce) {
  for (int threads : {1, 2, 8, 100}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> runs(37);
    std::atomic<int> inits{0};
    ps::runChunks(
        runs.size(), threads, [&](std::size_t c) { ++runs[c]; }, [&] { ++inits; });
    for (auto& r : runs) EXPECT_EQ(r.load(), 1);
    EXPECT_EQ(inits.load(), std::min<int>(threads, 37));
  }
  ps::runChunks(0, 8, [](std::size_t) { FAIL(); });
}

struct FileFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TEST(ChunkRunner, RethrowsTheLowestFailingChunksExceptionAndTakesNothingAfterIt) {
  for (int threads : {1, 8}) {
    SCOPED_TRACE(threads);
    std::atomic<int> ran{0};
    std::size_t lastTaken = 0;
    struct Slot {
      int unused = 0;
    };
    ps::ChunkJob job;
    job.chunkCount = 200;
    job.threads = threads;
    try {
      ps::runOrderedChunks<Slot>(
          job,
          [&](std::size_t c, Slot&) {
            ++ran;
            if (c == 150) throw std::runtime_error("chunk 150");
            if (c == 40) throw FileFault("chunk 40");
          },
          [&](std::size_t c, Slot&) { lastTaken = c; });
      ADD_FAILURE() << "nothing thrown";
    } catch (const FileFault& e) {
      EXPECT_EQ(std::string(e.what()), "chunk 40");
    }
    EXPECT_EQ(lastTaken, 39u) << "every chunk below the failure is taken, none after it";
    // No chunk is handed out after the failure: at most a window beyond it ran.
    EXPECT_LE(ran.load(), 41 + 64);
    if (threads == 1) {
      EXPECT_EQ(ran.load(), 41) << "chunks after a failure are skipped";
    }
  }
}

// A failure of the take routine (a file that cannot be written) stops the
// run the same way; a failing chunk above it does not hide it.
TEST(ChunkRunner, AFailingTakeStopsTheRun) {
  struct Slot {
    int unused = 0;
  };
  ps::ChunkJob job;
  job.chunkCount = 500;
  job.threads = 4;
  job.window = 8;
  std::atomic<int> ran{0};
  int takes = 0;
  try {
    ps::runOrderedChunks<Slot>(
        job,
        [&](std::size_t c, Slot&) {
          ++ran;
          if (c == 15) throw std::runtime_error("chunk 15");
        },
        [&](std::size_t c, Slot&) {
          ++takes;
          if (c == 10) throw FileFault("disk full");
        });
    ADD_FAILURE() << "nothing thrown";
  } catch (const FileFault& e) {
    EXPECT_EQ(std::string(e.what()), "disk full");
  }
  EXPECT_EQ(takes, 11);
  EXPECT_LE(ran.load(), 11 + 8);
}

// The progress hook runs on the calling thread and counts the chunks' work.
TEST(ChunkRunner, ReportsProgressOnTheCallingThread) {
  const auto caller = std::this_thread::get_id();
  std::vector<ps::ChunkProgress> seen;
  ps::ChunkJob job;
  job.chunkCount = 40;
  job.threads = 3;
  job.work = [](std::size_t c) { return c < 20 ? 1.0 : 3.0; };
  job.progress = [&](const ps::ChunkProgress& p) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    seen.push_back(p);
  };
  ps::runChunks(1, 1, [](std::size_t) {});  // the pool is up
  struct Slot {
    int unused = 0;
  };
  ps::runOrderedChunks<Slot>(job, [](std::size_t, Slot&) {}, [](std::size_t, Slot&) {});
  ASSERT_GE(seen.size(), 40u);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i].chunksDone, seen[i - 1].chunksDone);
    EXPECT_GE(seen[i].seconds, seen[i - 1].seconds);
  }
  for (const ps::ChunkProgress& p : seen) {
    EXPECT_GE(p.chunksComputed, p.chunksDone);
    EXPECT_GE(p.workComputed, p.workDone);
    EXPECT_LE(p.workComputed, p.workTotal);
    EXPECT_EQ(p.workers, 3);
  }
  EXPECT_EQ(seen.back().chunksDone, 40u);
  EXPECT_EQ(seen.back().chunkCount, 40u);
  EXPECT_DOUBLE_EQ(seen.back().workTotal, 80.0);
  EXPECT_DOUBLE_EQ(seen.back().share(), 1.0);
}

// The workers live for the program: a second run starts no thread.
TEST(ChunkRunner, WorkersArePooledForTheProgram) {
  // Four chunks that wait for each other: four workers at once.
  auto workerIds = [] {
    std::mutex m;
    std::set<std::thread::id> ids;
    std::atomic<int> started{0};
    ps::runChunks(4, 4, [&](std::size_t) {
      ++started;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (started.load() < 4 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
      std::lock_guard<std::mutex> lock(m);
      ids.insert(std::this_thread::get_id());
    });
    return ids;
  };
  const auto first = workerIds();
  EXPECT_EQ(first.size(), 4u);
  EXPECT_EQ(workerIds(), first);
}

// A run started inside a chunk (or while another caller holds the pool)
// runs its chunks on its own thread, in order, and finishes.
TEST(ChunkRunner, ARunInsideAChunkRunsOnItsOwnThread) {
  std::atomic<int> inner{0};
  ps::runChunks(8, 4, [&](std::size_t) {
    const auto me = std::this_thread::get_id();
    ps::runChunks(5, 4, [&](std::size_t) {
      EXPECT_EQ(std::this_thread::get_id(), me);
      ++inner;
    });
  });
  EXPECT_EQ(inner.load(), 40);
}

// The window program's hook: the calling thread keeps its windows painted
// while the workers take every chunk; a hook set on another thread is not
// this thread's and is not run.
TEST(ChunkRunner, TheThreadThatSetAWaitHookRunsItWhileItWaits) {
  const double plain = sampledSum(2, 7);
  for (bool ownHook : {true, false}) {
    SCOPED_TRACE(ownHook);
    std::atomic<int> hookCalls{0};
    auto hook = [&] { ++hookCalls; };
    if (ownHook) ps::setChunkWaitHook(hook);
    else std::thread([&] { ps::setChunkWaitHook(hook); }).join();
    const auto caller = std::this_thread::get_id();
    std::atomic<int> onCaller{0};
    ps::runChunks(6, 2, [&](std::size_t) {
      if (std::this_thread::get_id() == caller) ++onCaller;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    });
    EXPECT_EQ(sampledSum(2, 7), plain) << "the same figures with the hook";
    EXPECT_EQ(onCaller.load(), 0);
    if (ownHook) EXPECT_GE(hookCalls.load(), 1);
    else EXPECT_EQ(hookCalls.load(), 0);
    ps::setChunkWaitHook({});
  }
}

// A progress or wait hook that throws stops the run, and so does the job's
// work of a chunk throwing when the caller counts that chunk taken (its
// second call for the chunk, after the one that sums the work before the
// run): the exception leaves the runner only after every chunk still
// running has finished with its slot, and no chunk starts after it.
TEST(ChunkRunner, AThrowingHookEndsTheRunAfterTheRunningChunks) {
  enum class Thrower { Progress, WaitHook, Work };
  for (Thrower thrower : {Thrower::Progress, Thrower::WaitHook, Thrower::Work}) {
    SCOPED_TRACE(static_cast<int>(thrower));
    struct Slot {
      std::vector<int> cells = std::vector<int>(64, 0);
    };
    std::atomic<int> running{0}, started{0};
    int hookCalls = 0;
    auto failingHook = [&] {
      if (++hookCalls == 2) throw std::runtime_error("hook");
    };
    ps::ChunkJob job;
    job.chunkCount = 200;
    job.threads = 4;
    job.window = 8;
    if (thrower == Thrower::Progress) {
      job.progress = [&](const ps::ChunkProgress&) { failingHook(); };
    } else if (thrower == Thrower::WaitHook) {
      ps::setChunkWaitHook(failingHook);
    } else {
      job.work = [&](std::size_t chunk) {
        if (chunk == 3) failingHook();
        return 1.0;
      };
    }
    bool thrown = false;
    try {
      ps::runOrderedChunks<Slot>(
          job,
          [&](std::size_t, Slot& s) {
            ++running;
            ++started;
            // Long enough that the caller waits (and ticks) while chunks run.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            for (int& c : s.cells) ++c;
            --running;
          },
          [](std::size_t, Slot&) {});
    } catch (const std::runtime_error& e) {
      thrown = true;
      EXPECT_STREQ(e.what(), "hook");
      EXPECT_EQ(running.load(), 0) << "a worker still used the run";
    }
    ps::setChunkWaitHook({});
    EXPECT_TRUE(thrown);
    EXPECT_EQ(hookCalls, 2) << "no hook after the failing one";
    EXPECT_LT(started.load(), 200);
    // The pool is usable again.
    EXPECT_EQ(sampledSum(4, 11), sampledSum(1, 11));
  }
}

// A stop request ends a run at the next chunk: the chunk being computed
// finishes, nothing is taken and no hook runs after the runner has seen it,
// and RunStopped with the request's reason leaves the run once no worker
// uses it. The stop is requested by the take routine (the caller's own
// thread) or by another thread while a chunk is being computed (a signal's
// thread), on one thread and on several.
TEST(ChunkRunner, AStopRequestEndsTheRunAtTheNextChunk) {
  enum class From { Take, OtherThread };
  struct Case {
    From from;
    int threads;
    std::size_t taken;       // chunks taken before the run ends (at most, when not `exact`)
    bool exact;
    std::size_t maxStarted;  // chunks started at most: on one thread, none after the stop
  };
  // On several threads, chunks inside the window may have started before
  // the stop was requested, and the caller need not have taken every chunk
  // below the one that was being computed.
  const Case cases[] = {{From::Take, 1, 21, true, 21}, {From::Take, 4, 21, true, 21 + 8},
                        {From::OtherThread, 1, 5, true, 6}, {From::OtherThread, 4, 5, false, 5 + 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.from == From::Take ? "take" : "other thread") << ", " << c.threads
                                    << " threads");
    struct Slot {
      std::vector<int> cells = std::vector<int>(64, 0);
    };
    ps::RunStop stop;
    // Chunk 5 waits for the other thread's request: the request comes while
    // it is being computed, and it is done only after the request.
    std::mutex m;
    std::condition_variable changed;
    std::thread requester;
    std::atomic<int> running{0}, started{0};
    std::atomic<std::size_t> takes{0};
    int hooksAfterStop = 0;
    ps::ChunkJob job;
    job.chunkCount = 400;
    job.threads = c.threads;
    job.window = 8;
    job.stop = &stop;
    job.progress = [&](const ps::ChunkProgress&) {
      if (stop.requested()) ++hooksAfterStop;
    };
    bool thrown = false;
    try {
      ps::runOrderedChunks<Slot>(
          job,
          [&](std::size_t chunk, Slot& s) {
            ++running;
            ++started;
            if (c.from == From::OtherThread && chunk == 5) {
              std::unique_lock<std::mutex> lock(m);
              requester = std::thread([&] {
                std::lock_guard<std::mutex> requesting(m);
                stop.request(15);
                changed.notify_all();
              });
              changed.wait(lock, [&] { return stop.requested(); });
            }
            for (int& cell : s.cells) ++cell;
            --running;
          },
          [&](std::size_t chunk, Slot& s) {
            EXPECT_EQ(chunk, takes.load());
            EXPECT_EQ(s.cells[0], 1);
            ++takes;
            if (c.from == From::Take && chunk == 20) stop.request(2);
          });
    } catch (const ps::RunStopped& e) {
      thrown = true;
      EXPECT_EQ(e.reason, c.from == From::Take ? 2 : 15);
      EXPECT_EQ(running.load(), 0) << "a worker still used the run";
    }
    if (requester.joinable()) requester.join();
    EXPECT_TRUE(thrown);
    if (c.exact)
      EXPECT_EQ(takes.load(), c.taken);
    else
      EXPECT_LE(takes.load(), c.taken);
    EXPECT_EQ(hooksAfterStop, 0);
    EXPECT_LE(static_cast<std::size_t>(started.load()), c.maxStarted);
  }
  // The pool is usable again.
  EXPECT_EQ(sampledSum(4, 11), sampledSum(1, 11));
}

// A stop requested before a run starts computes nothing; a request that is
// never made leaves a run as it was. A job checks the program's own stop
// unless it names another, and so does a run without slots (the table
// fills); the first reason given is kept.
TEST(ChunkRunner, RunsCheckTheProgramsStopUnlessTheJobNamesAnother) {
  ps::RunStop unused;
  double figures = 0;
  {
    struct Sum {
      double value = 0;
    };
    ps::ChunkJob job;
    job.chunkCount = 64;
    job.threads = 4;
    job.stop = &unused;
    ps::runOrderedChunks<Sum>(
        job, [](std::size_t chunk, Sum& s) { s.value = 1.0 / static_cast<double>(chunk + 1); },
        [&](std::size_t, const Sum& s) { figures += s.value; });
  }
  double expected = 0;
  for (std::size_t chunk = 0; chunk < 64; ++chunk) expected += 1.0 / static_cast<double>(chunk + 1);
  EXPECT_EQ(figures, expected);

  EXPECT_EQ(ps::ChunkJob{}.stop, &ps::programStop());
  ps::programStop().request(1);
  ps::programStop().request(15);
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    std::atomic<int> computed{0};
    try {
      ps::runChunks(10, threads, [&](std::size_t) { ++computed; });
      ADD_FAILURE() << "nothing thrown";
    } catch (const ps::RunStopped& e) {
      EXPECT_EQ(e.reason, 1);
    }
    EXPECT_EQ(computed.load(), 0);
  }
  ps::programStop().clear();
  EXPECT_FALSE(ps::programStop().requested());
  EXPECT_EQ(sampledSum(4, 11), sampledSum(1, 11));
}

TEST(ChunkLines, KeepsLinesInOrderAndItsStorageWhenCleared) {
  ps::ChunkLines lines;
  EXPECT_TRUE(lines.empty());
  lines.add(" karaul 5 6");
  lines.add("");
  lines.add("последняя");
  std::vector<std::string> out;
  lines.forEach([&](std::string_view l) { out.emplace_back(l); });
  EXPECT_EQ(out, (std::vector<std::string>{" karaul 5 6", "", "последняя"}));
  EXPECT_EQ(lines.size(), 3u);
  lines.clear();
  EXPECT_TRUE(lines.empty());
  out.clear();
  lines.forEach([&](std::string_view l) { out.emplace_back(l); });
  EXPECT_TRUE(out.empty());
}

TEST(FlushToZero, TinyResultsBecomeZero) {
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
  double result = 1;
  std::thread t([&] {
    ps::setFlushToZero();
    volatile double tiny = 1e-300;
    result = tiny * 1e-10;
  });
  t.join();
  EXPECT_EQ(result, 0.0);
  // The pool's workers compute in that mode too.
  double onWorker[2] = {1, 1};
  ps::runChunks(2, 2, [&](std::size_t chunk) {
    volatile double tiny = 1e-300;
    onWorker[chunk] = tiny * 1e-10;
  });
  EXPECT_EQ(onWorker[0], 0.0);
  EXPECT_EQ(onWorker[1], 0.0);
  // So does a calling thread that runs the chunks itself, and it gets its
  // own mode back after.
  double here = 1, after = 0;
  std::thread caller([&] {
    ps::runChunks(1, 1, [&](std::size_t) {
      volatile double tiny = 1e-300;
      here = tiny * 1e-10;
    });
    volatile double tiny = 1e-300;
    after = tiny * 1e-10;
  });
  caller.join();
  EXPECT_EQ(here, 0.0);
  EXPECT_NE(after, 0.0);
#else
  GTEST_SKIP();
#endif
}

}  // namespace
