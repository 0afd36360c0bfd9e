// "РАСЧЕТ" of the hold'em dialog.
#include "holdem/holdem_dialog.h"
#include "platform/shell.h"

namespace ps {

void SolveHoldemGame(Dialog&, int, int) {
  reportFailure("Расчет техаса еще не подключен. Расчет не выполнен.");
}

}  // namespace ps
