#pragma once
// The interrupting signals: SIGINT (Ctrl+C), SIGTERM and SIGHUP (the end of
// a desktop session). No handler runs in a signal's context: the three are
// blocked in every thread, and one thread of their own takes them with
// sigwait, an ordinary thread that may lock and allocate.
//
// While a computation runs, a signal asks it to stop (programStop(), with
// the signal's number as the reason): the chunk runner stops at the next
// chunk, the computation takes back what it wrote and says so, and the
// program ends with status 128 + the signal (endAfterSignal). Signals that
// follow are let be, so none cuts the take-back short. Outside a
// computation a signal ends the program at once, as it did before these
// were watched: nothing is half-written then.
//
// A signal whose action is "ignore" when the program starts (nohup, a
// background job of a script) is left out: it stays ignored, neither
// blocked nor waited for, so it never stops a computation.
#include <string>

namespace ps {

// How a signal outside a computation ends the program.
enum class SignalEnd {
  Status,         // exit status 128 + the signal (the script runner)
  DefaultAction,  // the signal's own action: the process ends by it (the window)
};

// Call first in main, before any thread starts: blocks the three signals
// (those not ignored from the start) in the calling thread (every thread
// started later inherits the block) and starts the thread that waits for
// them.
void watchInterruptingSignals(SignalEnd outsideComputation);

// A child process between fork and exec takes the signals again (only
// async-signal-safe calls); an ignored one stays ignored there too.
void unblockInterruptingSignals() noexcept;

// Marks a computation: while one is open, a signal stops the computation
// instead of ending the program.
class InterruptibleComputation {
 public:
  InterruptibleComputation();
  ~InterruptibleComputation() { (void)leave(); }
  InterruptibleComputation(const InterruptibleComputation&) = delete;
  InterruptibleComputation& operator=(const InterruptibleComputation&) = delete;

  // The computation is over: the signal that stopped it, or 0 (a signal
  // from now on ends the program at once). After a signal the program is
  // ending, and later signals stay let be. Once only; 0 after.
  int leave();

 private:
  bool open_ = true;
};

// "SIGINT", "SIGTERM", "SIGHUP" (another signal: its number).
std::string signalName(int signal);

// Ends the program after a computation stopped by `signal` has taken back
// what it wrote (or had finished): `message`, which says so, goes to
// standard error as well (a window's message box may never be seen), the
// standard streams are flushed, the channels closed, and the exit status is
// 128 + the signal.
[[noreturn]] void endAfterSignal(int signal, const std::string& message);

}  // namespace ps
