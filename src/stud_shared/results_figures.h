#pragma once
// What the results dialogs of the two stud games ("РЕЗУЛЬТАТЫ", 106 without
// and 112 with jokers) show alike, under the same control ids: the figures
// of the last pass, the outcome grid and the kinds of play.
#include "stud_shared/pass_results.h"

namespace ps {

class Dialog;

// A number as a dialog field shows it: F(width, decimals), left-adjusted.
void setFieldNumber(Dialog& dialog, int id, double value, int width, int decimals);

// Sets into an initialised results dialog: the expected value (percent of
// the ante), the deviation, the minutes since "РАСЧЕТ" and the dealer's
// no-game probability (a fraction); the outcome grid by hand category in
// percent with each row's sum; the share of each kind of play from
// NoExchange to `lastKind` (standing: 100 minus the kinds Exchange1 ..
// SixthCard, whatever the stored value) and its gain from Exchange1 on.
// The figures are left as they are, so the dialog can be filled again.
void FillStudGameFigures(Dialog& dialog, const StudFigures& figures, double runMinutes, int lastKind);

// The two "детали" buttons of a results dialog and the statistics dialogs
// they open (exchange_details.h): the shares' and the gains'.
struct DetailsButtons {
  int shareButton, gainButton;
  int shareDialog, gainDialog;
};

// Binds the buttons: the two "детали", which show the statistics of the
// kinds of play by hand shape of `figures` (as they are now: the dialog may
// outlive them), "основная часть" (1543) and "флеши и стриты с 2в." (1544),
// which are enabled only when the strategy files were written.
void BindStudGameButtons(Dialog& dialog, const StudFigures& figures, const DetailsButtons& details,
                         bool strategyFilesWritten);

}  // namespace ps
