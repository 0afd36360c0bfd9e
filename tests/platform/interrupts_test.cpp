// The watch of SIGINT, SIGTERM and SIGHUP, in a child process of its own
// (a death test): outside a computation a signal ends the program at once,
// with status 128 + the signal or by the signal itself; during one it only
// asks the computation to stop, the first signal is the one the program
// ends with and a second one is let be.
#include "platform/interrupts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/parallel.h"

namespace {

// Waits, with a short sleep between looks, until the signal's thread has
// asked for the stop.
void waitForTheStopRequest() {
  while (!ps::programStop().requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
    ps::endAfterSignal(signal);
  };
  EXPECT_EXIT(computation(), testing::ExitedWithCode(128 + SIGHUP), "");
}

TEST(InterruptingSignals, AreNamedAsTheSystemNamesThem) {
  EXPECT_EQ(ps::signalName(SIGINT), "SIGINT");
  EXPECT_EQ(ps::signalName(SIGTERM), "SIGTERM");
  EXPECT_EQ(ps::signalName(SIGHUP), "SIGHUP");
  EXPECT_EQ(ps::signalName(SIGUSR1), std::to_string(SIGUSR1));
}

}  // namespace
