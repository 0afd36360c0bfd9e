#include "stud_solver/stud_solver.h"

namespace ps {
// Filled by the solver's driver; until then "РАСЧЕТ" returns at once.
void SolveStudGame(Dialog&, int, int) {}
}  // namespace ps
