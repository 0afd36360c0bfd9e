// The computation driver every "РАСЧЕТ" runs through: its order of steps,
// the busy mark, one wording per kind of failure and what a failure leaves
// behind; the deviation for several boxes, the result line and the time
// estimate.
#include "driver/computation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../support/folder_lock.h"
#include "../support/outside_folder.h"
#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "driver/channel_numbers.h"
#include "driver/result_files.h"
#include "driver/result_log.h"
#include "driver/time_estimate.h"
#include "platform/channels.h"
#include "platform/dialog.h"
#include "platform/interrupts.h"
#include "platform/runtime.h"

namespace {

namespace fs = std::filesystem;

struct Driver : ::testing::Test {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ps::Dialog dialog;
  std::vector<std::string> steps;

  // Runs the driver with a game whose settings read as `refusal` and whose
  // passes do `passes`.
  void run(const std::string& refusal, const std::function<void(ps::ComputationRun&)>& passes) {
    ps::runComputation(dialog, 1006, 0,
                       {[&](const ps::Dialog&) {
                          steps.push_back(shell.busy ? "read, busy" : "read");
                          return refusal;
                        },
                        [&](ps::ComputationRun& r) {
                          steps.push_back("run, seed " + std::to_string(r.seed()));
                          passes(r);
                        },
                        [&](double minutes) {
                          steps.push_back(shell.busy ? "show, busy" : "show");
                          EXPECT_GE(minutes, 0.0);
                        }});
  }
};

TEST_F(Driver, ReadsRunsAndShowsInOrderWhileTheShellIsBusy) {
  ps::setFixedSeed(77);
  pstest::writeFile("strateg.txt", "old tables");
  pstest::writeFile("rezult.txt", "ruk=1\r\n");
  shell.text = {"a line of the last computation"};
  run("", [&](ps::ComputationRun&) {
    EXPECT_TRUE(shell.busy);
    EXPECT_FALSE(fs::exists("strateg.txt")) << "the strategy files are cleared before the passes";
  });
  ps::setFixedSeed(std::nullopt);
  EXPECT_EQ(steps, (std::vector<std::string>{"read, busy", "run, seed 77", "show"}));
  EXPECT_EQ(shell.events, (std::vector<std::string>{"busy", "not busy"}));
  EXPECT_TRUE(shell.text.empty()) << "the text window is cleared";
  EXPECT_EQ(pstest::readFile("rezult.txt"), "ruk=1\r\n");
}

// Settings that cannot be computed, and a run folder where another program
// computes (it holds the folder's lock: here a lock of another open of the
// folder): a message, and nothing is cleared or run.
TEST_F(Driver, ARefusalIsShownAndNothingRuns) {
  const struct {
    const char* what;
    std::string refusal;  // of the settings
    bool folderHeld;
    std::string message;
  } cases[] = {
      {"settings", "Поле «точность»: 0 вне допустимых значений 1..1000. Расчет не выполнен.", false,
       "Поле «точность»: 0 вне допустимых значений 1..1000. Расчет не выполнен."},
      {"another computation in the folder", "", true,
       "В этой папке уже идет расчет или очистка файлов другой копии программы. Расчет не выполнен."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    steps.clear();
    shell.messages.clear();
    shell.events.clear();
    pstest::writeFile("strateg.txt", "old tables");
    pstest::writeFile("rezult.txt.tmp", "half a li");
    {
      const pstest::FolderHeldElsewhere other(c.folderHeld);
      run(c.refusal, [](ps::ComputationRun&) { ADD_FAILURE(); });
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"read, busy"}));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0], c.message);
    // The busy mark is gone before the message box shows.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"busy", "not busy", "message"}));
    EXPECT_TRUE(fs::exists("strateg.txt")) << "nothing is cleared for a refused computation";
    EXPECT_TRUE(fs::exists("rezult.txt.tmp"));
  }
}

