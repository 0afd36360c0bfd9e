// The intake of the joker game: every conversion of the dialog's values, as
// one table, and the refusals that name the field.
#include <gtest/gtest.h>

#include <functional>

#include "../support/menu_script.h"
#include "driver/settings_callbacks.h"
#include "joker_solver/joker_settings.h"
#include "stud/stud_menu.h"

namespace {

using ps::JokerSettings;

// Opens the joker settings dialog, runs the actions and reads the settings
// back from the dialog as "РАСЧЕТ" reads them.
std::string readAfter(const std::string& actions, JokerSettings& s) {
  // runMenu opens the dialog through the menu item and applies the scripted actions; a nonzero
  // status is only recorded, so the dialog is still read and the message below still shows what
  // went wrong.
  const auto run = pstest::runMenu("&покер с джокером", ps::ShowJokerSettings, actions);
  EXPECT_EQ(run.status, 0) << run.err;
  // Each call resets the struct before reading, so no value from an earlier case can pass for one
  // this read produced.
  s = JokerSettings{};
  // ReadJokerSettings returns an empty string when every field converts, otherwise the refusal
  // text that the tests below compare.
  return ps::ReadJokerSettings(ps::settingsDialog(), s);
}

// One row of the conversion table: a trace name, the dialog script, and the checks run on the
// settings that script produces.
struct Conversion {
  const char* name;
  std::string actions;
  std::function<void(const JokerSettings&)> expect;
};

// Every case starts from a fresh dialog, so each script changes only the fields it names and the
// rest stay at the defaults that the first row checks.
TEST(JokerIntake, ConversionsOfTheDialogsValues) {
  using namespace ps;
  const std::vector<Conversion> cases = {
      {"defaults", "",
       [](const JokerSettings& s) {
         EXPECT_EQ(s.openDealerCards, 1);
         EXPECT_EQ(s.bet, 2);
         EXPECT_EQ(s.jokerCount, 1);
         EXPECT_EQ(s.jokerCard, 14);
         EXPECT_EQ(s.fiftyThirdCard, 0);
         EXPECT_EQ(s.jokerHasSuitAndRank, 1);
         EXPECT_EQ(s.playerFixedCard, 0);
         EXPECT_EQ(s.exchangeAvailable[Exchange1], 1);
         EXPECT_EQ(s.exchangeAvailable[SixthCard], 0);
         EXPECT_EQ(s.exchangeCost[Exchange3], 1.0);
         EXPECT_EQ(s.noExchangeQualifier, 100);
         EXPECT_EQ(s.minGameCode[SixthCard], 100);
         EXPECT_EQ(s.maxPayout, 201);
         // The single joker takes the place of a card of rank 14 rather than being added as a 53rd
         // card, so the deck stays at 52.
         EXPECT_EQ(s.deckSize(), 52);
         EXPECT_EQ(s.dealerDiscards, 1);
         EXPECT_EQ(s.insurancePayout, 0.5);
         EXPECT_EQ(s.insuranceFrom, 500);  // "стрит"
         EXPECT_EQ(s.boxesFrom, 1);
         EXPECT_EQ(s.boxesTo, 1);
         EXPECT_EQ(s.accuracy, 1);
         EXPECT_EQ(s.simplifiedAlgorithm, 1);
         EXPECT_EQ(s.writeFiles, 1);
         EXPECT_EQ(s.rules.plusFourToStraight, 1);
         EXPECT_EQ(s.rules.plusFourToFlush, 1);
         EXPECT_EQ(s.rules.plusPair, 0);
         // Pays as totals 1 + Bet x pay; the Empty column 0.
         EXPECT_EQ(s.betPayNoExchange[2], 3.0);            // pair: 1 + 2 x 1
         EXPECT_EQ(s.betPayNoExchange[10], 1.0);           // five of a kind pays 0
         EXPECT_EQ(s.betPayNoExchange[12], 201.0);         // natural royal: 1 + 2 x 100
         EXPECT_EQ(s.betPayNoExchange[0], 0.0);
         EXPECT_EQ(s.noGamePay[0], 1.0);                   // no-game pays as typed
         EXPECT_EQ(s.foldLossBeforeExchange[15], -1.0);    // the joker showing
       }},
      {"Bet 2 and a flush pay of 3 store 7; a pay of 0 stores 1", "text 1018 \"3\"\ntext 1019 \"0\"\n",
       [](const JokerSettings& s) {
         // The Bet of 2 is multiplied by the typed pay and 1 is added: 1 + 2 x 3 = 7 for the
         // flush, and 1 + 2 x 0 = 1 for the zeroed column.
         EXPECT_EQ(s.betPayNoExchange[6], 7.0);
         EXPECT_EQ(s.betPayNoExchange[5], 1.0);
         EXPECT_EQ(s.betPayAfterExchange[NoExchange][6], 7.0);  // copied by the dialog
       }},
      {"the pays after an exchange hold for every kind", "text 1044 \"4\"\ntext 1323 \"10\"\ntext 1003 \"3\"\n",
       [](const JokerSettings& s) {
         // The check runs across every kind from NoExchange through SixthCard, so one typed pay
         // fills the whole after-exchange table, with the Bet of 3 from the third action.
         for (int k = NoExchange; k <= SixthCard; ++k) {
           EXPECT_EQ(s.betPayAfterExchange[k][8], 13.0) << k;   // quads: 1 + 3 x 4
           EXPECT_EQ(s.betPayAfterExchange[k][12], 31.0) << k;  // natural royal
           EXPECT_EQ(s.betPayAfterExchange[k][0], 0.0) << k;
         }
         EXPECT_EQ(s.betPayNoExchange[8], 61.0);  // quads without exchange: 1 + 3 x 20
       }},
      {"fold losses are held negative", "text 1222 \"1\"\ntext 1219 \"0.5\"\ntext 1236 \"2\"\n",
       [](const JokerSettings& s) {
         // The typed 0.5 is stored as -0.5, while the untouched entries keep their default of -1.
         EXPECT_EQ(s.foldLossBeforeExchange[2], -0.5);
         EXPECT_EQ(s.foldLossBeforeExchange[0], -1.0);
         EXPECT_EQ(s.foldLossAfterExchange[15], -2.0);
         EXPECT_EQ(s.foldLossAfterExchange[14], -1.0);
       }},
      {"53 карта", "select 1324 \"53 карта\"\n",
       [](const JokerSettings& s) {
         // Choosing the 53rd card leaves jokerCard at 14 and sets only the flag.
         EXPECT_EQ(s.jokerCard, 14);
         EXPECT_EQ(s.fiftyThirdCard, 1);
         EXPECT_EQ(s.jokerHasSuitAndRank, 0);  // checked with it
       }},
      {"any card, four jokers", "select 1324 \"любая\"\nselect 1001 \"4\"\n",
       [](const JokerSettings& s) {
         EXPECT_EQ(s.jokerCard, 0);
         EXPECT_EQ(s.jokerCount, 4);
       }},
      {"minimum games", "select 1191 \"AK9\"\nselect 1195 \"A-A\"\nselect 1194 \"AK5\"\nselect 1193 \"2-2\"\n",
       [](const JokerSettings& s) {
         // Each code holds a category in the hundreds and a rank below it: A-A gives 214, 2-2
         // gives 202 and AK9 gives 109. The qualifier without exchange follows the NoExchange
         // code.
         EXPECT_EQ(s.minGameCode[NoExchange], 109);
         EXPECT_EQ(s.noExchangeQualifier, 109);
         EXPECT_EQ(s.minGameCode[SixthCard], 214);
         EXPECT_EQ(s.minGameCode[Exchange1], 105);
         EXPECT_EQ(s.minGameCode[Exchange2], 202);
         EXPECT_EQ(s.minGameItem[Exchange2], 10);
       }},
      {"fixed cards", "select 1004 \"joker\"\nselect 1008 \"10\"\n",
       [](const JokerSettings& s) {
         // The joker chosen as a fixed card is stored as code 15, one past the ace.
         EXPECT_EQ(s.playerFixedCard, 15);
         EXPECT_EQ(s.dealerFixedCard, 10);
       }},
      {"purchase and insurance",
       "check 1248 on\nselect 1249 \"6-я карта\"\nselect 1251 \"платная\"\nselect 1256 \"100%+1антэ\"\n"
       "select 1255 \"пустая\"\ncheck 1252 on\n",
       [](const JokerSettings& s) {
         // The purchase, insurance and second-buy choices are read together, so one script checks
         // that none of them overwrites another.
         EXPECT_EQ(s.buyGame, 1);
         EXPECT_EQ(s.dealerDiscards, 6);
         EXPECT_EQ(s.paidSecondBuy, 1);
         EXPECT_EQ(s.bonusSecondBuy, 0);
         EXPECT_EQ(s.insurancePayout, 1.0);
         EXPECT_EQ(s.insuranceExtraAnte, 1.0);
         // The empty choice stores 0 in place of the default 500.
         EXPECT_EQ(s.insuranceFrom, 0);
         EXPECT_EQ(s.safeInsurance, 1);
       }},
      {"information exchange with jokers", "select 1254 \"вскрышки и джокеры\"\n",
       [](const JokerSettings& s) {
         EXPECT_EQ(s.informationExchange, 1);
         EXPECT_EQ(s.showdownsAndJokers, 1);
       }},
      {"showdowns only", "select 1254 \"только вскрышки\"\n",
       [](const JokerSettings& s) {
         EXPECT_EQ(s.informationExchange, 1);
         EXPECT_EQ(s.showdownsAndJokers, 0);
       }},
      {"J-покер", "select 1316 \"J-покер\"\n",
       [](const JokerSettings& s) {
         // The preset changes several fields at once, among them the PDOC share, the qualifier,
         // the largest payout, the rule bonuses and the five-of-a-kind pay.
         EXPECT_DOUBLE_EQ(s.pdocFraction, 0.054545);
         EXPECT_EQ(s.jokerHasSuitAndRank, 0);
         EXPECT_EQ(s.noExchangeQualifier, 202);
         EXPECT_EQ(s.maxPayout, 301);
         EXPECT_EQ(s.rules.plusPair, 1);
         EXPECT_EQ(s.rules.plusTrips, 2);
         EXPECT_EQ(s.rules.plusQuads, 1);
         EXPECT_EQ(s.rules.plusFourToStraightFlush, 1);
         EXPECT_EQ(s.betPayNoExchange[10], 301.0);  // five of a kind: 1 + 2 x 150
       }},
      {"boxes, accuracy, switches", "select 1074 \"3\"\nselect 1007 \"5\"\ntext 1071 \"20\"\ncheck 1276 off\n"
                                    "check 1334 off\ncheck 1263 on\n",
       [](const JokerSettings& s) {
         // The two box selectors give the range of boxes, and the typed accuracy is taken as an
         // integer.
         EXPECT_EQ(s.boxesFrom, 3);
         EXPECT_EQ(s.boxesTo, 5);
         EXPECT_EQ(s.accuracy, 20);
         EXPECT_EQ(s.simplifiedAlgorithm, 0);
         EXPECT_EQ(s.writeFiles, 0);
         EXPECT_EQ(s.jokerComboWithoutAnte, 1);
       }},
  };
  for (const Conversion& c : cases) {
    // SCOPED_TRACE attaches the case name to every failure raised inside this iteration.
    SCOPED_TRACE(c.name);
    JokerSettings s;
    // An empty message means the read accepted every field.
    EXPECT_EQ(readAfter(c.actions, s), "");
    c.expect(s);
  }
}

TEST(JokerIntake, RefusalsNameTheField) {
  // Each pair holds a script and the start of the refusal it must produce; a refusal names the
  // field, and for some fields it also quotes the typed text and the rule it broke.
  const std::pair<std::string, std::string> cases[] = {
      {"text 1013 \"abc\"\n", "Поле «Выплаты по Bet, без обмена, пара»: «abc» не читается как число"},
      {"text 1071 \"0\"\n", "Поле «точность»: «0» вне допустимых значений 1..1000"},
      {"text 1071 \"1001\"\n", "Поле «точность»: «1001» вне допустимых значений 1..1000"},
      {"text 1003 \"0\"\n", "Поле «Bet»"},
      {"text 1178 \"0\"\n", "Поле «максимальная выплата (антэ)»"},
      {"text 1066 \"-1\"\n", "Поле «Стоимость обмена, обмен3»"},
      {"text 1236 \"-0.5\"\n", "Поле «Потери при пасе, пас после обмена, j»"},
      {"text 1005 \"150\"\n", "Поле «PDOC, %»"},
      {"text 1509 \"3.5\"\n", "Поле «состав колоды, 7»: «3.5» не целое число"},
      {"text 1509 \"-1\"\n", "Поле «состав колоды, 7»"},
      // Four jokers take the place of four aces.
      {"select 1001 \"4\"\ntext 1241 \"3\"\n", "Поле «состав колоды, A»: 3 карт этого ранга, а джокеров 4"},
      {"select 1324 \"любая\"\nselect 1001 \"2\"\ntext 1505 \"1\"\n", "Поле «состав колоды, 3»"},
      // 39 cards cannot deal eight boxes, the dealer and an exchange of one.
      {"select 1074 \"8\"\ntext 1504 \"1\"\ntext 1505 \"1\"\ntext 1506 \"1\"\ntext 1507 \"1\"\n"
       "text 1508 \"1\"\ntext 1509 \"1\"\ntext 1510 \"1\"\ntext 1511 \"1\"\ntext 1237 \"1\"\ntext 1238 \"1\"\n"
       "text 1239 \"1\"\ntext 1240 \"1\"\ntext 1241 \"1\"\n",
       "Поле «состав колоды»: 13 карт, а нужно 46"},
  };
  for (const auto& [actions, start] : cases) {
    JokerSettings s;
    const std::string message = readAfter(actions, s);
    // rfind(start, 0) only looks for a match at position 0, which makes this a starts-with test.
    EXPECT_EQ(message.rfind(start, 0), 0u) << actions << " gave: " << message;
    // Whatever the field, the refusal must also say that the calculation was not run.
    EXPECT_NE(message.find("Расчет не выполнен."), std::string::npos) << message;
  }
  // The 53rd card needs no natural card of its rank.
  JokerSettings s;
  // Four jokers with no aces left are refused as ordinary cards, but accepted when the joker is
  // the 53rd card, since no natural card is then replaced.
  EXPECT_EQ(readAfter("select 1324 \"53 карта\"\nselect 1001 \"4\"\ntext 1241 \"0\"\n", s), "");
}

}  // namespace
