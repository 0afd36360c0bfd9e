#include "stud_shared/results_figures.h"

#include "common/record.h"
#include "platform/dialog.h"
#include "platform/shell.h"
#include "stud_shared/exchange_details.h"

namespace ps {

namespace {

// Cells of the outcome grid by category 0..10, then the row's sum.
constexpr int kFinalHandIds[12] = {1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1022, 1021, 1024, 1037};
constexpr int kFoldIds[12] = {1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1026, 1025, 1027, 1038};
constexpr int kBetNoGameIds[12] = {1299, 1300, 1310, 1311, 1312, 1313, 1314, 1315, 1029, 1028, 1030, 1039};
constexpr int kWinIds[12] = {1316, 1317, 1319, 1320, 1321, 1322, 1323, 1324, 1032, 1031, 1033, 1040};
constexpr int kLossIds[12] = {1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1035, 1034, 1036, 1041};
// Kinds of play NoExchange .. SecondExchange; the standing gain is never shown.
constexpr int kShareIds[8] = {1301, 1302, 1303, 1304, 1305, 1070, 1071, 1076};
constexpr int kGainIds[8] = {0, 1073, 1307, 1306, 1072, 1074, 1075, 1077};

void setRow(Dialog& d, const int (&ids)[12], const CategoryRow& row) {
  double sum = 0;
  for (int c = 0; c < 11; ++c) {
    setFieldNumber(d, ids[c], 100 * row[c], 11, 5);
    sum += 100 * row[c];
  }
  setFieldNumber(d, ids[11], sum, 11, 5);
}

// "основная часть" shows "strateg.txt", "флеши и стриты с 2в." shows
// "strateg0.txt", in the viewer the description opens with; the program
// waits until the viewer is closed. A missing viewer is not reported.
void openStrategyFile(Dialog&, int id, int) {
  shell().launchAndWait(".\\resource\\wordpad.exe", id == 1544 ? "strateg0.txt" : "strateg.txt");
}

}  // namespace

void setFieldNumber(Dialog& d, int id, double value, int width, int decimals) {
  d.set(id, fieldText(formatF(value, width, decimals)));
}

void FillStudGameFigures(Dialog& d, const StudFigures& f, double runMinutes, int lastKind) {
  setFieldNumber(d, 1005, expectedValuePercent(f), 10, 5);
  setFieldNumber(d, 1006, f.standardDeviation, 10, 3);
  setFieldNumber(d, 1009, runMinutes, 9, 2);
  setFieldNumber(d, 1529, f.noGameProbability, 10, 5);

  const auto& rows = f.tables.resultTable;
  setRow(d, kFinalHandIds, rows[FinalHandRow]);
  setRow(d, kWinIds, rows[WinRow]);
  setRow(d, kLossIds, rows[LossRow]);
  setRow(d, kBetNoGameIds, rows[BetNoGameRow]);
  setRow(d, kFoldIds, rows[FoldRow]);

  // A second exchange follows a first one, so it is not part of the sum.
  const auto& share = f.tables.kindOfPlayShare;
  double exchanged = 0;
  for (int k = Exchange1; k <= SixthCard; ++k) exchanged += share[k];
  setFieldNumber(d, kShareIds[0], 100 - exchanged, 11, 4);
  for (int k = Exchange1; k <= lastKind; ++k) {
    setFieldNumber(d, kShareIds[k - NoExchange], share[k], 11, 4);
    setFieldNumber(d, kGainIds[k - NoExchange], f.tables.kindOfPlayGain[k], 11, 4);
  }
}

void BindStudGameButtons(Dialog& d, const StudFigures& figures, const DetailsButtons& details,
                         bool strategyFilesWritten) {
  ExchangeStats stats;
  stats.share = figures.tables.exchangeShare;
  stats.gain = figures.tables.exchangeGain;
  d.bind(details.shareButton, [stats, resid = details.shareDialog](Dialog&, int, int) {
    ShowExchangeDetails(resid, stats);
  });
  d.bind(details.gainButton, [stats, resid = details.gainDialog](Dialog&, int, int) {
    ShowExchangeDetails(resid, stats);
  });
  d.bind(1543, openStrategyFile);
  d.bind(1544, openStrategyFile);
  d.set(1543, strategyFilesWritten, Attr::Enabled);
  d.set(1544, strategyFilesWritten, Attr::Enabled);
}

}  // namespace ps
