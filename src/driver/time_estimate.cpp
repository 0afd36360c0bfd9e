#include "driver/time_estimate.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "driver/channel_numbers.h"
#include "common/record.h"
#include "platform/shell.h"

namespace ps {

namespace {

constexpr const char* kTimeFile = "time.txt";

// What is at the name now; a link is taken as it is, not followed.
std::filesystem::file_type typeOfTimeFile() {
  std::error_code ec;
  return std::filesystem::symlink_status(localPath(kTimeFile), ec).type();
}

void note(const std::string& what) { shell().writeText(" \"" + std::string(kTimeFile) + "\": " + what); }

void writeTimeFile(const std::string& line) {
  const auto type = typeOfTimeFile();
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) {
    note("не записан: это не обычный файл");
    return;
  }
  try {
    channels().open(channel::kTimeEstimate, kTimeFile);
    channels().writeLine(channel::kTimeEstimate, line);
    channels().close(channel::kTimeEstimate);
  } catch (const IoError& e) {
    channels().closeAfterFailure(channel::kTimeEstimate);
    note("не записан (" + e.reason + ")");
  }
}

}  // namespace

std::string timeEstimateLine(double minutes, int width) {
  return Record().F(minutes, width, 2).A("minute (time to waite)", 23).str();
}

std::function<void(const ChunkProgress&)> TimeEstimate::forPass(int width) {
  auto made = std::make_shared<bool>(false);
  return [made, width](const ChunkProgress& p) {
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
    writeTimeFile(line);
  };
}

void TimeEstimate::passEnded() {
  if (typeOfTimeFile() != std::filesystem::file_type::regular) return;
  PathProblem problem;
  if (!deleteFile(kTimeFile, &problem) && !problem.reason.empty()) note("не удален (" + problem.reason + ")");
}

}  // namespace ps
