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

constexpr int kInterruptingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// True when the signal's action is "ignore": the program was started so
// (the only handlers a program starts with are the default and "ignore").
bool ignoredAtStart(int signal) {
  struct sigaction now {};
  return sigaction(signal, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN;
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

void takeSignals(sigset_t set) {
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
  // The three, but those whose action was "ignore" when the program started
  // (nohup, a background job of a script): such a signal stays ignored, as
  // blocked it would be queued and taken like any other.
  sigset_t watched;
  sigemptyset(&watched);
  for (int signal : kInterruptingSignals)
    if (!ignoredAtStart(signal)) sigaddset(&watched, signal);
  if (sigisemptyset(&watched)) return;
  pthread_sigmask(SIG_BLOCK, &watched, nullptr);
  std::thread(takeSignals, watched).detach();
}

void unblockInterruptingSignals() noexcept {
  // All three: one ignored from the start is not blocked, and stays ignored.
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kInterruptingSignals) sigaddset(&set, signal);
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

void endAfterSignal(int signal, const std::string& message) {
  std::cout.flush();
  if (!message.empty()) std::cerr << message << '\n';
  std::cerr.flush();
  std::fflush(nullptr);
  channels().closeAll();
  std::_Exit(128 + signal);
}

}  // namespace ps
