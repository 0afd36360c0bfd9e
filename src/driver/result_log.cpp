/*
 * Writes computation results. It formats one summary line per box count and appends batches of
 * lines to the result log and to the two strategy tables. Each call opens its channels, writes and
 * closes them.
 */
#include "driver/result_log.h"

#include "driver/channel_numbers.h"
#include "common/record.h"

namespace ps {

std::string resultLine(int boxes, double ev, double sd) {
  // The box count is written in 1 place, then four blanks; the value is 7 wide with 3 decimals,
  // then two blanks; the deviation is 6 wide with 3 decimals.
  return Record().A("ruk=").I(boxes, 1).X(4).A("MO=").F(ev, 7, 3).A("%").X(2).A("CKO=", 5).F(sd, 6, 3).str();
}

void appendToResultLog(const std::vector<std::string>& lines) {
  channels().open(channel::kResultLog, kResultLogFile, OpenMode::AppendInPlace);
  for (const std::string& line : lines) channels().writeLine(channel::kResultLog, line);
  channels().close(channel::kResultLog);
}

void appendToStrategyFiles(const StrategySection& section) {
  channels().open(channel::kStrategyFile, "strateg.txt", OpenMode::Append);
  channels().open(channel::kDrawStrategyFile, "strateg0.txt", OpenMode::Append);
  for (const std::string& line : section.main) channels().writeLine(channel::kStrategyFile, line);
  for (const std::string& line : section.draws) channels().writeLine(channel::kDrawStrategyFile, line);
  channels().close(channel::kStrategyFile);
  channels().close(channel::kDrawStrategyFile);
}

}  // namespace ps
