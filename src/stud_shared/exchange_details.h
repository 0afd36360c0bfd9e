#pragma once
// The statistics dialogs of the kinds of play by hand shape, opened by the
// "детали" buttons of both stud games' results dialogs: how often a hand of
// each shape is played with each kind ("ВЕРОЯТНОСТЬ ОБМЕНА, %", 107 without
// and 117 with jokers) and what each kind gains ("ПРИРОСТ МО, %", 109 and
// 118). One edit per cell shows the pass's figure F11.4, left-adjusted; a
// cell has the same control id in every dialog that shows it, and six ids
// name different cells in the two games' dialogs.
#include "stud_shared/pass_results.h"

namespace ps {

class Dialog;

// The statistics dialogs' resources.
inline constexpr int kStudShareDetails = 107, kStudGainDetails = 109;
inline constexpr int kJokerShareDetails = 117, kJokerGainDetails = 118;

// The tables the dialogs show: exchangeShare and exchangeGain of the last
// pass's figures (percent), by hand shape and kind of play.
struct ExchangeStats {
  std::array<std::array<double, 10>, kHandShapeRows + 1> share{}, gain{};
};

// The control id of cell (hand shape `row`, column k = kind of play - 1) in
// dialog `resid`, 0 when the dialog shows no such cell.
int exchangeDetailsCellId(int resid, int row, int k);

// Initialises `dialog` from `resid` (one of the four above) and shows every
// cell of its table.
void FillExchangeDetails(Dialog& dialog, int resid, const ExchangeStats& stats);

// Fills a dialog of its own and runs it modally over the results dialog.
void ShowExchangeDetails(int resid, const ExchangeStats& stats);

}  // namespace ps
