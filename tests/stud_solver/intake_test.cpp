// What "РАСЧЕТ" reads from the stud settings dialog: each control's
// conversion, and the settings it refuses with a message.
#include <gtest/gtest.h>

#include <functional>

#include "stud_eval/stud_side_tables.h"
#include "stud_dialog_fixture.h"
#include "stud_solver/stud_settings.h"

using namespace ps;

namespace {

// Each call builds and resets a new side table set, so no case reads against tables that an
// earlier case touched.
StudSideTables defaultSide() {
  StudSideTables side;
  side.reset();
  return side;
}

// One row of the table-driven conversion test. `what` labels the case in failure output, `change`
// edits the dialog after the defaults are filled, and `expect` checks the settings read back.
struct ConversionCase {
  const char* what;
  // Takes the dialog by reference so the edits land in the same Dialog that ReadStudSettings reads
  // next.
  std::function<void(Dialog&)> change;
  std::function<void(const StudSettings&)> expect;
};

// Every case starts from its own Dialog filled with the stud defaults and applies only its own
// change. The read must succeed (an empty message) before the case's expectations count, so cases
// share no state and their order does not matter.
TEST(StudIntake, ConversionsOfEveryKindOfControl) {
  const ConversionCase cases[] = {
      {"defaults", [](Dialog&) {},
       [](const StudSettings& s) {
         // The defaults case pins the baseline that every other case departs from. A changed
         // default in fillStudDefaults shows up here, not as a puzzling failure in a later case.
         EXPECT_EQ(s.minBet, 2);
         EXPECT_EQ(s.maxBet, 2);
         EXPECT_EQ(s.accuracy, 1);
         EXPECT_EQ(s.boxesFrom, 1);
         EXPECT_EQ(s.boxesTo, 1);
         EXPECT_EQ(s.playerCards, 5);
         EXPECT_EQ(s.openDealerCards, 1);
         EXPECT_EQ(s.exchangeAvailable[Exchange1], 1);
         EXPECT_EQ(s.exchangeAvailable[Exchange2], 0);
         // The loop walks every stage from NoExchange through ThirdExchange, so it relies on those
         // enumerators running in order. Every stage starts at code 100.
         for (int k = NoExchange; k <= ThirdExchange; ++k) EXPECT_EQ(s.minGameCode[k], 100);
         EXPECT_DOUBLE_EQ(s.betPayTable[0][3], 2.0);
         EXPECT_DOUBLE_EQ(s.royalBetPay[0], 100.0);
         EXPECT_DOUBLE_EQ(s.foldLossBeforeExchange[14], -1.0);
         EXPECT_EQ(s.writeFiles, 1);
         // deckSize() is derived from the default deck composition rather than read from one
         // control.
         EXPECT_EQ(s.deckSize(), 52);
       }},
      {"fixed card x", [](Dialog& d) { d.set(1004, 1); }, [](const StudSettings& s) { EXPECT_EQ(s.playerFixedCard, 0); }},
      {"fixed card 2", [](Dialog& d) { d.set(1004, 2); }, [](const StudSettings& s) { EXPECT_EQ(s.playerFixedCard, 2); }},
      {"fixed card A", [](Dialog& d) { d.set(1008, 14); }, [](const StudSettings& s) { EXPECT_EQ(s.dealerFixedCard, 14); }},
      {"min game x", [](Dialog& d) { d.set(1191, "x"); }, [](const StudSettings& s) { EXPECT_EQ(s.minGameCode[NoExchange], -1); }},
      {"min game Ax", [](Dialog& d) { d.set(1194, "Ax"); }, [](const StudSettings& s) { EXPECT_EQ(s.minGameCode[Exchange1], 6); }},
      {"min game AQ", [](Dialog& d) { d.set(1193, "AQ"); }, [](const StudSettings& s) { EXPECT_EQ(s.minGameCode[Exchange2], 12); }},
      {"min game AK5", [](Dialog& d) { d.set(1197, "AK5"); }, [](const StudSettings& s) { EXPECT_EQ(s.minGameCode[SecondExchange], 105); }},
      {"min game 2-2", [](Dialog& d) { d.set(1199, "2-2"); }, [](const StudSettings& s) { EXPECT_EQ(s.minGameCode[ThirdExchange], 202); }},
      {"min game A-A", [](Dialog& d) { d.set(1195, "A-A"); }, [](const StudSettings& s) { EXPECT_EQ(s.minGameCode[SixthCard], 214); }},
      {"min game by Bet", [](Dialog& d) { d.set(1539, "3"); d.set(1119, true); },
       [](const StudSettings& s) {
         // Checking the by-Bet box zeroes every per-stage minimum game code, so only
         // minGameByBetCode decides. The next case shows that the by-Bet table is filled even with
         // the box unchecked.
         for (int k = NoExchange; k <= ThirdExchange; ++k) EXPECT_EQ(s.minGameCode[k], 0);
         EXPECT_EQ(s.minGameByBetCode[1], 10);   // "A10"
         EXPECT_EQ(s.minGameByBetCode[2], 202);  // "2-2"
         // Pair codes are 200 plus the rank, as the single-stage cases also show: 2-2 gives 202,
         // Q-Q gives 212 and A-A gives 214.
         EXPECT_EQ(s.minGameByBetCode[10], 212); // "Q-Q"
       }},
      {"min game by Bet filled without the box", [](Dialog&) {},
       [](const StudSettings& s) { EXPECT_EQ(s.minGameByBetCode[3], 205); }},
      {"fold loss 0.5 held negated", [](Dialog& d) { d.set(1218, "0.5"); d.set(1222, "2"); d.set(1235, "0,25"); },
       [](const StudSettings& s) {
         // Fold losses are typed as positive amounts and stored negated, so 0.5 becomes -0.5. A
         // comma is accepted as the decimal separator, so "0,25" reads as 0.25 and is stored as
         // -0.25.
         EXPECT_DOUBLE_EQ(s.foldLossBeforeExchange[14], -0.5);
         EXPECT_DOUBLE_EQ(s.foldLossBeforeExchange[0], -2.0);
         EXPECT_DOUBLE_EQ(s.foldLossAfterExchange[14], -0.25);
       }},
      {"pay after exchange for every later stage", [](Dialog& d) { d.set(1038, "1.5"); d.set(1070, "250"); },
       [](const StudSettings& s) {
         // Stage 0 keeps its default pay of 1.0. The pay typed for after the exchange (1.5) is
         // copied into each of stages 1 through 8, and so is the royal pay of 250.
         EXPECT_DOUBLE_EQ(s.betPayTable[0][2], 1.0);
         for (int stage = 1; stage <= 8; ++stage) {
           EXPECT_DOUBLE_EQ(s.betPayTable[stage][2], 1.5);
           EXPECT_DOUBLE_EQ(s.royalBetPay[stage], 250.0);
         }
       }},
      {"no-game royal and five of a kind", [](Dialog& d) { d.set(1177, "3"); d.set(1203, "4"); },
       [](const StudSettings& s) {
         EXPECT_DOUBLE_EQ(s.royalNoGamePay, 3.0);
         // The five-of-a-kind pay of the no-game table lands at index 10.
         EXPECT_DOUBLE_EQ(s.noGamePayTable[10], 4.0);
       }},
      {"AK on AK always tie", [](Dialog& d) { d.set(1273, 3); },
       [](const StudSettings& s) { EXPECT_EQ(s.aceKingOutcome, 0); EXPECT_EQ(s.aceKingTieSwitch, 0); }},
      {"AK on AK by third card", [](Dialog& d) { d.set(1273, 1); },
       [](const StudSettings& s) { EXPECT_EQ(s.aceKingOutcome, 0); EXPECT_EQ(s.aceKingTieSwitch, 1); }},
      {"AK on AK always win", [](Dialog& d) { d.set(1273, 2); },
       [](const StudSettings& s) { EXPECT_EQ(s.aceKingOutcome, 1); EXPECT_EQ(s.aceKingTieSwitch, 1); }},
      {"AK on AK always lose", [](Dialog& d) { d.set(1273, 4); },
       [](const StudSettings& s) { EXPECT_EQ(s.aceKingOutcome, -1); EXPECT_EQ(s.aceKingTieSwitch, 1); }},
      {"insurance 100%", [](Dialog& d) { d.set(1256, 11); },
       [](const StudSettings& s) { EXPECT_DOUBLE_EQ(s.insurancePayout, 1.0); EXPECT_DOUBLE_EQ(s.insuranceExtraAnte, 0.0); }},
      {"insurance 100%+1", [](Dialog& d) { d.set(1256, 12); },
       [](const StudSettings& s) { EXPECT_DOUBLE_EQ(s.insurancePayout, 1.0); EXPECT_DOUBLE_EQ(s.insuranceExtraAnte, 1.0); }},
      {"insurance from straight", [](Dialog&) {}, [](const StudSettings& s) { EXPECT_EQ(s.insuranceFrom, 500); }},
      {"buy never", [](Dialog& d) { d.set(1248, 1); },
       [](const StudSettings& s) { EXPECT_EQ(s.buyGame, 0); EXPECT_EQ(s.buyAfterSecondExchange, 0); }},
      {"buy always", [](Dialog& d) { d.set(1248, 2); },
       [](const StudSettings& s) { EXPECT_EQ(s.buyGame, 1); EXPECT_EQ(s.buyAfterSecondExchange, 0); }},
      {"buy after second exchange", [](Dialog& d) { d.set(1248, 3); },
       [](const StudSettings& s) { EXPECT_EQ(s.buyGame, 0); EXPECT_EQ(s.buyAfterSecondExchange, 1); }},
      {"dealer discards lowest", [](Dialog& d) { d.set(1249, 2); }, [](const StudSettings& s) { EXPECT_EQ(s.dealerDiscards, 5); }},
      {"dealer takes a sixth", [](Dialog& d) { d.set(1249, 3); }, [](const StudSettings& s) { EXPECT_EQ(s.dealerDiscards, 6); }},
      {"second buy paid", [](Dialog& d) { d.set(1251, 3); },
       [](const StudSettings& s) { EXPECT_EQ(s.paidSecondBuy, 1); EXPECT_EQ(s.bonusSecondBuy, 0); }},
      {"ante doubled after switch", [](Dialog& d) { d.set(1259, 3); }, [](const StudSettings& s) { EXPECT_EQ(s.anteAfterSwitch, -1); }},
      {"ante waived after switch", [](Dialog& d) { d.set(1259, 2); }, [](const StudSettings& s) { EXPECT_EQ(s.anteAfterSwitch, 1); }},
      {"additional cards item 1", [](Dialog& d) { d.set(1009, 1); }, [](const StudSettings& s) { EXPECT_EQ(s.additionalCards, 0); }},
      {"boxes and accuracy", [](Dialog& d) { d.set(1074, 2); d.set(1007, 4); d.set(1071, "25"); },
       [](const StudSettings& s) { EXPECT_EQ(s.boxesFrom, 2); EXPECT_EQ(s.boxesTo, 4); EXPECT_EQ(s.accuracy, 25); }},
      {"number lists by their text", [](Dialog& d) { d.set(1000, "4"); d.set(1002, "3"); d.set(1005, "2"); },
       [](const StudSettings& s) { EXPECT_EQ(s.playerCards, 4); EXPECT_EQ(s.openDealerCards, 3); EXPECT_EQ(s.deckCountListed, 2); }},
      {"second exchange of any kind", [](Dialog& d) { d.set(1101, true); },
       [](const StudSettings& s) { EXPECT_EQ(s.secondExchangeAvailable[Exchange5], 1); EXPECT_TRUE(s.anySecondExchange()); }},
      {"check boxes", [](Dialog& d) { d.set(1334, false); d.set(1262, true); d.set(1269, true); d.set(1108, true); },
       [](const StudSettings& s) {
         // Check boxes become 0 or 1 ints: unchecking the file-writing box gives 0, and each box
         // checked here gives 1.
         EXPECT_EQ(s.writeFiles, 0);
         EXPECT_EQ(s.doubleCombinations, 1);
         EXPECT_EQ(s.wrapAroundStraight, 1);
         EXPECT_EQ(s.anteNotPaid[ThirdExchange], 1);
       }},
  };
  // All cases run inside one test, so SCOPED_TRACE names the case that failed.
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Dialog d;
    studtest::fillStudDefaults(d);
    c.change(d);
    StudSettings s;
    // A non-empty return is a refusal message. EXPECT_EQ is non-fatal, so the case's expectations
    // still run after a refusal and report their own mismatches.
    EXPECT_EQ(ReadStudSettings(d, defaultSide(), s), "");
    c.expect(s);
  }
}

