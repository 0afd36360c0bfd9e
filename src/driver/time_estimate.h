#pragma once
// The time estimate of a pass: once every worker has finished a chunk and a
// share of the pass is done, the minutes still to wait, measured on the
// parallel run itself (time so far x work left / work done, the chunks the
// workers are on counted half done), go to the text window and to
// "time.txt" as
//   "     1.25 minute (time to waite)".
// It is made on the thread that runs the pass (the chunk runner's progress
// hook runs there), never on a worker. "time.txt" is a convenience: a file
// that cannot be written or deleted is a line in the text window (one a
// computation), never a stop; a "time.txt" that is a symbolic link (or
// anything but a plain file) is neither written through nor deleted nor
// replaced. It is written afresh each time (a temporary that takes the
// name), never into a file that is there, so a hard link to a user's file
// leaves that file as it was.
#include <functional>
#include <memory>
#include <string>

#include "common/parallel.h"

namespace ps {

// The file the estimate goes to.
inline constexpr const char* kTimeEstimateFile = "time.txt";

// The minutes are written F9.2 unless a game gives another width (hold'em
// F8.2, Omaha F7.2).
inline constexpr int kEstimateWidth = 9;
std::string timeEstimateLine(double minutes, int width = kEstimateWidth);

class TimeEstimate {
 public:
  TimeEstimate();
  // Before the first pass: a "time.txt" that is a link or not a plain file
  // is named in the text window now and left alone from then on; so is a
  // link or a folder at its temporary's name, which the clearing before
  // the computation leaves to this line (no estimate is written then).
  void lookAtFile();
  // The progress hook of a pass that starts now: it makes the pass's one
  // estimate when a thirteenth of its work is done or a second has passed.
  std::function<void(const ChunkProgress&)> forPass(int width = kEstimateWidth);
  // The pass is over: "time.txt" goes when it is there.
  void passEnded();

  // When the estimate is made (for tests).
  static constexpr double kShare = 1.0 / 13;
  static constexpr double kSeconds = 1.0;

 private:
  struct FileState {
    bool leftAlone = false;  // not a plain file: neither written nor deleted
    bool noWrite = false;    // something is at its temporary's name: not written
    bool noted = false;      // a line about the file is in the text window
  };
  std::shared_ptr<FileState> file_;
};

}  // namespace ps