// Every kind of failure: one message in its own wording, in the text window
// and a message box; the busy mark restored first; the files the passes
// wrote taken back (one they created is deleted, "rezult.txt" cut back to
// its bytes before) and "time.txt" removed; no results.
TEST_F(Driver, EachKindOfFailureHasOneWording) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    std::string message;
  };
  const Case cases[] = {
      {"file", [] { throw ps::IoError(".\\kb=1\\13(2pairs).txt", "No space left on device"); },
       "Ошибка файла \".\\kb=1\\13(2pairs).txt\": No space left on device. Расчет остановлен."},
      {"memory, size known", [] { throw ps::NotEnoughMemory("таблицы значений рук", 11881376); },
       "Не хватает памяти для расчета: таблицы значений рук, 11881376 байт (11.3 МБ). Расчет остановлен."},
      {"memory", [] { throw std::bad_alloc(); }, "Не хватает памяти для расчета. Расчет остановлен."},
      {"overflow", [] { throw ps::FiguresOverflow(); },
       "Результаты расчета не выражаются конечными числами: выплаты или стоимости слишком велики. Расчет "
       "остановлен."},
      {"game's own", [] { throw ps::ComputationStopped("Оценка исходов дилера не готова."); },
       "Оценка исходов дилера не готова. Расчет остановлен."},
      {"a signal, seen by the chunk runner", [] { throw ps::RunStopped(SIGTERM); },
       "Расчет прерван сигналом SIGTERM; записанное им в файлы отменено."},
      // The stop came during the passes, after their last chunk: what was
      // written still goes.
      {"a signal during the passes, seen at their end", [] { ps::programStop().request(SIGHUP); },
       "Расчет прерван сигналом SIGHUP; записанное им в файлы отменено."},
      // The passes are over, but a folder of their files cannot be synced.
      {"a folder that cannot be synced",
       [] {
         ps::channels().setFault(
             [](ps::Channels::Step step, const std::string&) { return step == ps::Channels::Step::Sync ? EIO : 0; });
       },
       "Ошибка папки \".\": " + std::string(std::strerror(EIO)) + ". Расчет остановлен."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.messages.clear();
    shell.events.clear();
    steps.clear();
    pstest::writeFile("rezult.txt", "ruk=1\r\n");
    run("", [&](ps::ComputationRun&) {
      ps::channels().open(ps::channel::kResultLog, "exchange.txt");
      ps::channels().writeLine(ps::channel::kResultLog, "a line");
      ps::appendToResultLog({"ruk=2"});
      pstest::writeFile("time.txt", "     0.10 minute (time to waite)\r\n");
      c.fail();
    });
    ps::programStop().clear();
    ps::channels().setFault(nullptr);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0], c.message);
    EXPECT_EQ(shell.text.back(), c.message);
    EXPECT_EQ(shell.events, (std::vector<std::string>{"busy", "not busy", "message"}));
    EXPECT_EQ(steps.size(), 2u) << "no results after a failure";
    EXPECT_FALSE(ps::channels().isOpen(ps::channel::kResultLog));
    EXPECT_FALSE(fs::exists("exchange.txt"));
    EXPECT_FALSE(fs::exists(ps::temporaryName("exchange.txt"))) << "the open temporary goes too";
    EXPECT_EQ(pstest::readFile("rezult.txt"), "ruk=1\r\n");
    EXPECT_FALSE(fs::exists("time.txt"));
  }
}

