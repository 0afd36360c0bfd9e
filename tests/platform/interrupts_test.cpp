// The watch of SIGINT, SIGTERM and SIGHUP, in a child process of its own
// (a death test): outside a computation a signal ends the program at once,
// with status 128 + the signal or by the signal itself; during one it only
// asks the computation to stop, the first signal is the one the program
// ends with and a second one is let be; a signal ignored when the program
// starts (nohup) stays ignored. Each child first gives the three signals
// their default action, whatever the test program was started with.
#include "platform/interrupts.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "common/parallel.h"

namespace {

// Waits, with a short sleep between looks, until the signal's thread has
// asked for the stop.
void waitForTheStopRequest() {
  while (!ps::programStop().requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The three signals with their default action, as a program started from a
// terminal has them.
void defaultActions() {
  for (int number : {SIGINT, SIGTERM, SIGHUP}) signal(number, SIG_DFL);
}

// Sends a signal to the process and waits until the signal's thread has
// taken it (it is no longer pending).
void signalAndWaitTillTaken(int number) {
  kill(getpid(), number);
  for (;;) {
    sigset_t pending;
    sigpending(&pending);
    if (!sigismember(&pending, number)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(InterruptingSignals, OutsideAComputationEndTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    auto signalWhileIdle = [number](ps::SignalEnd end) {
      defaultActions();
      ps::watchInterruptingSignals(end);
      kill(getpid(), number);
      for (;;) pause();  // the signal's thread ends the program
    };
    EXPECT_EXIT(signalWhileIdle(ps::SignalEnd::Status), testing::ExitedWithCode(128 + number), "");
    EXPECT_EXIT(signalWhileIdle(ps::SignalEnd::DefaultAction), testing::KilledBySignal(number), "");
  }
}

TEST(InterruptingSignals, DuringAComputationAskItToStopAndTheFirstIsKept) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto computation = [] {
    defaultActions();
    ps::watchInterruptingSignals(ps::SignalEnd::DefaultAction);
    ps::InterruptibleComputation computing;
    kill(getpid(), SIGHUP);
    waitForTheStopRequest();
    // A second signal while the computation takes back its files: let be.
    signalAndWaitTillTaken(SIGTERM);
    if (ps::programStop().reason() != SIGHUP) std::_Exit(1);
    const int signal = computing.leave();
    if (signal != SIGHUP || computing.leave() != 0) std::_Exit(2);
    // The program is ending: a signal now does not end it before its time.
    signalAndWaitTillTaken(SIGINT);
    ps::endAfterSignal(signal, "stopped and taken back");
  };
  // The message goes to standard error too.
  EXPECT_EXIT(computation(), testing::ExitedWithCode(128 + SIGHUP), "stopped and taken back");
}

// A signal whose action is "ignore" at the start (nohup for SIGHUP, a
// background job of a script for SIGINT) is neither blocked nor waited for:
// it ends no program and stops no computation; the others still do.
TEST(InterruptingSignals, OnesIgnoredAtTheStartStayIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool computing : {false, true}) {
    SCOPED_TRACE(computing ? "during a computation" : "outside a computation");
    auto run = [computing] {
      defaultActions();
      signal(SIGHUP, SIG_IGN);
      signal(SIGINT, SIG_IGN);
      ps::watchInterruptingSignals(ps::SignalEnd::DefaultAction);
      sigset_t blocked;
      pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
      if (sigismember(&blocked, SIGHUP) || sigismember(&blocked, SIGINT) || !sigismember(&blocked, SIGTERM))
        std::_Exit(1);
      std::optional<ps::InterruptibleComputation> computation;
      if (computing) computation.emplace();
      kill(getpid(), SIGHUP);
      kill(getpid(), SIGINT);
      if (ps::programStop().requested()) std::_Exit(2);
      kill(getpid(), SIGTERM);
      if (!computing) for (;;) pause();  // SIGTERM ends the program
      waitForTheStopRequest();
      ps::endAfterSignal(ps::programStop().reason(), "");
    };
    if (computing)
      EXPECT_EXIT(run(), testing::ExitedWithCode(128 + SIGTERM), "");
    else
      EXPECT_EXIT(run(), testing::KilledBySignal(SIGTERM), "");
  }
}

TEST(InterruptingSignals, AreNamedAsTheSystemNamesThem) {
  EXPECT_EQ(ps::signalName(SIGINT), "SIGINT");
  EXPECT_EQ(ps::signalName(SIGTERM), "SIGTERM");
  EXPECT_EQ(ps::signalName(SIGHUP), "SIGHUP");
  EXPECT_EQ(ps::signalName(SIGUSR1), std::to_string(SIGUSR1));
}

}  // namespace
