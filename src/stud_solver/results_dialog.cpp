/*
 * Fills the stud solver's results dialog (resource 106) from a view: the shared game figures under
 * the second-exchange kind, captions and the switch-probability field by switch mode, then the
 * buttons. ShowStudResults fills it and runs it modally.
 */
#include "stud_solver/results_dialog.h"

#include "platform/dialog.h"
#include "stud_shared/exchange_details.h"
#include "stud_shared/results_figures.h"

namespace ps {

void FillStudResults(Dialog& d, const StudResultsView& view) {
  d.init(106);
  const StudFigures& f = view.figures;
  FillStudGameFigures(d, f, view.runMinutes, SecondExchange);
  // With no switching the switch-probability field is disabled and blanked.
  if (view.switchMode == 0) {
    d.set(1410, "Вероятности, %");
    d.set(1411, "");
    d.set(1023, false, Attr::Enabled);
    d.set(1023, "");
  } else {
    d.set(1410, "Вероятности (после свича, до обмена),%");
    d.set(1411, "Вероятность свича, %");
    d.set(1023, true, Attr::Enabled);
    setFieldNumber(d, 1023, 100 * f.switchProbability, 11, 5);
  }

  BindStudGameButtons(d, f, {1308, 1309, kStudShareDetails, kStudGainDetails}, view.strategyTablesDue == 1);
}

void ShowStudResults(Dialog& d, const StudResultsView& view) {
  FillStudResults(d, view);
  d.runModal();
}

}  // namespace ps