// A take-back touches a file only while its name holds exactly the file in
// exactly the state the computation's last write left it; anything else is
// left as it is, and so is a file whose undoing fails, a temporary that
// cannot be deleted, and a folder it made that cannot be removed. The
// message names each (a few names, then the count of the rest), with the
// system's reason where the undoing failed, and says that everything was
// undone only when it was.
TEST_F(Driver, WhatTheTakeBackLeavesIsNamed) {
  pstest::OutsideFolder outside;
  const std::string before = "ruk=1    MO= -2.345%   CKO= 1.234\r\n";
  const std::string longer = before + "edited\r\n" + before;
  const std::string stopped = "Расчет прерван сигналом SIGTERM; записанное им в файлы отменено";
  const std::string changed =
      " не полностью. Файл \"rezult.txt\" изменен во время расчета кем-то другим и оставлен как есть.";
  const std::string readOnly = std::strerror(EROFS);
  using Step = ps::Channels::Step;
  const auto writeWhole = [](const std::string& name) {
    ps::channels().open(ps::channel::kStrategyFile, name);
    ps::channels().writeLine(ps::channel::kStrategyFile, "a table");
    ps::channels().close(ps::channel::kStrategyFile);
  };
  const struct {
    const char* what;
    bool logBefore;  // "rezult.txt" holds `before` when the computation starts
    std::function<void()> passes;  // its writes, and someone else's meddling
    std::function<int(Step, const std::string&)> fault;
    std::string log;   // "rezult.txt" afterwards; "-": absent
    std::string tail;  // the message after `stopped`
  } cases[] = {
      {"cut to nothing", true,
       [] {
         ps::appendToResultLog({"ruk=2"});
         fs::resize_file("rezult.txt", 0);
       },
       nullptr, "", changed},
      {"cut into a line", true,
       [] {
         ps::appendToResultLog({"ruk=2"});
         fs::resize_file("rezult.txt", 12);
       },
       nullptr, before.substr(0, 12), changed},
      {"replaced", true,
       [] {
         ps::appendToResultLog({"ruk=2"});
         fs::remove("rezult.txt");
         pstest::writeFile("rezult.txt", "a new log\r\n");
       },
       nullptr, "a new log\r\n", changed},
      {"given another name", true,
       [&] {
         ps::appendToResultLog({"ruk=2"});
         fs::create_hard_link("rezult.txt", outside.path() / "log.txt");
       },
       nullptr, before + "ruk=2\r\n",
       " не полностью. Файл \"rezult.txt\" получил во время расчета и другие имена (жесткая ссылка) и оставлен как "
       "есть."},
      // A log the computation made, deleted by someone else after its first
      // line; the next line makes another: the folder is as it was.
      {"the log it made, deleted and made again", false,
       [] {
         ps::appendToResultLog({"ruk=1"});
         fs::remove("rezult.txt");
         ps::appendToResultLog({"ruk=2"});
       },
       nullptr, "-", "."},
      {"the log it made, rewritten in place", false,
       [] {
         ps::appendToResultLog({"ruk=2"});
         pstest::writeFile("rezult.txt", "my notes");
       },
       nullptr, "my notes", changed},
      {"an old log, rewritten longer in place", true,
       [&] {
         ps::appendToResultLog({"ruk=2"});
         pstest::writeFile("rezult.txt", longer);
       },
       nullptr, longer, changed},
      {"cut shorter, then the next line added", true,
       [] {
         ps::appendToResultLog({"ruk=2"});
         fs::resize_file("rezult.txt", 12);
         ps::appendToResultLog({"ruk=3"});
       },
       nullptr, before.substr(0, 12) + "ruk=3\r\n", changed},
      {"lines added by someone else", true,
       [] {
         ps::appendToResultLog({"ruk=2"});
         std::ofstream("rezult.txt", std::ios::binary | std::ios::app) << "my line\r\n";
       },
       nullptr, before + "ruk=2\r\nmy line\r\n", changed},
      {"a file that cannot be deleted", true,
       [&] {
         ps::appendToResultLog({"ruk=2"});
         writeWhole("exchange.txt");
       },
       [](Step step, const std::string& name) { return step == Step::Delete && name == "exchange.txt" ? EROFS : 0; },
       before, " не полностью. Записанное в файл \"exchange.txt\" не отменено (" + readOnly + ")."},
      {"a temporary that cannot be deleted", true,
       [] {
         ps::ensureFolder(".\\kb=0");
         ps::channels().open(ps::channel::kStrategyFile, ".\\kb=0\\11(Flush).txt");
         ps::channels().writeLine(ps::channel::kStrategyFile, "a line");
       },
       [](Step step, const std::string&) { return step == Step::Delete ? EPERM : 0; }, before,
       " не полностью. Записанное в файл \".\\kb=0\\11(Flush).txt\" не отменено (" + std::string(std::strerror(EPERM)) +
           ")."},
      {"a folder that cannot be removed", true, [] { ps::ensureFolder(".\\kb=2"); },
       [](Step step, const std::string&) { return step == Step::RemoveFolder ? EROFS : 0; }, before,
       " не полностью. Созданная расчетом папка \"kb=2\" не удалена (" + readOnly + ")."},
      // Made by the clearing ("kb=0" .. "kb=6") and again by the passes
      // (".\kb=0" ..): one folder each.
      {"six folders that cannot be removed", true,
       [] {
         for (int k = 0; k < 6; ++k) ps::ensureFolder(".\\kb=" + std::to_string(k));
       },
       [](Step step, const std::string&) { return step == Step::RemoveFolder ? EROFS : 0; }, before,
       " не полностью. Созданные расчетом папки \"kb=5\" (" + readOnly + "), \"kb=4\" (" + readOnly + "), \"kb=3\" (" +
           readOnly + ") (и еще 3) не удалены."},
      {"a log that cannot be cut, a file that cannot be deleted", true,
       [&] {
         ps::appendToResultLog({"ruk=2"});
         writeWhole("exchange.txt");
       },
       [](Step step, const std::string&) { return step == Step::Cut ? EPERM : step == Step::Delete ? EROFS : 0; },
       before + "ruk=2\r\n",
       " не полностью. Записанное в файлы \"rezult.txt\" (" + std::string(std::strerror(EPERM)) +
           "), \"exchange.txt\" (" + readOnly + ") не отменено."},
      // A backup or sync tool that touched every class file.
      {"105 files touched meanwhile", true,
       [&] {
         ps::ensureFolder("kb=0");
         for (int i = 0; i < 105; ++i) {
           const std::string name = ".\\kb=0\\" + std::to_string(100 + i) + ".txt";
           writeWhole(name);
           pstest::writeFile(ps::localPath(name), "touched");
         }
       },
       nullptr, before,
       " не полностью. Файлы \".\\kb=0\\100.txt\", \".\\kb=0\\101.txt\", \".\\kb=0\\102.txt\" (и еще 102) изменены "
       "во время расчета кем-то другим и оставлены как есть."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shell.messages.clear();
    fs::remove("rezult.txt");
    if (c.logBefore) pstest::writeFile("rezult.txt", before);
    run("", [&](ps::ComputationRun&) {
      c.passes();
      ps::channels().setFault(c.fault);
      throw ps::RunStopped(SIGTERM);
    });
    ps::programStop().clear();
    ps::channels().setFault(nullptr);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0], stopped + c.tail);
    if (c.log == "-") {
      EXPECT_FALSE(fs::exists("rezult.txt"));
    } else {
      const std::string log = pstest::readFile("rezult.txt");
      EXPECT_EQ(log, c.log);
      EXPECT_EQ(log.find('\0'), std::string::npos);
    }
    fs::remove(outside.path() / "log.txt");
    fs::remove("exchange.txt");
    for (int k = 0; k < 7; ++k) fs::remove_all("kb=" + std::to_string(k));
  }
}

