/*
 * Reads the purchase and insurance fields from the settings dialog into the shared settings. List
 * items are mapped to the stored codes; an item outside the known ones leaves the field's current
 * value.
 */
#include "stud_shared/purchase_insurance.h"

#include "driver/field_reader.h"
#include "stud_shared/stud_control_ids.h"

namespace ps {

void readPurchaseAndInsurance(FieldReader& r, PurchaseAndInsurance& s) {
  using namespace stud;
  r.read({{kBuyGameCost, &s.buyGameCost, "стоимость покупки", Sign::NotNegative},
          {kSecondBuyCost, &s.secondBuyCost, "стоимость 2-й покупки", Sign::NotNegative}});
  // Items 1..3 map to the codes 1, 5 and 6; any other item keeps s.dealerDiscards.
  switch (r.item(kDealerDiscards)) {
    case 1: s.dealerDiscards = 1; break;  // "старшую"
    case 2: s.dealerDiscards = 5; break;  // "младшую"
    case 3: s.dealerDiscards = 6; break;  // "6-я карта"
    default: break;
  }
  r.read({{kBuyWithoutAnte, &s.buyWithoutAnte}, {kBuyBlind, &s.buyBlind}});
  const int secondBuy = r.item(kSecondBuy);
  // Item 2 sets the bonus second buy, item 3 the paid one; any other item clears both.
  s.bonusSecondBuy = secondBuy == 2 ? 1 : 0;
  s.paidSecondBuy = secondBuy == 3 ? 1 : 0;
  r.read({{kInsurance, &s.insurance},
          {kInsuranceWithoutAnte, &s.insuranceWithoutAnte},
          {kSafeInsurance, &s.safeInsurance},
          {kInsuranceOrBuy, &s.insuranceOrBuy}});
  r.read({{kInsuranceCost, &s.insuranceCost, "стоимость страховки", Sign::NotNegative}});
  if (int k = r.item(kInsurancePayout); k >= 1) {
    // Items 1..11 give 0.0..1.0 in tenths (item 6: 0.5); item 12 pays 1.0 plus one ante.
    s.insurancePayout = k == 12 ? 1.0 : (k - 1) / 10.0;  // "100%+1антэ" also returns the ante
    s.insuranceExtraAnte = k == 12 ? 1.0 : 0.0;
  }
  // Item k gives 100*(k-1): item 1 gives 0, item 6 gives 500.
  if (int k = r.item(kInsuranceFrom); k >= 1) s.insuranceFrom = 100 * (k - 1);
}

}  // namespace ps
