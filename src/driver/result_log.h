#pragma once
// "rezult.txt", the result log every game's computation adds to.
#include <string>
#include <vector>

#include "common/strategy_table.h"

namespace ps {

// The result log's name. It is added to in place, a few whole lines at a
// time (OpenMode::AppendInPlace); every other result file is written under
// its temporary name.
inline constexpr const char* kResultLogFile = "rezult.txt";

// "ruk=1    MO= -3.374%   CKO= 1.639": the line of one number of boxes,
// the expected value in percent of the ante and the deviation in antes.
std::string resultLine(int boxes, double expectedValuePercent, double standardDeviation);

// Appends the lines to "rezult.txt" (creating it); throws IoError.
void appendToResultLog(const std::vector<std::string>& lines);

// Appends the section's lines to "strateg.txt" and "strateg0.txt" (creating
// them); throws IoError. Each is copied to its temporary with the section
// added, which then takes the name: a file cut between sections never
// shows under it.
void appendToStrategyFiles(const StrategySection& section);

}  // namespace ps