// A folder sync the file system cannot do (EINVAL, EBADF, ENOTSUP, EROFS:
// the shared folders of some virtual machines, a read-only mount) costs
// nothing: the results are shown and the files kept, without a word; nor
// does a sync a signal cut short (EINTR), which is tried again. Any other
// failure (EIO) stops the computation and takes it back.
TEST_F(Driver, AFolderSyncTheFileSystemCannotDoKeepsTheComputation) {
  const struct {
    int error;
    bool kept;
    int times = 1000;  // the failures before a sync goes through
  } cases[] = {{EINVAL, true}, {EBADF, true}, {ENOTSUP, true}, {EOPNOTSUPP, true}, {EROFS, true},
               {EINTR, true, 3},  {EIO, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    shell.messages.clear();
    shell.text.clear();
    steps.clear();
    pstest::writeFile("rezult.txt", "ruk=1\r\n");
    int failuresLeft = c.times;
    ps::channels().setFault([&](ps::Channels::Step step, const std::string&) {
      if (step != ps::Channels::Step::Sync || failuresLeft == 0) return 0;
      --failuresLeft;
      return c.error;
    });
    run("", [&](ps::ComputationRun&) {
      ps::ensureFolder("kb=0");
      ps::channels().open(ps::channel::kStrategyFile, ".\\kb=0\\exchange3.txt");
      ps::channels().writeLine(ps::channel::kStrategyFile, "a line");
      ps::channels().close(ps::channel::kStrategyFile);
      ps::appendToResultLog({"ruk=2"});
    });
    ps::channels().setFault(nullptr);
    if (c.kept) {
      EXPECT_EQ(steps.back(), "show");
      EXPECT_TRUE(shell.messages.empty());
      EXPECT_TRUE(shell.text.empty()) << "no line about it";
      EXPECT_EQ(pstest::readFile("kb=0/exchange3.txt"), "a line\r\n");
      EXPECT_EQ(pstest::readFile("rezult.txt"), "ruk=1\r\nruk=2\r\n");
    } else {
      EXPECT_NE(steps.back(), "show");
      EXPECT_EQ(shell.messages, std::vector<std::string>{"Ошибка папки \".\\kb=0\": " + std::string(std::strerror(EIO)) +
                                                         ". Расчет остановлен."});
      EXPECT_FALSE(fs::exists("kb=0"));
      EXPECT_EQ(pstest::readFile("rezult.txt"), "ruk=1\r\n");
    }
    fs::remove_all("kb=0");
  }
}

// A run folder the system cannot lock (a file system without flock): the
// computation goes on without the lock, and one line says so.
TEST_F(Driver, AFolderThatCannotBeLockedIsComputedInAndSaidToBe) {
  ps::channels().setFault(
      [](ps::Channels::Step step, const std::string&) { return step == ps::Channels::Step::Lock ? ENOLCK : 0; });
  run("", [](ps::ComputationRun&) { ps::appendToResultLog({"ruk=1"}); });
  ps::channels().setFault(nullptr);
  EXPECT_EQ(steps, (std::vector<std::string>{"read, busy", "run, seed " + steps[1].substr(10), "show"}));
  EXPECT_EQ(shell.text, std::vector<std::string>{"Папка расчета не заблокирована от других копий программы (" +
                                                 std::string(std::strerror(ENOLCK)) +
                                                 "): их расчет или очистка файлов в ней сейчас не будут отклонены."});
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(pstest::readFile("rezult.txt"), "ruk=1\r\n");
}

// A signal that comes once the passes are over (here while their folders
// are synced) finds the files complete: they are kept, and the program ends
// with 128 + the signal, saying so on standard error too. The child (the
// test program started anew) computes in the folder the parent names in
// its environment.
TEST(DriverDeathTest, ASignalOnceThePassesAreOverKeepsTheFiles) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr const char* kFolder = "PS_TEST_COMPUTATION_FOLDER";
  const bool parent = std::getenv(kFolder) == nullptr;
  std::optional<pstest::TempDir> dir;
  if (parent) {
    dir.emplace();
    setenv(kFolder, dir->path().c_str(), 1);
    pstest::writeFile("rezult.txt", "ruk=1\r\n");
  }
  auto computation = [kFolder] {
    fs::current_path(std::getenv(kFolder));
    signal(SIGTERM, SIG_DFL);
    ps::watchInterruptingSignals(ps::SignalEnd::Status);
    ps::channels().setFault([](ps::Channels::Step step, const std::string&) {
      if (step == ps::Channels::Step::Sync && !ps::programStop().requested()) {
        kill(getpid(), SIGTERM);
        while (!ps::programStop().requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return 0;
    });
    ps::Dialog dialog;
    ps::runComputation(dialog, 1006, 0,
                       {[](const ps::Dialog&) { return std::string(); },
                        [](ps::ComputationRun&) {
                          ps::channels().open(ps::channel::kStrategyFile, "exchange.txt");
                          ps::channels().writeLine(ps::channel::kStrategyFile, "a line");
                          ps::channels().close(ps::channel::kStrategyFile);
                          ps::appendToResultLog({"ruk=2"});
                        },
                        [](double) { std::_Exit(1); }});
    std::_Exit(2);
  };
  EXPECT_EXIT(computation(), testing::ExitedWithCode(128 + SIGTERM),
              "Расчет закончен, его файлы записаны полностью; программа завершена сигналом SIGTERM, результаты не "
              "показаны.");
  unsetenv(kFolder);
  EXPECT_EQ(pstest::readFile("exchange.txt"), "a line\r\n");
  EXPECT_EQ(pstest::readFile("rezult.txt"), "ruk=1\r\nruk=2\r\n");
}

// The same policy for a caller that has its settings already.
TEST_F(Driver, RunPassesReportsLikeTheDriver) {
  ps::ComputationRun r(5, 3);
  EXPECT_EQ(r.seed(), 5u);
  EXPECT_EQ(r.threads(), 3);
  EXPECT_TRUE(ps::runPasses([](ps::ComputationRun&) {}, r));
  EXPECT_FALSE(ps::runPasses([](ps::ComputationRun&) { throw ps::FiguresOverflow(); }, r));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], ps::overflowMessage());
}

