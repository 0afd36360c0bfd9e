#include "stud_solver/results_dialog.h"

#include "common/record.h"
#include "platform/dialog.h"

namespace ps {

namespace {

// Cells of the outcome grid by category 0..10, then the row's sum.
constexpr int kFinalHandIds[12] = {1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1022, 1021, 1024, 1037};
constexpr int kFoldIds[12] = {1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1026, 1025, 1027, 1038};
constexpr int kBetNoGameIds[12] = {1299, 1300, 1310, 1311, 1312, 1313, 1314, 1315, 1029, 1028, 1030, 1039};
constexpr int kWinIds[12] = {1316, 1317, 1319, 1320, 1321, 1322, 1323, 1324, 1032, 1031, 1033, 1040};
constexpr int kLossIds[12] = {1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1035, 1034, 1036, 1041};
// Kinds of play Exchange1 .. SecondExchange.
constexpr int kShareIds[8] = {1301, 1302, 1303, 1304, 1305, 1070, 1071, 1076};
constexpr int kGainIds[8] = {1063, 1073, 1307, 1306, 1072, 1074, 1075, 1077};

void setNumber(Dialog& d, int id, double value, int width, int decimals) {
  d.set(id, fieldText(formatF(value, width, decimals)));
}

void setRow(Dialog& d, const int (&ids)[12], CategoryRow& row) {
  double sum = 0;
  for (int c = 0; c < 11; ++c) {
    setNumber(d, ids[c], row[c], 11, 5);
    sum += row[c];
  }
  setNumber(d, ids[11], sum, 11, 5);
}

// The statistics dialogs and the viewer open from these buttons; until they
// are connected the buttons leave the results dialog as it is.
void showExchangeDetails(Dialog&, int, int) {}
void openStrategyFiles(Dialog&, int, int) {}

}  // namespace

void FillStudResults(Dialog& d, const StudResultsView& view) {
  d.init(106);
  StudFigures f = view.figures;  // scaled to percent below
  setNumber(d, 1005, f.expectedValue, 10, 5);
  setNumber(d, 1006, f.standardDeviation, 10, 3);
  setNumber(d, 1009, view.runMinutes, 9, 2);
  setNumber(d, 1529, f.noGameProbability, 10, 5);
  if (view.switchMode == 0) {
    d.set(1410, "Вероятности, %");
    d.set(1411, "");
    d.set(1023, false, Attr::Enabled);
    d.set(1023, "");
  } else {
    d.set(1410, "Вероятности (после свича, до обмена),%");
    d.set(1411, "Вероятность свича, %");
    d.set(1023, true, Attr::Enabled);
    setNumber(d, 1023, 100 * f.switchProbability, 11, 5);
  }

  auto& rows = f.tables.resultTable;
  for (double& v : rows[FinalHandRow]) v *= 100;
  setRow(d, kFinalHandIds, rows[FinalHandRow]);
  for (int r : {WinRow, LossRow, BetNoGameRow, FoldRow})
    for (double& v : rows[r]) v *= 100;
  setRow(d, kWinIds, rows[WinRow]);
  setRow(d, kLossIds, rows[LossRow]);
  setRow(d, kBetNoGameIds, rows[BetNoGameRow]);
  setRow(d, kFoldIds, rows[FoldRow]);

  // A second exchange follows a first one, so it is not part of the sum.
  auto& share = f.tables.kindOfPlayShare;
  double firstKinds = 0;
  for (int k = 2; k <= 7; ++k) firstKinds += share[k];
  share[1] = 100 - firstKinds;
  for (int k = 1; k <= 8; ++k) setNumber(d, kShareIds[k - 1], share[k], 11, 4);
  for (int k = 2; k <= 8; ++k) setNumber(d, kGainIds[k - 1], f.tables.kindOfPlayGain[k], 11, 4);

  d.bind(1308, showExchangeDetails);
  d.bind(1309, showExchangeDetails);
  d.bind(1543, openStrategyFiles);
  d.bind(1544, openStrategyFiles);
  d.set(1543, view.strategyTablesDue == 1, Attr::Enabled);
  d.set(1544, view.strategyTablesDue == 1, Attr::Enabled);
}

void ShowStudResults(Dialog& d, const StudResultsView& view) {
  FillStudResults(d, view);
  d.runModal();
}

}  // namespace ps
