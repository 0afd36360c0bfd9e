#include "holdem/holdem_intake.h"

#include <cstdio>

#include "driver/computation.h"
#include "driver/field_reader.h"

namespace ps {

using namespace holdem;

std::string PayFieldName(const char* stake, const char* row, int category) {
  return std::string("Выплаты по ставке ") + stake + ", " + row + ", " + std::string(kCategoryNames[category]);
}

void RequireWithinRules(double value, double largestLoss, double maxPayout) {
  if (value >= -largestLoss && value <= maxPayout) return;
  char text[320];
  std::snprintf(text, sizeof text,
                "Ошибка выборки превышает сам результат: МО %.3f антэ на руку, а по правилам рука теряет не больше "
                "%.15g и выигрывает не больше %.15g антэ. Уменьшите ставки.",
                value, largestLoss, maxPayout);
  throw ComputationStopped(text);
}

void ReadDeckComposition(FieldReader& r, std::array<int, 15>& deck) {
  for (int rank = 2; rank <= 14; ++rank)
    r.read({{kDeckCounts[rank - 2], &deck[rank], "состав колоды, " + std::string(kRankNames[rank - 2]), 0, 4}});
}

void ReadBetAndAntePays(FieldReader& r, PayoffRules& p) {
  for (int c = 0; c < kHandCategories; ++c) r.read({{kBetPays[c], &p.betPays[c], PayFieldName("Bet", "есть игра", c)}});
  for (int c = 0; c < kHandCategories; ++c)
    r.read({{kAntePaysNoGame[c], &p.antePaysNoGame[c], PayFieldName("Ante", "нет игры", c)},
            {kAntePaysGame[c], &p.antePaysGame[c], PayFieldName("Ante", "есть игра", c)}});
}

}  // namespace ps