TEST(DeviationForBoxes, OneFormulaForEveryGame) {
  EXPECT_DOUBLE_EQ(ps::deviationForBoxes(0.5, 1.25, 1), 1.0);
  EXPECT_DOUBLE_EQ(ps::deviationForBoxes(0.5, 1.25, 4), std::sqrt(4 + 0.115 * 12));
  EXPECT_EQ(ps::deviationForBoxes(0.1, 0.01 * (1 - 1e-15), 2), 0.0) << "a variance a hair below zero";
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  for (double bad : {inf, -inf, nan}) {
    EXPECT_THROW(ps::deviationForBoxes(bad, 1, 1), ps::FiguresOverflow);
    EXPECT_THROW(ps::deviationForBoxes(0, bad, 1), ps::FiguresOverflow);
  }
}

TEST(DeviationForBoxes, TheCorrelationOfTwoBoxesIsAParameter) {
  const struct {
    int boxes;
    double correlation, factor;
  } cases[] = {{1, 0.25, 1.0}, {2, 0.25, std::sqrt(2.5)}, {4, 0.25, std::sqrt(7.0)}, {3, 0.0, std::sqrt(3.0)},
               {3, 1.0, 3.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boxes << " boxes, correlation " << c.correlation);
    EXPECT_DOUBLE_EQ(ps::deviationForBoxes(0.5, 1.25, c.boxes, c.correlation), c.factor);
  }
  EXPECT_EQ(ps::deviationForBoxes(0.5, 1.25, 4), ps::deviationForBoxes(0.5, 1.25, 4, ps::kBoxCorrelation));
}

