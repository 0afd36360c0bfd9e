#pragma once
// The results dialog of the stud game with jokers ("РЕЗУЛЬТАТЫ", resource 112).
#include "stud_shared/pass_results.h"

namespace ps {

class Dialog;

struct JokerResultsView {
  StudFigures figures;  // of the last pass, the expected value in percent; zeros when no pass ran
  double runMinutes = 0;              // from the press of "РАСЧЕТ"
  bool strategyFilesWritten = false;  // this computation wrote "strateg.txt" and "strateg0.txt"
};

// Fills `dialog` (initialised here from resource 112) and binds its buttons.
// The dealer's no-game probability is shown as a fraction.
void FillJokerResults(Dialog& dialog, const JokerResultsView& view);

// Fills and runs the dialog modally.
void ShowJokerResults(Dialog& dialog, const JokerResultsView& view);

}  // namespace ps
