/*
 * Initialises the results dialog from its resource and fills in the game figures and run minutes,
 * with SixthCard as the last kind. It then binds the dialog's buttons. ShowJokerResults fills the
 * dialog, then runs it modally.
 */
#include "joker_solver/joker_results_dialog.h"

#include "platform/dialog.h"
#include "stud_shared/joker_controls.h"
#include "stud_shared/exchange_details.h"
#include "stud_shared/results_figures.h"

namespace ps {

void FillJokerResults(Dialog& d, const JokerResultsView& v) {
  d.init(joker::kResultsDialogId);
  FillStudGameFigures(d, v.figures, v.runMinutes, SixthCard);
  BindStudGameButtons(d, v.figures, {1475, 1476, kJokerShareDetails, kJokerGainDetails}, v.strategyFilesWritten);
}

void ShowJokerResults(Dialog& d, const JokerResultsView& v) {
  FillJokerResults(d, v);
  d.runModal();
}

}  // namespace ps