TEST(ResultLog, LineLayoutAndAppending) {
  EXPECT_EQ(ps::resultLine(1, -5.2237, 1.9461), "ruk=1    MO= -5.224%   CKO= 1.946");
  EXPECT_EQ(ps::resultLine(8, 12.5, 10.25), "ruk=8    MO= 12.500%   CKO=10.250");
  pstest::TempDir dir;
  ps::appendToResultLog({"ruk=1", ""});
  ps::appendToResultLog({"ruk=2"});
  EXPECT_EQ(pstest::readFile("rezult.txt"), "ruk=1\r\n\r\nruk=2\r\n");
}

ps::ChunkProgress progress(std::size_t done, double share, double seconds) {
  ps::ChunkProgress p;
  p.chunksDone = done;
  p.chunkCount = 100;
  p.workDone = share * 1000;
  p.workTotal = 1000;
  p.seconds = seconds;
  p.chunksComputed = done;
  p.workComputed = p.workDone;
  return p;
}

// The estimate is the time still to wait, measured on the run: the time so
// far times the work left over the work done; one line per pass.
TEST(TimeEstimate, OnceAPassFromTheWorkDone) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ps::TimeEstimate estimate;
  auto pass = estimate.forPass();
  pass(progress(1, 0.01, 0.3));  // too early to tell
  EXPECT_TRUE(shell.text.empty());
  pass(progress(10, 0.1, 6.0));  // 6 s for a tenth: 54 s to go
  ASSERT_EQ(shell.text.size(), 1u);
  EXPECT_EQ(shell.text[0], "     0.90 minute (time to waite)");
  EXPECT_EQ(pstest::readFile("time.txt"), "     0.90 minute (time to waite)\r\n");
  pass(progress(50, 0.5, 30.0));
  EXPECT_EQ(shell.text.size(), 1u) << "one estimate a pass";
  estimate.passEnded();
  EXPECT_FALSE(fs::exists("time.txt"));
  auto next = estimate.forPass();
  next(progress(2, 0.02, 1.5));  // a second has passed: estimate now
  ASSERT_EQ(shell.text.size(), 2u);
  EXPECT_EQ(shell.text[1], "     1.23 minute (time to waite)");
  estimate.passEnded();
  estimate.passEnded();  // nothing left to delete: no word
  EXPECT_EQ(shell.text.size(), 2u);
  // A pass that is over before the estimate has none.
  auto quick = estimate.forPass();
  quick(progress(100, 1.0, 0.5));
  EXPECT_EQ(shell.text.size(), 2u);
}

