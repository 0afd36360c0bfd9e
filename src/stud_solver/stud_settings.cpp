#include "stud_solver/stud_settings.h"

#include <cmath>
#include <numeric>

#include "app/shared/conversions.h"
#include "common/number_reader.h"
#include "platform/dialog.h"

namespace ps {

std::optional<int> minGameCodeOfItem(int item) {
  if (item >= 1 && item <= 7) return item + 5;     // "Ax", "A7" .. "AQ": 6..12
  if (item == 8) return 100;                       // "AK"
  if (item >= 9 && item <= 16) return item + 96;   // "AK5" .. "AKQ": 105..112
  if (item >= 17 && item <= 29) return item + 185; // "2-2" .. "A-A": 202..214
  if (item == 30) return -1;                       // "x": the dealer always qualifies
  return std::nullopt;
}

int StudSettings::deckSize() const {
  return std::accumulate(deckComposition.begin() + 2, deckComposition.end(), 0);
}

namespace {

// Column captions of the grid and of the pay rows, for messages.
const char* const kKindNames[10] = {"", "без обмена", "обмен1", "обмен2", "обмен3", "обмен4",
                                    "обмен5", "6-я", "2-й обмен", "3-й обмен"};
const char* const kPayNames[12] = {"пустая", "А-К", "пара", "2пары", "тройка", "стрит",
                                   "флеш", "фул", "карэ", "с-флеш", "покер", "роял"};
const char* const kRankNames[15] = {"для всех", "", "2", "3", "4", "5", "6", "7",
                                    "8", "9", "10", "J", "Q", "K", "A"};

// Reads the controls of one dialog; the first field that cannot be read is
// remembered with its name, and later reads go on so that the order of the
// reads does not matter.
class SettingsReader {
 public:
  explicit SettingsReader(const Dialog& d) : d_(d) {}

  void number(int id, double& target, const std::string& name) {
    std::string text;
    if (!d_.get(id, text)) return;
    if (auto v = readNumber(text)) target = *v;
    else fail(name, text);
  }
  void integer(int id, int& target, const std::string& name) {
    std::string text;
    if (!d_.get(id, text)) return;
    auto v = ReadInteger(text);
    if (v && std::abs(*v) < 1000000000) target = static_cast<int>(*v);
    else fail(name, text);
  }
  // A list of numbers: its selected text, read like a typed number.
  void listNumber(int id, int& target, const std::string& name) { integer(id, target, name); }
  // A list read by its selected item number (0 when nothing is selected).
  int item(int id) const {
    int k = 0;
    d_.get(id, k);
    return k;
  }
  void check(int id, int& target) const {
    int logical = 0;  // -1 when checked
    if (d_.get(id, logical)) target = ConvertCheckState(logical);
  }
  const std::string& error() const { return error_; }

