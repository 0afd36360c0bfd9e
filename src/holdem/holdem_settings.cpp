#include "holdem/holdem_settings.h"

#include "driver/field_reader.h"
#include "holdem/holdem_intake.h"
#include "platform/dialog.h"

namespace ps {

using namespace holdem;

namespace {

constexpr std::array<const char*, kStreets> kBetColumns{"Bet Preflop", "Bet Flop", "Bet Tern", "Bet River"};
constexpr std::array<const char*, 2> kExchangeColumns{"1 карта", "2 карты"};

// Every player, the dealer and the board take their cards from the deck.
int cardsDealt(int boxes) { return 2 * boxes + 2 + 5; }

}  // namespace

int HoldemSettings::deckSize() const {
  int n = 0;
  for (int r = 2; r <= 14; ++r) n += deckComposition[r];
  return n;
}

int HoldemSettings::firstBetStreet() const {
  for (int s = 0; s < kStreets; ++s)
    if (streetMode[s] != NoBet) return s + 1;
  return kStreets + 1;
}

double HoldemSettings::firstBet() const {
  const int street = firstBetStreet();
  return street <= kStreets ? betSize[street - 1] : 0.0;
}

bool HoldemSettings::flopBetOrFoldOnly() const {
  return streetMode[Preflop] == NoBet && streetMode[Flop] == BetOrFold && streetMode[Tern] == NoBet &&
         streetMode[River] == NoBet;
}

bool HoldemSettings::exchangeReachable() const {
  if (blindBet) return false;
  return (streetMode[Flop] != NoBet && onlyOneBet) || (streetMode[Tern] == NoBet && streetMode[River] == NoBet);
}

std::string HoldemSettings::unreachableExchangeNote() const {
  if (!(exchangeAvailable[0] || exchangeAvailable[1]) || exchangeReachable()) return "";
  if (blindBet) return "Обмен карт после флопа не оценивается: первая ставка делается втемную.";
  return "Обмен карт после флопа не оценивается: после флопа остаются ставки на терне или ривере.";
}

ResultRange HoldemSettings::resultRange() const {
  // Every bet of the streets at stake at once bounds any stake a hand can
  // have; a result is linear in the stake, so its extremes lie at no bet
  // and at all of them. A fold loses at most the ante, the Blind and the
  // bets; an exchange costs at most the dearer one offered.
  double stake = 0;
  std::vector<std::string> stakeFields;
  for (int street = 0; street < kStreets; ++street)
    if (streetMode[street] != NoBet && betSize[street] != 0) {
      stake += betSize[street];
      stakeFields.push_back(std::string("Размер ставки, ") + kBetColumns[street]);
    }
  ResultRange range;
  range.offerShowdowns(payoff, 0, {});
  range.offerShowdowns(payoff, stake, stakeFields);
  std::vector<std::string> foldFields;
  if (payoff.blindStake > 0) foldFields.push_back(kBlindStakeName);
  foldFields.insert(foldFields.end(), stakeFields.begin(), stakeFields.end());
  range.offer(-1 - payoff.blindStake - stake, foldFields);
  int dearer = -1;
  for (int k = 0; k < 2; ++k)
    if (exchangeAvailable[k] && exchangeCost[k] > 0 && (dearer < 0 || exchangeCost[k] > exchangeCost[dearer])) dearer = k;
  if (dearer >= 0) {
    range.lowest -= exchangeCost[dearer];
    range.lowestFields.push_back(std::string("Стоимость обмена, ") + kExchangeColumns[dearer]);
  }
  return range;
}

HoldemSettings DefaultHoldemSettings() {
  HoldemSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.streetMode = {NoBet, BetOrFold, NoBet, NoBet};
  s.betSize = {0, 2, 0, 0};
  PayoffRules& p = s.payoff;
  p.betPays.fill(1);
  p.antePaysGame = {1, 1, 1, 1, 1, 1, 2, 3, 10, 20, 100};
  p.antePaysNoGame = p.antePaysGame;
  p.betThreshold = p.anteThreshold = p.blindThreshold = MinGameThreshold(5);  // "4-4"
  s.exchangeCost = {1, 1};
  return s;
}

std::string ReadHoldemSettings(const Dialog& d, HoldemSettings& s) {
  FieldReader r(d);
  ReadDeckComposition(r, s.deckComposition);
  PayoffRules& p = s.payoff;
  // A Blind stake that is not made is not read.
  p.blindStake = 0;
  if (r.check(kBlindOn)) r.read({{kBlindStake, &p.blindStake, kBlindStakeName, Sign::NotNegative}});
  for (int street = 0; street < kStreets; ++street) {
    s.streetMode[street] = NoBet;
    if (r.check(kBetOn[street])) s.streetMode[street] = r.check(kCheckAllowed[street]) ? BetCheckOrFold : BetOrFold;
  }
  // A bet on the flop alone is the figure of one sampled flop decision:
  // sound only up to kLargestSampledBet.
  const bool sampledBet = s.flopBetOrFoldOnly();
  for (int street = 0; street < kStreets; ++street)
    r.read({{kBetSize[street], &s.betSize[street], std::string("Размер ставки, ") + kBetColumns[street],
             Sign::NotNegative, sampledBet && street == Flop ? kLargestSampledBet : kLargestAmount}});
  r.read({{kMaxPayout, &p.maxPayout, kMaxPayoutName, Sign::Positive}});
  s.boxesFrom = r.item(kBoxesFrom);
  s.boxesTo = r.item(kBoxesTo);
  r.read({{kAccuracy, &s.accuracy, "точность", 1, kMaxAccuracy}});
  r.read({{kExchangePruning, &s.exchangePruning},
          {kSimplifiedAlgorithm, &s.simplifiedAlgorithm},
          {kWriteFiles, &s.writeFiles},
          {kBlindBet, &s.blindBet},
          {kBlindExchange[0], &s.blindExchange[0]},
          {kBlindExchange[1], &s.blindExchange[1]},
          {kOnlyOneBet, &s.onlyOneBet}});
  p.betThreshold = MinGameThreshold(r.item(kBetMinGame));
  p.anteThreshold = MinGameThreshold(r.item(kAnteMinGame));
  p.blindThreshold = MinGameThreshold(r.item(kBlindMinGame));
  // The cost of an exchange that is not offered is never used.
  for (int k = 0; k < 2; ++k) {
    s.exchangeAvailable[k] = r.check(kExchangeAvailable[k]) == 1;
    s.exchangeCost[k] = 0;
    if (s.exchangeAvailable[k])
      r.read({{kExchangeCost[k], &s.exchangeCost[k], std::string("Стоимость обмена, ") + kExchangeColumns[k],
               Sign::NotNegative}});
  }
  ReadBetAndAntePays(r, p);
  // The Blind pays of a Blind that is not made are never used.
  for (int c = 0; c < kHandCategories; ++c) {
    p.blindPaysNoGame[c] = p.blindPaysGame[c] = 0;
    if (r.check(kBlindOn))
      r.read({{kBlindPaysNoGame[c], &p.blindPaysNoGame[c], PayFieldName("Blind", "нет игры", c)},
              {kBlindPaysGame[c], &p.blindPaysGame[c], PayFieldName("Blind", "есть игра", c)}});
  }

  if (r.ok() && s.boxesTo >= s.boxesFrom && s.deckSize() < cardsDealt(s.boxesTo))
    r.refuse("состав колоды", "в колоде " + std::to_string(s.deckSize()) + " карт, а для " +
                                  std::to_string(s.boxesTo) + " бокс(ов), дилера и борда нужно не меньше " +
                                  std::to_string(cardsDealt(s.boxesTo)));
  return r.message();
}

}  // namespace ps