// On many workers the rate comes from what they have got through, not from
// the chunks taken in order, and only once each of them has finished one: a
// long first chunk would otherwise make the estimate many times too long.
TEST(TimeEstimate, CountsWhatEveryWorkerHasDone) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ps::TimeEstimate estimate;
  auto pass = estimate.forPass();
  ps::ChunkProgress p = progress(1, 0.01, 2.0);  // one chunk taken
  p.workers = 8;
  p.chunksComputed = 7;  // one worker still on its first chunk
  p.workComputed = 90;
  pass(p);
  EXPECT_TRUE(shell.text.empty());
  p.chunksComputed = 8;  // every worker has finished one: 2 s for a tenth
  p.workComputed = 100;
  pass(p);
  ASSERT_EQ(shell.text.size(), 1u);
  EXPECT_EQ(shell.text[0], "     0.30 minute (time to waite)");
  estimate.passEnded();
}

// "time.txt" is a convenience: a failure is a line, never a stop, and a
// link is neither written through nor deleted.
TEST(TimeEstimate, ALinkOrAFolderNamedTimeTxtIsLeftAlone) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ps::TimeEstimate estimate;
  pstest::writeFile("target.txt", "the user's file");
  fs::create_symlink("target.txt", "time.txt");
  estimate.forPass()(progress(10, 0.1, 6.0));
  estimate.passEnded();
  EXPECT_EQ(pstest::readFile("target.txt"), "the user's file");
  EXPECT_TRUE(fs::is_symlink("time.txt"));
  ASSERT_EQ(shell.text.size(), 2u);
  EXPECT_EQ(shell.text[1],
            "Файл \"time.txt\": это символическая ссылка; через ссылки программа не пишет и не удаляет, ссылка и ее "
            "цель оставлены без изменений.");

  fs::remove("time.txt");
  fs::create_directory("time.txt");
  estimate.forPass()(progress(10, 0.1, 6.0));
  estimate.passEnded();
  EXPECT_TRUE(fs::is_directory("time.txt"));
  EXPECT_TRUE(shell.messages.empty());
}

