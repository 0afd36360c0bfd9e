#include "joker_solver/joker_results_dialog.h"

#include "common/record.h"
#include "platform/dialog.h"

namespace ps {

namespace {

// Cells of the outcome grid by category 0..10, then the row's sum, in the
// order of JokerResultsView::rows.
constexpr int kRowIds[5][12] = {
    {1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1022, 1021, 1024, 1037},  // final hands
    {1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1026, 1025, 1027, 1038},  // fold
    {1299, 1300, 1310, 1311, 1312, 1313, 1314, 1315, 1029, 1028, 1030, 1039},  // bet, no dealer game
    {1316, 1317, 1319, 1320, 1321, 1322, 1323, 1324, 1032, 1031, 1033, 1040},  // win
    {1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1035, 1034, 1036, 1041},  // loss
};
// Kinds of play NoExchange .. SixthCard.
constexpr int kShareIds[7] = {1301, 1302, 1303, 1304, 1305, 1070, 1071};
constexpr int kGainIds[7] = {1063, 1073, 1307, 1306, 1072, 1074, 1075};

void setNumber(Dialog& d, int id, double value, int width, int decimals) {
  d.set(id, fieldText(formatF(value, width, decimals)));
}

// The statistics dialogs and the viewer open from these buttons; until they
// are connected the buttons leave the results dialog as it is.
void showExchangeDetails(Dialog&, int, int) {}
void openStrategyFile(Dialog&, int, int) {}

}  // namespace

void FillJokerResults(Dialog& d, const JokerResultsView& v) {
  d.init(112);
  setNumber(d, 1005, v.expectedValue, 10, 5);
  setNumber(d, 1006, v.standardDeviation, 10, 3);
  setNumber(d, 1009, v.runMinutes, 9, 2);
  setNumber(d, 1529, v.noGameProbability, 10, 5);
  for (int r = 0; r < 5; ++r) {
    double sum = 0;
    for (int c = 0; c < 11; ++c) {
      setNumber(d, kRowIds[r][c], 100 * v.rows[r][c], 11, 5);
      sum += 100 * v.rows[r][c];
    }
    setNumber(d, kRowIds[r][11], sum, 11, 5);
  }
  double exchanged = 0;
  for (int k = 1; k < 7; ++k) exchanged += v.kindOfPlayShare[k];
  setNumber(d, kShareIds[0], 100 - exchanged, 11, 4);
  for (int k = 1; k < 7; ++k) setNumber(d, kShareIds[k], v.kindOfPlayShare[k], 11, 4);
  for (int k = 1; k < 7; ++k) setNumber(d, kGainIds[k], v.kindOfPlayGain[k], 11, 4);

  d.bind(1475, showExchangeDetails);
  d.bind(1476, showExchangeDetails);
  d.bind(1543, openStrategyFile);
  d.bind(1544, openStrategyFile);
  d.set(1543, v.strategyFilesWritten, Attr::Enabled);
  d.set(1544, v.strategyFilesWritten, Attr::Enabled);
}

void ShowJokerResults(Dialog& d, const JokerResultsView& v) {
  FillJokerResults(d, v);
  d.runModal();
}

}  // namespace ps
