#pragma once
// The side dialogs of the stud settings dialog, run on subDialog() above it:
// the pays of double combinations (105), the dealer's minimum game by Bet
// (126) and the open-exchange threshold (128). Their OK buttons write the
// dialog into the side tables (studSideTables()) and close it; CANCEL,
// Escape and the close box store nothing.
namespace ps {

class Dialog;

// Check box 1262 "двойные комбинации": checked, it opens the pays table.
void OpenDoubleCombinations(Dialog& d, int id, int code);
// Check box 1119 "Мин. игра зависит от Bet": checked, the ten minimum-game
// lists give way to the table by Bet and its dialog opens; unchecked, the
// lists are enabled again.
void OpenMinGameByBet(Dialog& d, int id, int code);
// The OK routines, bound to button 1006 of each side dialog.
void AcceptDoubleCombinationPays(Dialog& d, int id, int code);
void AcceptMinGameByBet(Dialog& d, int id, int code);
void AcceptOpenExchangeThreshold(Dialog& d, int id, int code);
// Opens the open-exchange dialog above `settings` (a "Втемную" box switched
// on with two or more open dealer cards).
void RunOpenExchangeDialog(Dialog& settings);

}  // namespace ps
