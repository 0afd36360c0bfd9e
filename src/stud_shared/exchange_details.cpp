/*
 * Maps each details dialog to the rows and columns of the cell-id table it shows. It also answers
 * control-id queries and fills a dialog's edits from either the share or the gain table. layoutOf
 * is the single place where that choice is made, so an unknown resource gives id 0 and leaves the
 * dialog uninitialised. ShowExchangeDetails runs the dialog only when initialisation succeeded.
 */
#include "stud_shared/exchange_details.h"

#include "platform/dialog.h"
#include "stud_shared/results_figures.h"

namespace ps {

namespace {

// Cell ids by hand shape 1..23 and column k 0..7 (0: no cell). The rows
// 19..23 (the joker shapes) have no column k 7. The dialogs' layout is
// written from this table by tools/make_exchange_details_dialogs.py.
constexpr int kCellIds[24][8] = {
    {},
    {1310, 1411, 1421, 1431, 1441, 1451, 1461, 1487},
    {1311, 1412, 1422, 1432, 1442, 1452, 1462, 1476},
    {1072, 1413, 1423, 1433, 1443, 1453, 1463, 1477},
    {1074, 1414, 1424, 1434, 1444, 1471, 1464, 1478},
    {1076, 1415, 1425, 1435, 1445, 1455, 1465, 1479},
    {1078, 1416, 1426, 1436, 1446, 1456, 1466, 1480},
    {1080, 1417, 1427, 1437, 1447, 1457, 1467, 1481},
    {1082, 1418, 1428, 1438, 1448, 1458, 1468, 1482},
    {1084, 1419, 1429, 1439, 1449, 1459, 1469, 1483},
    {1086, 1420, 1430, 1440, 1450, 1460, 1470, 1484},
    {1088, 1087, 1103, 1111, 1119, 1127, 1135, 1136},
    {1090, 1089, 1105, 1113, 1121, 1129, 1137, 1138},
    {1092, 1091, 1106, 1114, 1472, 1130, 1473, 1486},
    {1094, 1093, 1107, 1115, 1123, 1131, 1139, 1143},
    {1096, 1095, 1104, 1112, 1120, 1128, 1474, 1485},
    {1097, 1098, 1108, 1116, 1124, 1132, 1140, 1144},
    {1100, 1099, 1109, 1117, 1125, 1133, 1141, 1145},
    {1101, 1102, 1110, 1118, 1126, 1134, 1142, 1146},
    {1136, 1146, 1151, 1156, 1161, 1166, 1170, 0},
    {1122, 1145, 1150, 1155, 1160, 1165, 1475, 0},
    {1138, 1147, 1152, 1157, 1162, 1167, 1171, 0},
    {1143, 1148, 1153, 1158, 1163, 1168, 1172, 0},
    {1144, 1149, 1154, 1159, 1164, 1169, 1173, 0},
};

// What a dialog shows: its rows 1..lastRow, columns firstK..lastK, of the
// share or the gain table.
struct DetailsLayout {
  // Share dialogs start at k 0 and gain dialogs at k 1, so the gain of NoExchange is never shown.
  // The joker layouts stop at k 6, so the zero entries in column 7 of rows 19..23 are never read.
  int lastRow, firstK, lastK;
  bool share;
};

bool layoutOf(int resid, DetailsLayout& l) {
  switch (resid) {
    case kStudShareDetails: l = {18, 0, 7, true}; return true;
    case kStudGainDetails: l = {18, 1, 7, false}; return true;
    case kJokerShareDetails: l = {23, 0, 6, true}; return true;
    case kJokerGainDetails: l = {23, 1, 6, false}; return true;
    default: return false;
  }
}

}  // namespace

int exchangeDetailsCellId(int resid, int row, int k) {
  DetailsLayout l;
  // For example, exchangeDetailsCellId(kJokerGainDetails, 19, 0) returns 0 because firstK is 1,
  // and any row above the layout's lastRow also gives 0.
  if (!layoutOf(resid, l) || row < 1 || row > l.lastRow || k < l.firstK || k > l.lastK) return 0;
  return kCellIds[row][k];
}

void FillExchangeDetails(Dialog& d, int resid, const ExchangeStats& stats) {
  DetailsLayout l;
  // When init fails, the dialog stays uninitialised, which is what ShowExchangeDetails checks
  // before running it.
  if (!layoutOf(resid, l) || !d.init(resid)) return;
  const auto& table = l.share ? stats.share : stats.gain;
  // Column k is kind k + NoExchange, so k 0 reads the NoExchange column. Each value is written
  // with width 11 and 4 decimals.
  for (int row = 1; row <= l.lastRow; ++row)
    for (int k = l.firstK; k <= l.lastK; ++k) setFieldNumber(d, kCellIds[row][k], table[row][k + NoExchange], 11, 4);
}

void ShowExchangeDetails(int resid, const ExchangeStats& stats) {
  Dialog details;
  FillExchangeDetails(details, resid, stats);
  if (details.initialized()) details.runModal();
}

}  // namespace ps