// "time.txt" is written afresh each time, never into the file that is
// there: a hard link to a user's file leaves that file as it was.
TEST(TimeEstimate, ATimeFileWithAnotherNameIsReplacedNotWrittenInto) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  pstest::writeFile("user.txt", "the user's own text\r\n");
  fs::create_hard_link("user.txt", "time.txt");
  ps::TimeEstimate estimate;
  estimate.lookAtFile();
  estimate.forPass()(progress(10, 0.1, 6.0));
  EXPECT_EQ(pstest::readFile("time.txt"), "     0.90 minute (time to waite)\r\n");
  EXPECT_EQ(pstest::readFile("user.txt"), "the user's own text\r\n");
  estimate.passEnded();
  EXPECT_FALSE(fs::exists("time.txt"));
  EXPECT_EQ(fs::hard_link_count("user.txt"), 1u);
  EXPECT_EQ(shell.text, std::vector<std::string>{"     0.90 minute (time to waite)"}) << "nothing to say";
}

// Something at "time.txt"'s name or its temporary's, and the line that
// names it.
struct TimeFileCase {
  const char* what;
  std::function<void()> put;
  std::string line;
};

// A link (dangling) or a folder at the temporary's name.
std::vector<TimeFileCase> atTheTemporarysName() {
  return {{"a link at its temporary's name", [] { fs::create_symlink("target.txt", "time.txt.tmp"); },
           ps::leftAloneText("time.txt.tmp", ps::kLinkReason)},
          {"a folder at its temporary's name", [] { fs::create_directory("time.txt.tmp"); },
           "Файл \"time.txt\" не записан (\"time.txt.tmp\": " + std::string(ps::kNotAFileReason) + ")."}};
}

// A link at "time.txt", or a link or a folder at its temporary's name, is
// named once, before the passes, whether or not a pass makes an estimate,
// and left alone through every pass (the clearing before the computation
// leaves the temporary's to this line).
TEST(TimeEstimate, ALinkIsNamedOnceBeforeThePasses) {
  std::vector<TimeFileCase> cases = atTheTemporarysName();
  cases.push_back({"a link at time.txt", [] { fs::create_symlink("target.txt", "time.txt"); },
                   ps::leftAloneText("time.txt", ps::kLinkReason)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pstest::TempDir dir;
    pstest::RecordingShell shell;
    pstest::writeFile("target.txt", "the user's file");
    c.put();
    const auto before = pstest::snapshot(".");
    ps::TimeEstimate estimate;
    estimate.lookAtFile();
    ASSERT_EQ(shell.text, std::vector<std::string>{c.line});
    for (int pass = 0; pass < 2; ++pass) {
      estimate.forPass()(progress(10, 0.1, 6.0));
      estimate.passEnded();
    }
    EXPECT_EQ(shell.text.size(), 3u) << "the line and one estimate a pass";
    EXPECT_EQ(pstest::snapshot("."), before);
  }
}

// A "time.txt" that cannot be written: the computation goes on, and one
// line of the text window says why, naming "time.txt", or its temporary
// where that is what stands in the way.
TEST(TimeEstimate, AFileThatCannotBeWrittenIsALine) {
  std::vector<TimeFileCase> cases = atTheTemporarysName();
  // A current directory that is gone: no name can be created there, even
  // by root.
  cases.push_back({"a folder where nothing can be created",
                   [] {
                     fs::create_directory("gone");
                     fs::current_path("gone");
                     fs::remove(fs::current_path());
                   },
                   "Файл \"time.txt\" не записан (" + std::string(std::strerror(ENOENT)) + ")."});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pstest::TempDir dir;
    pstest::RecordingShell shell;
    ps::TimeEstimate estimate;
    c.put();
    estimate.forPass()(progress(10, 0.1, 6.0));
    estimate.passEnded();
    fs::current_path(dir.path());
    ASSERT_EQ(shell.text.size(), 2u);
    EXPECT_EQ(shell.text[1], c.line);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_FALSE(fs::exists("time.txt"));
  }
}

}  // namespace
