#pragma once
// The results dialog of the stud solver ("РЕЗУЛЬТАТЫ", resource 106).
#include "stud_shared/pass_results.h"

namespace ps {

class Dialog;

struct StudResultsView {
  StudFigures figures;         // expected value in percent of the ante
  double runMinutes = 0;       // from the press of "РАСЧЕТ"
  int switchMode = 0;          // 0 = no switching
  int strategyTablesDue = 0;   // the strategy files were written in the last pass
};

// Fills `dialog` (initialised here from resource 106) and binds its buttons.
// The kind-of-play share of standing becomes 100 minus the first kinds.
// The view is left as it is, so it can fill the dialog again.
void FillStudResults(Dialog& dialog, const StudResultsView& view);

// Fills and runs the dialog modally.
void ShowStudResults(Dialog& dialog, const StudResultsView& view);

}  // namespace ps
