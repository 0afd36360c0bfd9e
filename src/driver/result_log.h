#pragma once
// "rezult.txt", the result log every game's computation adds to.
#include <string>
#include <vector>

#include "common/strategy_table.h"

namespace ps {

// "ruk=1    MO= -3.374%   CKO= 1.639": the line of one number of boxes,
// the expected value in percent of the ante and the deviation in antes.
std::string resultLine(int boxes, double expectedValuePercent, double standardDeviation);

// Appends the lines to "rezult.txt" (creating it); throws IoError.
void appendToResultLog(const std::vector<std::string>& lines);

// Appends the section's lines to "strateg.txt" and "strateg0.txt" (creating
// them); throws IoError.
void appendToStrategyFiles(const StrategySection& section);

}  // namespace ps
