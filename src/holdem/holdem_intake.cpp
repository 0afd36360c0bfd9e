/*
 * Builds the worst and best result a hand can have under the pay rules, and stops the computation
 * with a message naming the fields that set a bound when an expected value falls outside them. It
 * also reads the deck composition and the Bet and Ante pay rows. `offerShowdowns` walks every
 * outcome, dealer level and hand category, adds the Ante, Blind and Bet parts, caps the sum at the
 * maximum payout and passes each result to `offer`. `RequireWithinRules` then checks one value
 * against the range that was gathered. `PayFieldName` gives the reader and the refusal the same
 * field names.
 */
#include "holdem/holdem_intake.h"

#include <cstdio>

#include "driver/computation.h"
#include "driver/field_reader.h"

namespace ps {

using namespace holdem;

// `category` indexes `kCategoryNames`, so it must lie in 0 .. kHandCategories-1; ("Ante", "нет
// игры", k) yields "Выплаты по ставке Ante, нет игры, " followed by category k's name.
std::string PayFieldName(const char* stake, const char* row, int category) {
  return std::string("Выплаты по ставке ") + stake + ", " + row + ", " + std::string(kCategoryNames[category]);
}

void ResultRange::offer(double result, const std::vector<std::string>& fields) {
  // The first offer sets both bounds. After that only a strictly lower or higher result replaces
  // one, so offering 2, -1 and then 2 again gives -1 and 2, and the first 2 keeps its fields.
  if (empty || result < lowest) lowest = result, lowestFields = fields;
  if (empty || result > highest) highest = result, highestFields = fields;
  empty = false;
}

void ResultRange::offerShowdowns(const PayoffRules& r, double stake, const std::vector<std::string>& stakeFields) {
  // One stake's part of a result and the fields that set it: none for a
  // part that is 0, nor for the lost ante, which is always one ante.
  struct Part {
    double result = 0;
    std::vector<std::string> fields;
  };
  // An unqualified dealer pays the no-game pay whatever the outcome. A qualified dealer pays
  // winPay on a win and takes `lost` on a loss. Every other case, and a zero amount, gives an
  // empty part with no fields.
  auto part = [](int outcome, bool qualifies, double winPay, std::vector<std::string> winFields, double noGamePay,
                 std::string noGameField, double lost, const std::vector<std::string>& lostFields) {
    if (!qualifies) return noGamePay != 0 ? Part{noGamePay, {std::move(noGameField)}} : Part{};
    if (outcome == Win && winPay != 0) return Part{winPay, std::move(winFields)};
    if (outcome == Lose && lost != 0) return Part{-lost, lostFields};
    return Part{};
  };
  for (int outcome = 0; outcome < kOutcomes; ++outcome)
    for (int level = 0; level < kDealerLevels; ++level) {
      const double d = DealerLevelValue(level);
      for (int k = 0; k < kHandCategories; ++k) {
        // The Bet's win pay is betPays[k] times the stake, so both its pay row and the fields that
        // set the stake are named.
        std::vector<std::string> betWin{PayFieldName("Bet", "есть игра", k)};
        betWin.insert(betWin.end(), stakeFields.begin(), stakeFields.end());
        const Part parts[] = {
            part(outcome, d >= r.anteThreshold, r.antePaysGame[k], {PayFieldName("Ante", "есть игра", k)},
                 r.antePaysNoGame[k], PayFieldName("Ante", "нет игры", k), 1, {}),
            r.blindStake > 0 ? part(outcome, d >= r.blindThreshold, r.blindPaysGame[k],
                                    {PayFieldName("Blind", "есть игра", k)}, r.blindPaysNoGame[k],
                                    PayFieldName("Blind", "нет игры", k), r.blindStake, {kBlindStakeName})
                             : Part{},
            part(outcome, d >= r.betThreshold, r.betPays[k] * stake, std::move(betWin), 0, "", stake, stakeFields)};
        double result = 0;
        std::vector<std::string> fields;
        for (const Part& p : parts) {
          result += p.result;
          fields.insert(fields.end(), p.fields.begin(), p.fields.end());
        }
        // Only wins are capped. A result above maxPayout becomes maxPayout and names the cap field
        // alone; losses are left as they are.
        if (result > r.maxPayout) result = r.maxPayout, fields = {kMaxPayoutName};
        offer(result, fields);
      }
    }
}

namespace {

// "3 антэ («Bet»)": an amount of antes and the fields that set it.
std::string boundText(double antes, const std::vector<std::string>& fields) {
  char number[40];
  // %.15g prints 3 as "3", so one field gives "3 антэ («Bet»)" and two give "3 антэ («A», «B»)".
  std::snprintf(number, sizeof number, "%.15g", antes);
  std::string text = std::string(number) + " антэ";
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i == 0 ? " («" : ", «") + fields[i] + "»";
  return fields.empty() ? text : text + ")";
}

}  // namespace

void RequireWithinRules(double value, const ResultRange& range) {
  // Both bounds are inclusive. The lowest bound is shown negated as the most a hand loses: with a
  // range of -4 .. 10, a value of 12 throws and names "4 антэ" and "10 антэ".
  if (value >= range.lowest && value <= range.highest) return;
  char number[40];
  std::snprintf(number, sizeof number, "%.3f", value);
  throw ComputationStopped(std::string("Ошибка выборки превышает сам результат: МО ") + number +
                           " антэ на руку, а по правилам рука теряет не больше " +
                           boundText(-range.lowest, range.lowestFields) + " и выигрывает не больше " +
                           boundText(range.highest, range.highestFields) + ". Уменьшите ставки.");
}

void ReadDeckComposition(FieldReader& r, std::array<int, 15>& deck) {
  // `deck` is indexed by rank itself (2 .. 14), while kDeckCounts and kRankNames start at rank 2,
  // hence rank - 2.
  for (int rank = 2; rank <= 14; ++rank)
    r.read({{kDeckCounts[rank - 2], &deck[rank], "состав колоды, " + std::string(kRankNames[rank - 2]), 0, 4}});
}

void ReadBetAndAntePays(FieldReader& r, PayoffRules& p) {
  for (int c = 0; c < kHandCategories; ++c) r.read({{kBetPays[c], &p.betPays[c], PayFieldName("Bet", "есть игра", c)}});
  // Each category's two Ante fields are read in one call, "нет игры" before "есть игра".
  for (int c = 0; c < kHandCategories; ++c)
    r.read({{kAntePaysNoGame[c], &p.antePaysNoGame[c], PayFieldName("Ante", "нет игры", c)},
            {kAntePaysGame[c], &p.antePaysGame[c], PayFieldName("Ante", "есть игра", c)}});
}

}  // namespace ps
