// The purchase model's constant shares: which vector each set loads, the
// flush-draw constant and the values without an open card.
#include <gtest/gtest.h>

#include "stud_eval/buy_game_shares.h"

namespace {

using ps::BuyGameShares;
using ps::loadBuyGameShares;

// One expected entry: the member pointer picks which 16-element vector of the loaded set to read,
// rank is the index into it, and value is compared with EXPECT_DOUBLE_EQ, so it must match to
// within a few ulps rather than exactly.
struct Cell {
  const char* what;
  const std::array<double, 16> BuyGameShares::*shares;
  int rank;
  double value;
};

// sixthCard, discards and qualifier are passed unchanged as the first three arguments of
// loadBuyGameShares; cells are then all checked on the one set those arguments load.
struct SetCase {
  const char* name;
  bool sixthCard;
  int discards, qualifier;
  std::vector<Cell> cells;
};

// The six cases each pair different load arguments with spot values, including zeros from vectors
// that are expected to stay unloaded for that set (aceHeld in the first, kingHeld in the third).
TEST(BuyGameShares, EachSetLoadsItsVectors) {
  const std::vector<SetCase> cases = {
      {"highest card, AK", false, 1, 100,
       {{"exchanged 2", &BuyGameShares::openCardExchanged, 2, 0},
        {"exchanged 6", &BuyGameShares::openCardExchanged, 6, 0},
        {"exchanged Q", &BuyGameShares::openCardExchanged, 12, 0.466518},
        {"exchanged K", &BuyGameShares::openCardExchanged, 13, 1},
        {"exchanged A", &BuyGameShares::openCardExchanged, 14, 1},
        {"inside 6", &BuyGameShares::insideStraight, 6, 0.159894},
        {"open 2", &BuyGameShares::openStraight, 2, 0.015441},
        {"ace not loaded", &BuyGameShares::aceHeld, 14, 0},
        {"flush draw", &BuyGameShares::flushDraw, 9, 0.0117647}}},
      {"highest card, above AK", false, 1, 109,
       {{"exchanged K", &BuyGameShares::openCardExchanged, 13, 0.667343},
        {"inside A", &BuyGameShares::insideStraight, 14, 0.048109},
        {"open 3", &BuyGameShares::openStraight, 3, 0.028121}}},
      {"lowest card, above AK", false, 5, 202,
       {{"exchanged 2", &BuyGameShares::openCardExchanged, 2, 1},
        {"exchanged T", &BuyGameShares::openCardExchanged, 10, 0},
        {"exchanged A", &BuyGameShares::openCardExchanged, 14, 0},
        {"inside T", &BuyGameShares::insideStraight, 10, 0.14521},
        {"open A", &BuyGameShares::openStraight, 14, 0},
        {"king not loaded", &BuyGameShares::kingHeld, 13, 0}}},
      {"lowest card, AK", false, 5, 100,
       {{"exchanged 3", &BuyGameShares::openCardExchanged, 3, 0.6555},
        {"inside 2", &BuyGameShares::insideStraight, 2, 0.048529},
        {"open T", &BuyGameShares::openStraight, 10, 0.048747},
        {"ace with K", &BuyGameShares::aceHeld, 13, 0},
        {"ace with A", &BuyGameShares::aceHeld, 14, 1},
        {"king with K", &BuyGameShares::kingHeld, 13, 1},
        {"king with 2", &BuyGameShares::kingHeld, 2, 0.267857}}},
      {"sixth card, above AK", true, 6, 105,
       {{"nothing exchanged", &BuyGameShares::openCardExchanged, 12, 0},
        {"inside 2", &BuyGameShares::insideStraight, 2, 0.12409},
        {"open 2", &BuyGameShares::openStraight, 2, 0.026727},
        {"no ace share", &BuyGameShares::aceHeld, 14, 0},
        {"flush draw", &BuyGameShares::flushDraw, 2, 0.0588235}}},
      {"sixth card, AK", true, 1, 104,
       {{"inside A", &BuyGameShares::insideStraight, 14, 0.143036},
        {"open K", &BuyGameShares::openStraight, 13, 0.04005},
        {"ace with 5", &BuyGameShares::aceHeld, 5, 0.267416},
        {"king with A", &BuyGameShares::kingHeld, 14, 0}}},
  };
  for (const SetCase& c : cases) {
    // The last argument true is the with-open-card load; openCardExchanged[0] is then checked to
    // stay 0, whereas the false load in the next test fills element 0.
    const BuyGameShares s = loadBuyGameShares(c.sixthCard, c.discards, c.qualifier, true);
    // s.*cell.shares applies the member pointer to this set before indexing by rank; the case and
    // cell names are streamed so a failure points at the exact entry.
    for (const Cell& cell : c.cells) EXPECT_DOUBLE_EQ((s.*cell.shares)[cell.rank], cell.value) << c.name << ": " << cell.what;
    EXPECT_EQ(s.openCardExchanged[0], 0) << c.name;  // element 0 only without an open card
  }
}

TEST(BuyGameShares, WithoutAnOpenCardElementZeroHoldsTheMeans) {
  // With false, element 0 of each vector carries a single rank-free value instead of a per-rank
  // share.
  const BuyGameShares s = loadBuyGameShares(false, 5, 100, false);
  EXPECT_EQ(s.openCardExchanged[0], 1.0);
  double inside = 0, open = 0;
  // The expected means are built from kBuyGameVectors[16] and [17] themselves, summed and divided
  // by 13, so they follow whatever those tables hold.
  for (double v : ps::kBuyGameVectors[16]) inside += v;
  for (double v : ps::kBuyGameVectors[17]) open += v;
  EXPECT_DOUBLE_EQ(s.insideStraight[0], inside / 13);
  EXPECT_DOUBLE_EQ(s.openStraight[0], open / 13);
  EXPECT_DOUBLE_EQ(s.flushDraw[0], 0.0117647);
  // EXPECT_EQ on a double needs the loader to store exactly this literal; ace and king are
  // expected to get the same value.
  EXPECT_EQ(s.aceHeld[0], 0.3038537);
  EXPECT_EQ(s.kingHeld[0], 0.3038537);
}

}  // namespace
