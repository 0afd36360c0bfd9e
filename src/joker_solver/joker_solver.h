#pragma once
// The stud solver with joker: the computation behind "РАСЧЕТ" of the joker game.
namespace ps {
class Dialog;
void SolveJokerStudGame(Dialog& dialog, int id, int code);
}  // namespace ps
