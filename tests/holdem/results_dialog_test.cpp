// The hold'em results dialog: formats, the label of the bet probability.
#include <gtest/gtest.h>

#include "holdem/holdem_dialog.h"
#include "holdem_test.h"

namespace {

using hetest::text;

TEST(HoldemResultsDialog, ShowsTheFiguresInTheirFormats) {
  ps::Dialog d;
  ASSERT_TRUE(d.init(ps::holdem::kResultsDialog));
  EXPECT_EQ(d.caption(), "РЕЗУЛЬТАТЫ");
  ps::ShowdownFigures f;
  // The expected value and the probabilities are shown times 100 (-0.0789 gives "-7.890",
  // 0.1250949 gives "12.50949"), while the deviation 2.81142 shows unscaled as "2.811".
  f.expectedValue = -0.0789;
  f.standardDeviation = 2.81142;
  f.betProbability = 1;
  f.noGameProbability = 0.2422219;
  f.dealerCategoryShare = {0.1250949, 0.0490162, 0.4382, 0.235, 0.0483, 0.0461955, 0.0302616,
                           0.026, 0.0017, 0.00028, 0.0000323};
  // The third argument picks the street named by label 1410 (2 is flop). The fourth is shown in
  // 1009 with two decimals: 1.5 / 60 = 0.025 shows "0.03".
  ps::FillHoldemResults(d, f, 2, 1.5 / 60);
  const struct {
    int id;
    const char* value;
  } fields[] = {{1005, "-7.890"},   {1408, "2.811"},    {1063, "100.000"}, {1489, "24.222"},
                {1009, "0.03"},     {1283, "12.50949"}, {1284, "4.90162"}, {1288, "4.61955"},
                {1289, "3.02616"},  {1021, "0.02800"},  {1024, "0.00323"}, {1410, "bet flop игрока"}};
  for (const auto& c : fields) EXPECT_EQ(text(d, c.id), c.value) << c.id;
}

TEST(HoldemResultsDialog, TheBetLabelNamesTheFirstStreetWithABet) {
  // Indexed by street: 0 and 5 both give the plain label naming no street.
  const char* labels[] = {"bet игрока", "bet preflop игрока", "bet flop игрока", "bet tern игрока",
                          "bet river игрока", "bet игрока"};
  for (int street = 0; street <= 5; ++street) {
    ps::Dialog d;
    ASSERT_TRUE(d.init(ps::holdem::kResultsDialog));
    ps::FillHoldemResults(d, {}, street, 0);
    EXPECT_EQ(text(d, 1410), labels[street]) << street;
    // Default figures show a zero expected value.
    EXPECT_EQ(text(d, 1005), "0.000");
  }
}

}  // namespace