// A refusal case needs only a fragment of the message, so it can pin the field's name or the
// broken rule without fixing the whole wording.
struct RefusalCase {
  const char* what;
  std::function<void(Dialog&)> change;
  const char* messagePart;  // the message names the field and the rule
};

// Each case breaks one field of an otherwise default dialog. The returned text must contain
// messagePart, and the whole message is printed when it does not.
TEST(StudIntake, RefusesWhatCannotBeComputed) {
  const RefusalCase cases[] = {
      {"unreadable cost", [](Dialog& d) { d.set(1066, "1.0x"); }, "Стоимость обмена, обмен3"},
      {"empty pay", [](Dialog& d) { d.set(1017, ""); }, "Выплаты по Bet, без обмена, фул"},
      {"unreadable fold loss", [](Dialog& d) { d.set(1233, "abc"); }, "пас после обмена, Q"},
      {"unreadable accuracy", [](Dialog& d) { d.set(1071, "1.5"); }, "точность"},
      {"accuracy 0", [](Dialog& d) { d.set(1071, "0"); }, "1..1000"},
      {"accuracy 1001", [](Dialog& d) { d.set(1071, "1001"); }, "1..1000"},
      {"negative rank count", [](Dialog& d) { d.set(1241, "-1"); }, "состав колоды, A"},
      {"rank count above 32", [](Dialog& d) { d.set(1220, "33"); }, "«33» вне допустимых значений 0..32"},
      {"rank count not whole", [](Dialog& d) { d.set(1220, "4.5"); }, "«4.5» не целое число"},
      // Amounts whose sign has no meaning, and absurd ones.
      {"negative exchange cost", [](Dialog& d) { d.set(1065, "-1"); }, "Стоимость обмена, обмен1»: «-1» меньше нуля"},
      {"negative purchase cost", [](Dialog& d) { d.set(1026, "-0.5"); }, "стоимость покупки"},
      {"maximum payout 0", [](Dialog& d) { d.set(1178, "0"); }, "максимальная выплата (антэ)»: «0»: допускается"},
      {"negative fold loss", [](Dialog& d) { d.set(1204, "-1"); }, "пас до обмена, J"},
      {"absurd pay", [](Dialog& d) { d.set(1020, "1e300"); }, "«1e300» слишком велико"},
      {"absurd no-game pay", [](Dialog& d) { d.set(1034, "-2000000"); }, "Выплаты при \"нет игры\", пара"},
      {"deck smaller than the deal", [](Dialog& d) {
         // Every rank count listed is zeroed and then one is set to 9, so the deck holds 9 cards.
         // That is one fewer than the 10 the message reports as dealt.
         for (int id : {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241}) d.set(id, "0");
         d.set(1241, "9");
       }, "раздается 10"},
      {"Bet 0 with min game by Bet", [](Dialog& d) { d.set(1003, "0"); d.set(1119, true); }, "Bet 0"},
      {"Bet 0 with a switch", [](Dialog& d) { d.set(1003, "0"); d.set(1258, 2); }, "свич"},
      {"Bet range crossed", [](Dialog& d) { d.set(1003, "5"); }, "больше"},
      // The switch simulation deals one open dealer card at most and no
      // fixed card, and values hands from one-box passes of the full
      // algorithm (the dialog keeps these apart; the solver does not rely on it).
      {"switch with two open cards", [](Dialog& d) { d.set(1258, 2); d.set(1002, 3); },
       "«обмен карт между боксами (свич)»: свич считается только с 0 или 1 открытой картой дилера (выбрано 2)"},
      {"switch with a fixed dealer card", [](Dialog& d) { d.set(1258, 3); d.set(1008, 5); },
       "свич считается без фиксированных карт"},
      {"switch with the simplified algorithm", [](Dialog& d) { d.set(1258, 2); d.set(1276, true); },
       "свич считается без упрощенного алгоритма"},
      {"six dealer cards from two decks", [](Dialog& d) {
         // Eight of each of the 13 listed ranks makes 104 cards, which the message reports as two
         // decks. Item 2 of 1001 then asks for six dealer cards.
         for (int id : {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241}) d.set(id, "8");
         d.set(1001, 2);
       }, "«число карт дилера»: 6 карт у дилера считаются только с одной колодой (число колод по составу колоды: 2)"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    Dialog d;
    studtest::fillStudDefaults(d);
    c.change(d);
    StudSettings s;
    // The message is kept whole so that a failed search prints all of it.
    const std::string message = ReadStudSettings(d, defaultSide(), s);
    EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
  }
}

// The first field that fails is the one named, whatever fails after it.
TEST(StudIntake, TheFirstErrorWins) {
  // Three fields are broken, and the maximum ante payout is read before the other two. So its
  // message is the one returned, checked here exactly, including the fixed closing sentence.
  Dialog d;
  studtest::fillStudDefaults(d);
  d.set(1178, "много");  // read first
  d.set(1013, "два");
  d.set(1071, "0");
  StudSettings s;
  EXPECT_EQ(ReadStudSettings(d, defaultSide(), s),
            "Поле «максимальная выплата (антэ)»: «много» не читается как число. Расчет не выполнен.");
}

// Pays keep their sign: a pay of -1 is a rule, not a typing error.
TEST(StudIntake, PaysKeepTheirSign) {
  Dialog d;
  studtest::fillStudDefaults(d);
  // A negative pay is accepted and stored as typed. This differs from a fold loss, which is
  // negated on reading and refused when typed negative.
  d.set(1012, "-1");
  d.set(1035, "-0.5");
  StudSettings s;
  EXPECT_EQ(ReadStudSettings(d, defaultSide(), s), "");
  EXPECT_DOUBLE_EQ(s.betPayTable[0][1], -1.0);
  EXPECT_DOUBLE_EQ(s.noGamePayTable[1], -0.5);
}

TEST(StudIntake, EmptyBoxRangeIsNotARefusal) {
  // Boxes from 3 to 2 is a crossed range, yet the read still returns an empty message. A crossed
  // Bet range, by contrast, is refused.
  Dialog d;
  studtest::fillStudDefaults(d);
  d.set(1074, 3);
  d.set(1007, 2);
  StudSettings s;
  EXPECT_EQ(ReadStudSettings(d, defaultSide(), s), "");
}

}  // namespace
