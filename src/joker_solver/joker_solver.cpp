#include "joker_solver/joker_solver.h"

#include "platform/shell.h"

namespace ps {
void SolveJokerStudGame(Dialog&, int, int) {
  reportFailure("Расчет игры с джокером пока не реализован.");
}
}  // namespace ps
