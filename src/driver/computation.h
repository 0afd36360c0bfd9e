#pragma once
// The computation driver: what every "РАСЧЕТ" does around a game's own work.
//
//   void SolveXxxGame(Dialog& dialog, int id, int code) {
//     XxxSettings settings;
//     XxxFigures figures;
//     runComputation(dialog, id, code,
//                    {[&](const Dialog& d) { return ReadXxxSettings(d, settings); },   // refusal or ""
//                     [&](ComputationRun& run) { figures = ComputeXxx(settings, run); },
//                     [&](double minutes) { ShowXxxResults(figures, minutes); }});
//   }
//
// runComputation, in this order: marks the shell busy, reads the clock and
// takes the seed, clears the text window, reads the settings (a refusal is
// shown and nothing runs), holds the run folder (another program computing
// or clearing there: a refusal, and nothing of its files is touched; a
// folder the system cannot lock: one line, and it goes on; see
// platform/run_folder_hold.h), clears the strategy files and stale
// temporaries (a name the passes write that cannot be cleared, a link above
// all, stops it; any other such name is one line in the text window), looks
// at "time.txt" (never a stop), checks every file the passes will write (a
// fault stops it before any long work), runs the game's passes and shows
// the results; the folders its files went to are synced first (a file
// system that cannot sync folders is passed over). Every failure of the
// passes is turned into one message in one wording per kind (text window
// and message box), and what the passes wrote is taken back (one file they
// created is deleted, one they appended to is cut back, each only while it
// is exactly as their last write left it; see platform/take_back.h): the
// message names each file it left as it is (someone else changed it, or it
// gained other names where it was to be cut back) or could not undo (with
// the reason), a temporary by its file's name, and each folder it could not
// remove, and never says that everything was undone then. Folders made for
// them are removed when empty and "time.txt" is removed; the settings
// dialog stays open for another try.
//
// A game's passes take from ComputationRun the seed, the thread count and a
// progress hook per pass (the time estimate), and throw on failure:
//   IoError                a result file cannot be written (platform/channels.h)
//   std::bad_alloc         memory; NotEnoughMemory when the size is known
//   FiguresOverflow        a figure is not a finite number
//   ComputationStopped     any other reason, with its text
// and the chunk runner throws RunStopped (common/parallel.h) once the
// program's stop is requested: an interrupting signal came (see
// platform/interrupts.h). The computation is then taken back like a failed
// one, its message said (on standard error too), and the program ends with
// status 128 + the signal. A signal that comes once the passes are over finds
// the files complete: they are kept, a line says so, and the program ends
// the same way.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/time_estimate.h"
#include "common/parallel.h"

namespace ps {

class Dialog;
struct NotUndone;

// A table that cannot be allocated: what it is and its size.
struct NotEnoughMemory : std::runtime_error {
  NotEnoughMemory(std::string what, std::size_t bytes);
  std::string table;  // e.g. "таблицы значений рук"
  std::size_t bytes;
};

// An expected value or a second moment that is not a finite number.
struct FiguresOverflow : std::runtime_error {
  FiguresOverflow();
};

// A computation stopped for a reason of the game's own.
struct ComputationStopped : std::runtime_error {
  explicit ComputationStopped(const std::string& text);
};

// The part of the driver that a game's passes see.
class ComputationRun {
 public:
  ComputationRun(std::uint64_t seed, int threads);

  std::uint64_t seed() const { return seed_; }
  int threads() const { return threads_; }
  // The progress hook of a pass that starts now: its time estimate, the
  // minutes `width` characters wide.
  std::function<void(const ChunkProgress&)> passProgress(int width = kEstimateWidth) {
    return estimate_.forPass(width);
  }
  // A pass (or a box count) is over: its "time.txt" goes.
  void passEnded() { estimate_.passEnded(); }
  // Before the passes: a "time.txt" that is a link or not a plain file is
  // named in the text window and left alone for the whole computation.
  void lookAtTimeFile() { estimate_.lookAtFile(); }

 private:
  std::uint64_t seed_;
  int threads_;
  TimeEstimate estimate_;
};

struct ComputationSteps {
  // Reads the settings from the dialog; empty when they can be computed,
  // else the refusal to show (naming the field and the rule).
  std::function<std::string(const Dialog& dialog)> readSettings;
  // Runs the passes; throws on failure (see above).
  std::function<void(ComputationRun& run)> run;
  // Shows the results; `minutes` since "РАСЧЕТ" was pressed.
  std::function<void(double minutes)> showResults;
  // The files the passes will write with these settings (names as the
  // channels take them); each is checked before the passes start.
  std::function<std::vector<std::string>()> files = nullptr;
};

// The routine behind "РАСЧЕТ" of every game (the dialog callback's three
// arguments go on to ClearStrategyFiles).
void runComputation(Dialog& dialog, int id, int code, const ComputationSteps& steps);

// Runs a game's passes as runComputation does, failures included: a failure
// is reported in its wording and false returned. For callers that have
// their settings already (tests, benchmarks).
bool runPasses(const std::function<void(ComputationRun& run)>& passes, ComputationRun& run);

// The one message of each kind of failure.
std::string fileErrorMessage(const std::string& file, const std::string& reason, bool folder = false);
// What a take-back did not undo, in sentences that follow the message
// (empty when it undid everything): the files someone else changed, the
// files it would have cut that gained other names, the files and the
// folders it could not undo with the system's reasons; a few names each,
// then the count of the rest.
std::string takeBackText(const std::vector<NotUndone>& left);
std::string memoryMessage(const std::string& table, std::size_t bytes);  // bytes 0: size unknown
std::string overflowMessage();
// Interrupted: what it wrote was taken back, wholly or not (the take-back's
// sentences then follow).
std::string interruptedMessage(int signal, bool everythingUndone = true);
// A signal that came after the last chunk: the files are complete and kept.
std::string finishedBeforeSignalMessage(int signal);

// Boxes at one table are correlated: the deviation of n boxes is the
// one-box deviation times sqrt(n + c n (n - 1)), c the correlation of two
// boxes (this one for the stud games, hold'em and three-card poker; Omaha
// passes its own).
inline constexpr double kBoxCorrelation = 0.115;
// The standard deviation for `boxes` boxes of a result with this mean and
// second moment (a variance a hair below zero from rounding counts as 0).
// Throws FiguresOverflow when the mean or the second moment is not finite.
double deviationForBoxes(double mean, double secondMoment, int boxes, double correlation = kBoxCorrelation);

}  // namespace ps
