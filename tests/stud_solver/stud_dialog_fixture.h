/*
 * Fills the stud settings dialog with the values its controls hold when it opens, so that a test
 * can run the calculation on a dialog that looks freshly opened. fillList gives a list its item
 * count, then its items at positions 1..n, then the selection, and numbers and minGameList produce
 * the item texts. fillStudDefaults calls init(101) first and then sets every list and text field,
 * including three parallel tables of pay fields.
 */
#pragma once
// The stud settings dialog (resource 101) filled with the defaults of the
// game's standard rules, for tests of what "РАСЧЕТ" reads from it.
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace studtest {

// selected is 1-based, matching the item positions k+1. For example, fillList(d, 1000, {"4", "5"},
// 2) selects "5".
inline void fillList(ps::Dialog& d, int id, const std::vector<std::string>& items, int selected) {
  d.set(id, static_cast<int>(items.size()), ps::Attr::ItemCount);
  for (std::size_t k = 0; k < items.size(); ++k) d.set(id, items[k], static_cast<int>(k) + 1);
  d.set(id, selected);
}

// Both ends are included: numbers(0, 5) gives six items, so selection 2 picks "1".
inline std::vector<std::string> numbers(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

// Thirty entries; selection 8 in the loop below picks "AK".
inline std::vector<std::string> minGameList() {
  return {"Ax", "A7", "A8", "A9", "A10", "AJ", "AQ", "AK", "AK5", "AK6", "AK7", "AK8", "AK9", "AK10", "AKJ",
          "AKQ", "2-2", "3-3", "4-4", "5-5", "6-6", "7-7", "8-8", "9-9", "10-10", "J-J", "Q-Q", "K-K", "A-A", "x"};
}

// Every control the solver reads, set as the dialog opens.
inline void fillStudDefaults(ps::Dialog& d) {
  // init comes before any set call, since every later call fills controls of this dialog.
  d.init(101);
  const std::vector<std::string> cards = {"x", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  fillList(d, 1000, {"4", "5"}, 2);
  fillList(d, 1001, {"5", "6"}, 1);
  fillList(d, 1002, numbers(0, 5), 2);
  fillList(d, 1003, numbers(0, 10), 3);
  fillList(d, 1539, numbers(0, 10), 3);
  fillList(d, 1008, cards, 1);
  fillList(d, 1004, cards, 1);
  fillList(d, 1005, numbers(1, 8), 1);
  // Each of the ten lists gets its own copy from minGameList, with "AK" selected.
  for (int id : {1191, 1194, 1193, 1192, 1043, 1196, 1195, 1197, 1199, 1056}) fillList(d, id, minGameList(), 8);
  fillList(d, 1116, {"обмен 1-й", "обмен 2-х(обратно 1)", "7-я карта"}, 1);
  fillList(d, 1074, numbers(1, 8), 1);
  fillList(d, 1007, numbers(1, 8), 1);
  fillList(d, 1009, numbers(0, 5), 1);
  fillList(d, 1254, {"полный обмен инф.", "только вскрышки"}, 1);
  fillList(d, 1248, {"нет", "есть всегда", "после 2-ого обмена"}, 1);
  fillList(d, 1249, {"старшую", "младшую", "6-я карта"}, 1);
  fillList(d, 1251, {"нет", "бонусная(русский)", "платная"}, 1);
  // Selection 6 picks "50%".
  fillList(d, 1256, {"0", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%", "100%+1антэ"}, 6);
  // Selection 6 picks "стрит".
  fillList(d, 1255, {"пустая", "А-К", "пара", "2пары", "тройка", "стрит", "флеш", "фул", "карэ", "стрит-флеш"}, 6);
  fillList(d, 1273, {"стандарт (по 3-й карте)", "всегда победа", "всегда ничья", "всегда проигрыш"}, 1);
  fillList(d, 1258, {"нет", "верхних карт", "любых карт"}, 1);
  fillList(d, 1259, {"антэ платится", "антэ не платится", "двойное антэ"}, 1);
  for (int id : {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241}) d.set(id, "4");
  for (int id : {1065, 1064, 1066, 1067, 1068, 1069, 1190, 1198}) d.set(id, "1.0");
  // pays, before, after and noGame are parallel arrays indexed by c. For example, c = 3 sets
  // fields 1015 and 1039 to "2.0".
  const char* pays[12] = {"1.0", "1.0", "1.0", "2.0", "3.0", "4.0", "5.0", "7.0", "20.0", "50.0", "100.0", "20.0"};
  const int before[12] = {1538, 1012, 1013, 1015, 1016, 1019, 1018, 1017, 1021, 1020, 1010, 1011};
  const int after[12] = {1022, 1031, 1038, 1039, 1040, 1041, 1028, 1042, 1044, 1072, 1070, 1075};
  const int noGame[12] = {1036, 1035, 1034, 1033, 1170, 1172, 1173, 1174, 1175, 1176, 1177, 1203};
  for (int c = 0; c < 12; ++c) {
    d.set(before[c], pays[c]);
    d.set(after[c], pays[c]);
    // No-game fields get "1.0" whatever pays[c] holds.
    d.set(noGame[c], "1.0");
  }
  // The remaining numeric fields all start at "1.0".
  for (int id : {1222, 1219, 1211, 1212, 1213, 1214, 1208, 1207, 1206, 1205, 1204, 1215, 1216, 1218, 1226, 102,
                 103, 104, 105, 106, 107, 1229, 1230, 1231, 1232, 1233, 1234, 1235})
    d.set(id, "1.0");
  d.set(1178, "201");
  d.set(1026, "1.0");
  d.set(1027, "2.0");
  d.set(1029, "0.0");
  d.set(1023, "0.5");
  d.set(1024, "2.0");
  d.set(1071, "1");
  // These three set calls pass a bool rather than a text.
  d.set(1112, true);
  d.set(1275, true);
  d.set(1334, true);
}

}  // namespace studtest
