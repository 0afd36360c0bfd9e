#pragma once
// Buying a game from a dealer who has none, and insurance: the settings the
// dialogs of both stud games give under the same controls, and their one
// reading.
namespace ps {

class FieldReader;

struct PurchaseAndInsurance {
  int buyGame = 0;  // "покупка игры"
  double buyGameCost = 1, secondBuyCost = 2;
  int dealerDiscards = 1;  // 1 "старшую", 5 "младшую", 6 "6-я карта"
  bool buyWithoutAnte = false, buyBlind = false;
  int bonusSecondBuy = 0, paidSecondBuy = 0;  // "покупка 2-й раз": "бонусная(русский)", "платная"
  bool insurance = false, insuranceWithoutAnte = false, safeInsurance = false, insuranceOrBuy = false;
  double insuranceCost = 0;
  double insurancePayout = 0.5;   // a fraction of the insured amount
  double insuranceExtraAnte = 0;  // 1 for "100%+1антэ"
  int insuranceFrom = 500;        // the hand value from which insurance is offered
};

// Reads every field of the purchase and the insurance except "покупка игры"
// itself (a list in the stud dialog, a check box in the joker dialog).
void readPurchaseAndInsurance(FieldReader& reader, PurchaseAndInsurance& settings);

}  // namespace ps
