#include "platform/interrupts.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>

#include "common/parallel.h"
#include "platform/channels.h"

namespace ps {

namespace {

sigset_t interruptingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// Who the next signal meets: the computations open and the signal that
// stopped one (the program is ending).
struct Watch {
  std::mutex m;
  int computations = 0;
  int stoppedBy = 0;
  SignalEnd outside = SignalEnd::Status;
};

// Never destroyed: the signals' thread may take a signal while the program
// exits.
Watch& watch() {
  static Watch* w = new Watch;
  return *w;
}

// Ends the program at once for a signal outside a computation.
[[noreturn]] void endNow(int signal, SignalEnd how) {
  if (how == SignalEnd::DefaultAction) {
    // Its own action, taken on this thread: the process ends by the signal.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    pthread_kill(pthread_self(), signal);
  }
  std::_Exit(128 + signal);
}

void takeSignals() {
  const sigset_t set = interruptingSignals();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.m);
    if (w.stoppedBy != 0) continue;  // a take-back runs, or the program is ending
    if (w.computations == 0) endNow(signal, w.outside);
    w.stoppedBy = signal;
    programStop().request(signal);
  }
}

}  // namespace

void watchInterruptingSignals(SignalEnd outsideComputation) {
  watch().outside = outsideComputation;
  const sigset_t set = interruptingSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(takeSignals).detach();
}

void unblockInterruptingSignals() noexcept {
  const sigset_t set = interruptingSignals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

InterruptibleComputation::InterruptibleComputation() {
  Watch& w = watch();
  std::lock_guard<std::mutex> lock(w.m);
  ++w.computations;
}

int InterruptibleComputation::leave() {
  if (!open_) return 0;
  open_ = false;
  Watch& w = watch();
  std::lock_guard<std::mutex> lock(w.m);
  --w.computations;
  return w.stoppedBy;
}

std::string signalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return std::to_string(signal);
  }
}

void endAfterSignal(int signal) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  channels().closeAll();
  std::_Exit(128 + signal);
}

}  // namespace ps
