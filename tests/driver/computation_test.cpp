// The computation driver every "РАСЧЕТ" runs through: its order of steps,
// the busy mark, one wording per kind of failure and what a failure leaves
// behind; the deviation for several boxes, the result line and the time
// estimate.
#include "driver/computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "driver/channel_numbers.h"
#include "driver/result_log.h"
#include "driver/time_estimate.h"
#include "platform/channels.h"
#include "platform/dialog.h"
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

TEST_F(Driver, ARefusalIsShownAndNothingRuns) {
  pstest::writeFile("strateg.txt", "old tables");
  run("Поле «точность»: 0 вне допустимых значений 1..1000. Расчет не выполнен.",
      [](ps::ComputationRun&) { ADD_FAILURE(); });
  EXPECT_EQ(steps, (std::vector<std::string>{"read, busy"}));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], "Поле «точность»: 0 вне допустимых значений 1..1000. Расчет не выполнен.");
  // The busy mark is gone before the message box shows.
  EXPECT_EQ(shell.events, (std::vector<std::string>{"busy", "not busy", "message"}));
  EXPECT_TRUE(fs::exists("strateg.txt")) << "nothing is cleared for a refused computation";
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
      // The stop came after the last chunk: what was written still goes.
      {"a signal after the last chunk", [] { ps::programStop().request(SIGHUP); },
       "Расчет прерван сигналом SIGHUP; записанное им в файлы отменено."},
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

// A link at "time.txt" is named once, before the passes, whether or not a
// pass makes an estimate, and left alone through every pass.
TEST(TimeEstimate, ALinkIsNamedOnceBeforeThePasses) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  pstest::writeFile("target.txt", "the user's file");
  fs::create_symlink("target.txt", "time.txt");
  ps::TimeEstimate estimate;
  estimate.lookAtFile();
  ASSERT_EQ(shell.text, std::vector<std::string>{ps::leftAloneText("time.txt", ps::kLinkReason)});
  for (int pass = 0; pass < 2; ++pass) {
    estimate.forPass()(progress(10, 0.1, 6.0));
    estimate.passEnded();
  }
  EXPECT_EQ(shell.text.size(), 3u) << "the line and one estimate a pass";
  EXPECT_EQ(pstest::readFile("target.txt"), "the user's file");
  EXPECT_TRUE(fs::is_symlink("time.txt"));
}

// A folder where "time.txt" cannot be created: the computation goes on, the
// text window says why.
TEST(TimeEstimate, AFileThatCannotBeWrittenIsALine) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ps::TimeEstimate estimate;
  // A current directory that is gone: no name can be created there, even
  // by root.
  fs::create_directory("gone");
  fs::current_path("gone");
  fs::remove(fs::current_path());
  estimate.forPass()(progress(10, 0.1, 6.0));
  estimate.passEnded();
  fs::current_path(dir.path());
  ASSERT_EQ(shell.text.size(), 2u);
  EXPECT_EQ(shell.text[1].rfind(" \"time.txt\": не записан (", 0), 0u) << shell.text[1];
  EXPECT_TRUE(shell.messages.empty());
}

}  // namespace
