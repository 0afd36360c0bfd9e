#include "driver/time_estimate.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "driver/channel_numbers.h"
#include "common/record.h"
#include "platform/shell.h"

namespace ps {

namespace {

// What is at the name now; a link is taken as it is, not followed.
std::filesystem::file_type typeAt(const std::string& name) {
  std::error_code ec;
  return std::filesystem::symlink_status(localPath(name), ec).type();
}

std::filesystem::file_type typeOfTimeFile() { return typeAt(kTimeEstimateFile); }

// One line in the text window about "time.txt", the first only.
void noteOnce(bool& noted, const std::string& line) {
  if (noted) return;
  noted = true;
  shell().writeText(line);
}

// "Файл "time.txt" не записан (No space left on device).": `what` is what
// did not happen, `why` the reason; a temporary in the way is named in it.
void note(bool& noted, const std::string& what, const std::string& file, const std::string& why) {
  const std::string reason = file == kTimeEstimateFile ? why : "\"" + file + "\": " + why;
  noteOnce(noted, "Файл \"" + std::string(kTimeEstimateFile) + "\" " + what + " (" + reason + ").");
}

// Leaves "time.txt" alone when it is a link or not a plain file (false),
// saying so once.
bool usable(bool& leftAlone, bool& noted) {
  if (leftAlone) return false;
  const auto type = typeOfTimeFile();
  if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) return true;
  leftAlone = true;
  const bool link = type == std::filesystem::file_type::symlink;
  noteOnce(noted, leftAloneText(kTimeEstimateFile, link ? kLinkReason : kNotAFileReason));
  return false;
}

void writeTimeFile(const std::string& line, bool& leftAlone, bool& noted, bool noWrite) {
  if (noWrite || !usable(leftAlone, noted)) return;
  try {
    channels().open(channel::kTimeEstimate, kTimeEstimateFile);
    channels().writeLine(channel::kTimeEstimate, line);
    channels().close(channel::kTimeEstimate);
  } catch (const IoError& e) {
    channels().closeAfterFailure(channel::kTimeEstimate);
    // A link is named where it is: "time.txt" itself, or its temporary.
    if (isLeftAloneReason(e.reason))
      noteOnce(noted, leftAloneText(e.file, e.reason));
    else
      note(noted, "не записан", e.file, e.reason);
  }
}

}  // namespace

std::string timeEstimateLine(double minutes, int width) {
  return Record().F(minutes, width, 2).A("minute (time to waite)", 23).str();
}

TimeEstimate::TimeEstimate() : file_(std::make_shared<FileState>()) {}

void TimeEstimate::lookAtFile() {
  if (!usable(file_->leftAlone, file_->noted)) return;
  const std::string temp = temporaryName(kTimeEstimateFile);
  const auto type = typeAt(temp);
  if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) return;
  file_->noWrite = true;
  if (type == std::filesystem::file_type::symlink)
    noteOnce(file_->noted, leftAloneText(temp, kLinkReason));
  else
    note(file_->noted, "не записан", temp, kNotAFileReason);
}

std::function<void(const ChunkProgress&)> TimeEstimate::forPass(int width) {
  auto made = std::make_shared<bool>(false);
  return [made, width, file = file_](const ChunkProgress& p) {
    // Every worker has finished a chunk before the rate is trusted.
    if (*made || p.chunksComputed < static_cast<std::size_t>(std::max(1, p.workers)) ||
        p.chunksComputed >= p.chunkCount)
      return;
    const double share = p.computedShare();
    if (share < kShare && p.seconds < kSeconds) return;
    *made = true;
    const double minutes = share > 0 ? p.seconds * (1 - share) / share / 60 : 0.0;
    const std::string line = timeEstimateLine(minutes, width);
    shell().writeText(line);
    writeTimeFile(line, file->leftAlone, file->noted, file->noWrite);
  };
}

void TimeEstimate::passEnded() {
  if (file_->leftAlone || typeOfTimeFile() != std::filesystem::file_type::regular) return;
  PathProblem problem;
  if (!deleteFile(kTimeEstimateFile, &problem) && !problem.reason.empty())
    note(file_->noted, "не удален", problem.name, problem.reason);
}

}  // namespace ps
