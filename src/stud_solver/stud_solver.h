#pragma once
// The stud solver without joker: the computation behind "РАСЧЕТ".
namespace ps {
class Dialog;
void SolveStudGame(Dialog& dialog, int id, int code);
}  // namespace ps