 private:
  void fail(const std::string& name, const std::string& text) {
    if (!error_.empty()) return;
    error_ = "Поле \"" + name + "\": текст \"" + text + "\" не читается как число. Расчет не выполнен.";
  }
  const Dialog& d_;
  std::string error_;
};

// Control ids of the grid, by StudKind (0 = no control).
constexpr int kAvailableIds[10] = {0, 0, 1112, 1113, 1077, 1201, 1114, 1080, 0, 1086};
constexpr int kCostIds[10] = {0, 0, 1065, 1064, 1066, 1067, 1068, 1069, 1190, 1198};
constexpr int kMinGameIds[10] = {0, 1191, 1194, 1193, 1192, 1043, 1196, 1195, 1197, 1199};
constexpr int kAnteNotPaidIds[10] = {0, 1083, 1087, 1090, 1093, 1096, 1099, 1102, 1106, 1108};
constexpr int kBlindIds[10] = {0, 1085, 1088, 1091, 1094, 1097, 1100, 1103, 1107, 1117};
constexpr int kSecondExchangeIds[10] = {0, 0, 1089, 1092, 1095, 1098, 1101, 1105, 0, 0};

// Pay rows by column Empty .. StraightFlush, FiveOfAKind, then Royal.
constexpr int kPayNoExchangeIds[12] = {1538, 1012, 1013, 1015, 1016, 1019,
                                       1018, 1017, 1021, 1020, 1011, 1010};
constexpr int kPayAfterExchangeIds[12] = {1022, 1031, 1038, 1039, 1040, 1041,
                                          1028, 1042, 1044, 1072, 1075, 1070};
constexpr int kNoGamePayIds[12] = {1036, 1035, 1034, 1033, 1170, 1172,
                                   1173, 1174, 1175, 1176, 1203, 1177};

// Fold-loss rows by the dealer's open rank 0 ("для всех"), 2..14.
constexpr int kFoldBeforeIds[15] = {1222, 0, 1219, 1211, 1212, 1213, 1214, 1208,
                                    1207, 1206, 1205, 1204, 1215, 1216, 1218};
constexpr int kFoldAfterIds[15] = {1226, 0, 102, 103, 104, 105, 106, 107,
                                   1229, 1230, 1231, 1232, 1233, 1234, 1235};

// The deck composition by rank 2..14.
constexpr int kDeckIds[15] = {0, 0, 1220, 1221, 1223, 1224, 1225, 1227,
                              1228, 1236, 1237, 1238, 1239, 1240, 1241};

void readGrid(SettingsReader& r, StudSettings& s) {
  for (int k = Exchange1; k <= SixthCard; ++k) r.check(kAvailableIds[k], s.exchangeAvailable[k]);
  r.check(kAvailableIds[ThirdExchange], s.exchangeAvailable[ThirdExchange]);
  for (int k = Exchange1; k <= ThirdExchange; ++k)
    r.number(kCostIds[k], s.exchangeCost[k], std::string("Стоимость обмена, ") + kKindNames[k]);
  for (int k = NoExchange; k <= ThirdExchange; ++k)
    if (auto code = minGameCodeOfItem(r.item(kMinGameIds[k]))) s.minGameCode[k] = *code;
  r.check(1119, s.minGameDependsOnBet);
  if (s.minGameDependsOnBet) s.minGameCode.fill(0);
  for (int b = 1; b <= 10; ++b)
    if (auto code = minGameCodeOfItem(s.side.minGameItemForBet(b))) s.minGameByBetCode[b] = *code;
  for (int k = NoExchange; k <= ThirdExchange; ++k) r.check(kAnteNotPaidIds[k], s.anteNotPaid[k]);
  for (int k = NoExchange; k <= ThirdExchange; ++k) r.check(kBlindIds[k], s.blindExchange[k]);
  for (int k = Exchange1; k <= SixthCard; ++k)
    r.check(kSecondExchangeIds[k], s.secondExchangeAvailable[k]);

  for (int c = 0; c < kPayColumns; ++c)
    r.number(kNoGamePayIds[c], s.noGamePayTable[c],
             std::string("Выплаты при \"нет игры\", ") + kPayNames[c]);
  r.number(kNoGamePayIds[11], s.royalNoGamePay, "Выплаты при \"нет игры\", роял");

  for (int c = 0; c < 12; ++c) {
    double& before = c < kPayColumns ? s.betPayTable[0][c] : s.royalBetPay[0];
    double& after = c < kPayColumns ? s.betPayTable[1][c] : s.royalBetPay[1];
    r.number(kPayNoExchangeIds[c], before, std::string("Выплаты по Bet, без обмена, ") + kPayNames[c]);
    r.number(kPayAfterExchangeIds[c], after, std::string("Выплаты по Bet, после обмена, ") + kPayNames[c]);
  }
  // Every kind of play after an exchange or a purchase pays the "после обмена" row.
  for (int stage = 2; stage <= 8; ++stage) {
    s.betPayTable[stage] = s.betPayTable[1];
    s.royalBetPay[stage] = s.royalBetPay[1];
  }

  for (int rank = 0; rank <= 14; ++rank) {
    if (rank == 1) continue;
    r.number(kFoldBeforeIds[rank], s.foldLossBeforeExchange[rank],
             std::string("Потери при пасе, пас до обмена, ") + kRankNames[rank]);
    r.number(kFoldAfterIds[rank], s.foldLossAfterExchange[rank],
             std::string("Потери при пасе, пас после обмена, ") + kRankNames[rank]);
  }
  // Losses are typed as positive antes and held as the signed result of folding.
  for (int rank = 0; rank <= 14; ++rank) {
    s.foldLossBeforeExchange[rank] = -s.foldLossBeforeExchange[rank];
    s.foldLossAfterExchange[rank] = -s.foldLossAfterExchange[rank];
  }
}

}  // namespace

std::string ReadStudSettings(const Dialog& d, const StudSideTables& side, StudSettings& s) {
  s.side = side;
  SettingsReader r(d);

  r.listNumber(1003, s.minBet, "Mininum Bet");
  r.listNumber(1539, s.maxBet, "Maximum Bet");
  r.listNumber(1000, s.playerCards, "число карт игрока");
  r.listNumber(1001, s.dealerCards, "число карт дилера");
  r.listNumber(1002, s.openDealerCards, "открытых карт дилера");
  r.check(1014, s.dealerDraws);
  // Fixed cards: item 1 "x" is none, item n >= 2 is rank n.
  if (int k = r.item(1004); k >= 1) s.playerFixedCard = k == 1 ? 0 : k;
  if (int k = r.item(1008); k >= 1) s.dealerFixedCard = k == 1 ? 0 : k;
  r.number(1178, s.maxPayout, "максимальная выплата (антэ)");
  if (int k = r.item(1116); k >= 1) s.afterSixthCard = k - 1;
  r.check(1115, s.sixthCardAfterExchange1);
  r.check(1179, s.noBluff);

  readGrid(r, s);

  for (int rank = 2; rank <= 14; ++rank)
    r.integer(kDeckIds[rank], s.deckComposition[rank], std::string("состав колоды, ") + kRankNames[rank]);
  r.listNumber(1005, s.deckCountListed, "число колод");

  const int buy = r.item(1248);
  s.buyGame = buy == 2 ? 1 : 0;
  s.buyAfterSecondExchange = buy == 3 ? 1 : 0;
  r.number(1026, s.buyGameCost, "стоимость покупки");
  r.number(1027, s.secondBuyCost, "стоимость 2-й покупки");
  switch (r.item(1249)) {
    case 1: s.dealerDiscards = 1; break;
    case 2: s.dealerDiscards = 5; break;
    case 3: s.dealerDiscards = 6; break;
    default: break;
  }
  r.check(1246, s.buyWithoutAnte);
  r.check(1245, s.buyBlind);
  const int secondBuy = r.item(1251);
  s.bonusSecondBuy = secondBuy == 2 ? 1 : 0;
  s.paidSecondBuy = secondBuy == 3 ? 1 : 0;

  r.check(1250, s.insurance);
  r.check(1253, s.insuranceWithoutAnte);
  r.check(1252, s.safeInsurance);
  r.check(1257, s.insuranceOrBuy);
  r.number(1029, s.insuranceCost, "стоимость страховки");
  if (int k = r.item(1256); k >= 1) {
    s.insurancePayout = k == 12 ? 1.0 : (k - 1) / 10.0;
    s.insuranceExtraAnte = k == 12 ? 1.0 : 0.0;
  }
  if (int k = r.item(1255); k >= 1) s.insuranceFrom = 100 * (k - 1);

  r.check(1270, s.viewFourDealerCards);
  r.number(1023, s.viewFourDealerCardsCost, "просмотр 4 карт дилера, стоимость");
  r.check(1269, s.wrapAroundStraight);
  r.check(1272, s.deucesBeatAnyPair);
  r.check(1277, s.aceKingPaysEven);
  if (int k = r.item(1273); k >= 1) {
    s.aceKingOutcome = k == 2 ? 1 : k == 4 ? -1 : 0;
    s.aceKingTieSwitch = k == 3 ? 0 : 1;
    s.aceKingRuleItem = k <= 4 ? k : 1;
  }
  r.check(1118, s.noOneWayStraightDraw);
  r.check(1271, s.returnDiscards);

  if (int k = r.item(1258); k >= 1) s.switchMode = k - 1;
  r.number(1024, s.switchCost, "стоимость свича");
  switch (r.item(1259)) {
    case 1: s.anteAfterSwitch = 0; break;
    case 2: s.anteAfterSwitch = 1; break;
    case 3: s.anteAfterSwitch = -1; break;
    default: break;
  }

  if (int k = r.item(1074); k >= 1) s.boxesFrom = k;
  if (int k = r.item(1007); k >= 1) s.boxesTo = k;
  if (int k = r.item(1009); k >= 1) s.additionalCards = k - 1;
  r.integer(1071, s.accuracy, "точность");
  r.check(1275, s.exchangePruning);
  r.check(1276, s.simplifiedAlgorithm);
  if (int k = r.item(1254); k >= 1) s.informationExchange = k - 1;
  r.check(1334, s.writeFiles);
  r.check(1262, s.doubleCombinations);

  s.anySecondExchange = 0;
  for (int k = Exchange1; k <= SixthCard; ++k)
    if (s.secondExchangeAvailable[k]) s.anySecondExchange = 1;

  if (!r.error().empty()) return r.error();
  return CheckStudSettings(s);
}

std::string CheckStudSettings(const StudSettings& s) {
  if (s.minBet > s.maxBet)
    return "Mininum Bet (" + std::to_string(s.minBet) + ") больше, чем Maximum Bet (" +
           std::to_string(s.maxBet) + "). Расчет не выполнен.";
  if (s.minBet < 0 || s.maxBet > 10) return "Bet должен быть от 0 до 10. Расчет не выполнен.";
  if (s.minBet == 0 && s.minGameDependsOnBet)
    return "\"Мин. игра зависит от Bet\": для Bet 0 таблица минимальной игры по Bet не задана. "
           "Выберите Mininum Bet от 1 или снимите флажок (тогда действует минимальная игра строки). "
           "Расчет не выполнен.";
  if (s.minBet == 0 && s.switchMode != 0)
    return "\"обмен карт между боксами (свич)\": поправка антэ после свича делится на Mininum Bet, "
           "поэтому свич требует Mininum Bet от 1. Расчет не выполнен.";
  if (s.accuracy < 1 || s.accuracy > 1000)
    return "Поле \"точность\": " + std::to_string(s.accuracy) +
           " вне допустимых значений 1..1000. Расчет не выполнен.";
  for (int rank = 2; rank <= 14; ++rank) {
    const int n = s.deckComposition[rank];
    if (n < 0 || n > 32)
      return "Поле \"состав колоды, " + std::string(kRankNames[rank]) + "\": " + std::to_string(n) +
             " карт; допускается от 0 до 32 карт одного ранга. Расчет не выполнен.";
  }
  const int size = s.deckSize();
  if (size > 416)
    return "\"состав колоды\": " + std::to_string(size) +
           " карт, больше восьми колод (416 карт). Расчет не выполнен.";
  const int boxes = s.boxesTo >= s.boxesFrom ? s.boxesTo : 1;
  const int dealt = s.playerCards * boxes + s.additionalCards + s.dealerCards;
  if (size < dealt)
    return "\"состав колоды\": " + std::to_string(size) + " карт, а раздается " + std::to_string(dealt) +
           " (игроки, дополнительные карты и дилер). Расчет не выполнен.";
  return {};
}

}  // namespace ps
