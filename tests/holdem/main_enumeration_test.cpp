// The pieces of the main enumeration against card-level references written
// here: the dealer's hands against a complete board, counted card by card,
// and the showdowns after a flop, every turn, river and dealer card dealt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "holdem/holdem_dialog.h"
#include "holdem/holdem_main_enumeration.h"
#include "holdem/holdem_settings.h"
#include "holdem/holdem_solver.h"
#include "platform/dialog.h"
#include "card_level.h"
#include "shared_table.h"

namespace {

using hetest::Card;
using hetest::card;
using hetest::cardsLeft;
using hetest::casinoPayoff;
using hetest::deckLeft;
using hetest::ref;
using hetest::referenceShowdown;
using ps::HoldemCard;

std::array<HoldemCard, 5> boardOf(const std::vector<const char*>& names) {
  std::array<HoldemCard, 5> b;
  for (int i = 0; i < 5; ++i) b[i] = card(names[i]);
  // The first three in rank order, as the enumeration keeps them.
  std::sort(b.begin(), b.begin() + 3, [](HoldemCard x, HoldemCard y) { return x.rank < y.rank; });
  return b;
}

TEST(HoldemDealerShowdown, CountsEveryDealerHandOfTheBoard) {
  const struct {
    const char *h1, *h2;
    std::vector<const char*> board;
  } cases[] = {
      {"Ks", "Qc", {"2s", "7d", "9h", "Jc", "4s"}},  // no suit three times
      {"As", "Kc", {"2h", "7h", "9h", "Jc", "4s"}},  // three hearts: the dealer needs two
      {"9s", "9c", {"2h", "7h", "9h", "Jh", "4s"}},  // four hearts
      {"2s", "3s", {"Kh", "7h", "Th", "Jh", "4h"}},  // a flush on the board
      {"Ah", "5c", {"2h", "3h", "4h", "Kd", "Kh"}},  // the player's straight flush, a paired board
      {"8s", "8c", {"8h", "Qh", "Qd", "5h", "Qs"}},  // full houses, dealer's quads
      {"As", "Ac", {"Ad", "Kd", "Qd", "Jd", "Td"}},  // a royal flush on the board
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.h1) + c.h2);
    const HoldemCard h1 = card(c.h1), h2 = card(c.h2);
    const std::array<HoldemCard, 5> board = boardOf(c.board);
    const ps::DeckLeft left = deckLeft(2, {h1, h2, board[0], board[1], board[2], board[3], board[4]});
    const int triple = ps::TripleIndex(board[0].rank, board[1].rank, board[2].rank);
    const ps::DealerTally tally = ps::DealerShowdown(hetest::sharedTable(), left, h1, h2, board, triple);
    std::array<Card, 5> refBoard;
    for (int i = 0; i < 5; ++i) refBoard[i] = ref(board[i]);
    EXPECT_DOUBLE_EQ(tally.total, 45 * 44 / 2);
    for (double stake : {0.0, 2.0, 1.5}) {
      const ps::ValueSums got = ps::TallySums(tally, casinoPayoff(), stake);
      const ps::ValueSums want = referenceShowdown(cardsLeft(left), ref(h1), ref(h2), refBoard, stake);
      EXPECT_NEAR(got.value, want.value, 1e-9);
      EXPECT_NEAR(got.moment, want.moment, 1e-9);
    }
  }
}

TEST(HoldemDealerShowdown, SevenCardsEvaluateAsTheirBestFive) {
  const std::array<HoldemCard, 5> board = boardOf({"6s", "5s", "4s", "3s", "2s"});
  const int triple = ps::TripleIndex(4, 5, 6);
  const ps::RankPatternValues& t = hetest::sharedTable();
  EXPECT_EQ(ps::EvaluateHoldemHand(t, card("As"), card("7s"), board, triple), 907);
  EXPECT_EQ(ps::EvaluateHoldemHand(t, card("Ah"), card("Kh"), boardOf({"Th", "Jh", "Qh", "2c", "3d"}),
                                   ps::TripleIndex(10, 11, 12)),
            1000);
  EXPECT_EQ(ps::EvaluateHoldemHand(t, card("Ac"), card("Kd"), boardOf({"2s", "4s", "5s", "3s", "9d"}),
                                   ps::TripleIndex(2, 4, 5)),
            505);
}

// After a flop on a deck of the ranks 9 .. A: the showdown over every turn,
// river and dealer card, against the enumeration's tally, whose turn and
// river suits are drawn. The weights are exact; the value converges.
TEST(HoldemFlopShowdown, AgreesWithEveryTurnRiverAndDealerCard) {
  const struct {
    const char *h1, *h2, *f1, *f2, *f3;
  } cases[] = {
      {"As", "Kc", "9s", "Js", "Qd"},  // the player's flush draw
      {"9s", "9c", "Ts", "Th", "Td"},  // trips on the flop
      {"Ts", "Js", "Qs", "Ks", "9c"},  // four of a suit, open straight flush
      {"Qs", "Kc", "9h", "Jh", "Ah"},  // three hearts on the flop, none in the hand
  };
  const int lowest = 9;
  const double stake = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.h1) + c.h2 + c.f1 + c.f2 + c.f3);
    const HoldemCard h1 = card(c.h1), h2 = card(c.h2);
    std::array<HoldemCard, 3> flop{card(c.f1), card(c.f2), card(c.f3)};
    std::sort(flop.begin(), flop.end(), [](HoldemCard x, HoldemCard y) { return x.rank < y.rank; });
    const ps::DeckLeft left = deckLeft(lowest, {h1, h2, flop[0], flop[1], flop[2]});

    const ps::ValueSums want = hetest::referenceFlopShowdown(cardsLeft(left), ref(h1), ref(h2), flop, stake);

    const int keys = 200;
    double sum = 0, sum2 = 0;
    for (int key = 0; key < keys; ++key) {
      const ps::CategoryTally t =
          ps::FlopShowdownTally(hetest::sharedTable(), left, h1, h2, flop, 1000 + static_cast<std::uint64_t>(key));
      const ps::ValueSums v = t.sums(casinoPayoff(), stake);
      ASSERT_NEAR(v.weight, want.weight, 1e-6);
      sum += v.mean();
      sum2 += v.mean() * v.mean();
    }
    const double mean = sum / keys;
    const double error = std::sqrt(std::max(0.0, sum2 / keys - mean * mean) / keys);
    EXPECT_NEAR(mean, want.mean(), 4 * error + 1e-9);
  }
}

// --- the turn and river decisions after a flop ---------------------------------

// The value of a flop action with the turn and river decided card by card:
// every turn card, every river card, every dealer hand, the best action
// taken on each street that offers one.
class CardLevelStreets {
 public:
  CardLevelStreets(const ps::HoldemSettings& s, const ps::HoldemPayoff& payoff, Card h1, Card h2,
                   const std::array<Card, 3>& flop, std::vector<Card> rest)
      : s_(s), payoff_(payoff), h1_(h1), h2_(h2), flop_(flop), rest_(std::move(rest)) {}

  double flopAction(int preflopAction, int flopAction) {
    earlier_ = (1 - s_.onlyOneBet) * (staked(0, preflopAction) + staked(1, flopAction));
    // A flop bet that is the only bet allowed, or no decision after the
    // flop: the cards are shown down.
    const bool showdownOnly =
        (s_.streetMode[1] != 0 && flopAction == 1 && s_.onlyOneBet) || s_.streetMode[2] + s_.streetMode[3] == 0;
    const double showdownStake = (1 - s_.onlyOneBet) * staked(0, preflopAction) + staked(1, flopAction);
    double total = 0;
    int n = 0;
    for (std::size_t t = 0; t < rest_.size(); ++t) {
      if (showdownOnly) {
        for (std::size_t r = 0; r < rest_.size(); ++r)
          if (r != t) total += showdown(t, r, {flop_[0], flop_[1], flop_[2], rest_[t], rest_[r]}, showdownStake), ++n;
      } else if (s_.streetMode[2] != 0) {
        const double foldT = -1 - s_.payoff.blindStake - earlier_;
        double best = -1e9;
        for (int a = 1; a >= (s_.streetMode[2] == 2 ? 0 : 1); --a) {
          double sum = 0;
          int rivers = 0;
          for (std::size_t r = 0; r < rest_.size(); ++r)
            if (r != t) sum += river(t, r, a), ++rivers;
          double v = sum / rivers;
          if (s_.streetMode[2] == 1) v = std::max(v, foldT);
          best = std::max(best, v);
        }
        total += best, ++n;
      } else {
        for (std::size_t r = 0; r < rest_.size(); ++r)
          if (r != t) total += river(t, r, -1), ++n;
      }
    }
    return total / n;
  }

 private:
  double staked(int street, int a) const { return s_.streetMode[street] != 0 ? s_.betSize[street] * a : 0.0; }

  // The river after the turn action `ternAction` (-1: the turn offers none).
  double river(std::size_t t, std::size_t r, int ternAction) {
    const std::array<Card, 5> board{flop_[0], flop_[1], flop_[2], rest_[t], rest_[r]};
    if (ternAction >= 0 && ((ternAction == 1 && s_.onlyOneBet) || s_.streetMode[3] == 0))
      return showdown(t, r, board, staked(2, ternAction) + earlier_);
    const double B = earlier_ + (ternAction >= 0 ? (1 - s_.onlyOneBet) * staked(2, ternAction) : 0.0);
    double best = -1e9;
    for (int a = 1; a >= (s_.streetMode[3] == 2 ? 0 : 1); --a)
      best = std::max(best, showdown(t, r, board, B + staked(3, a)));
    if (s_.streetMode[3] == 1) best = std::max(best, -1 - s_.payoff.blindStake - B);
    return best;
  }

  double showdown(std::size_t t, std::size_t r, const std::array<Card, 5>& board, double stake) {
    std::vector<Card> dealer;
    for (std::size_t k = 0; k < rest_.size(); ++k)
      if (k != t && k != r) dealer.push_back(rest_[k]);
    return referenceShowdown(dealer, h1_, h2_, board, stake, payoff_).mean();
  }

  const ps::HoldemSettings& s_;
  const ps::HoldemPayoff& payoff_;
  Card h1_, h2_;
  std::array<Card, 3> flop_;
  std::vector<Card> rest_;
  double earlier_ = 0;
};

TEST(HoldemStreetDecisions, AgreeWithTheTurnAndRiverDecidedCardByCard) {
  const struct {
    const char* name;
    std::array<int, 4> mode;
    std::array<double, 4> bet;
    int onlyOneBet;
    double blind;
    int preflopAction, flopAction;
  } cases[] = {
      {"flop check, river bet or fold", {2, 2, 0, 1}, {4, 2, 0, 1}, 1, 1, 0, 0},
      {"flop bet, the only bet", {0, 1, 0, 2}, {0, 2, 0, 1.5}, 1, 0, 1, 1},
      {"flop check, river bet, check or fold", {0, 2, 0, 2}, {0, 2, 0, 1.5}, 1, 0, 1, 0},
      {"turn bet or check, every bet staked", {1, 2, 2, 0}, {2, 1, 1, 0}, 0, 0, 1, 1},
      {"turn bet or fold, then the river", {0, 2, 1, 2}, {0, 1, 2, 1}, 1, 0, 1, 0},
      // The sizes of the streets without a bet are not staked.
      {"streets without a bet stake nothing", {0, 1, 0, 1}, {3, 2, 5, 1}, 0, 0, 1, 1},
  };
  const char* hands[][5] = {{"As", "Kc", "9s", "Js", "Qd"}, {"Ts", "Tc", "9h", "Jh", "Ah"}};
  for (const auto& c : cases)
    for (const auto& h : hands) {
      SCOPED_TRACE(std::string(c.name) + " " + h[0] + h[1] + h[2] + h[3] + h[4]);
      ps::HoldemSettings s = ps::DefaultHoldemSettings();
      s.streetMode = c.mode;
      s.betSize = c.bet;
      s.onlyOneBet = c.onlyOneBet;
      s.payoff.blindStake = c.blind;
      const ps::HoldemPayoff payoff(s.payoff);
      const HoldemCard h1 = card(h[0]), h2 = card(h[1]);
      std::array<HoldemCard, 3> flop{card(h[2]), card(h[3]), card(h[4])};
      std::sort(flop.begin(), flop.end(), [](HoldemCard x, HoldemCard y) { return x.rank < y.rank; });
      const ps::DeckLeft left = deckLeft(9, {h1, h2, flop[0], flop[1], flop[2]});
      const double want =
          CardLevelStreets(s, payoff, ref(h1), ref(h2), {ref(flop[0]), ref(flop[1]), ref(flop[2])}, cardsLeft(left))
              .flopAction(c.preflopAction, c.flopAction);
      const int keys = 100;
      double sum = 0, sum2 = 0;
      for (int key = 0; key < keys; ++key) {
        const double v = ps::FlopActionSums(s, hetest::sharedTable(), payoff, left, h1, h2, flop, c.preflopAction,
                                            c.flopAction, 77 + static_cast<std::uint64_t>(key))
                             .mean();
        sum += v, sum2 += v * v;
      }
      const double mean = sum / keys;
      const double error = std::sqrt(std::max(0.0, sum2 / keys - mean * mean) / keys);
      // A turn decided on river cards of drawn suits is a little optimistic.
      const double bias = c.mode[2] != 0 ? 0.01 : 0.0;
      EXPECT_NEAR(mean, want, 4 * error + bias + 1e-9) << "error " << error;
    }
}

// --- the suit cases of a flop ----------------------------------------------

// The case of a real flop (ranks f1 <= f2 <= f3): which cards share the
// player's suits. Off suit, the player holds suits 0 and 1: 1 all of suit 0,
// 2 all of suit 1, 3 all of one other suit, 4 .. 6 two of suit 0 (the odd
// card of rank f3, f2, f1), 7 .. 9 the same with suit 1, 10 the rest.
// Suited (suit 0): 1 all of suit 0, 2 .. 4 two of suit 0 (odd card f3, f2,
// f1), 5 all of one other suit, 6 .. 8 one card of suit 0 (of rank f1, f2,
// f3), 9 the rest.
int caseOf(const std::array<Card, 3>& flop, bool suited) {
  auto count = [&](int suit) {
    return static_cast<int>(std::count_if(flop.begin(), flop.end(), [&](Card c) { return c.suit == suit; }));
  };
  const bool monotone = flop[0].suit == flop[1].suit && flop[1].suit == flop[2].suit;
  // The rank of the card of another suit than `suit`, or of the card of `suit`.
  auto rankOf = [&](int suit, bool same) {
    for (const Card& c : flop)
      if ((c.suit == suit) == same) return c.rank;
    return 0;
  };
  auto position = [&](int rank, std::array<int, 3> order) {  // the case among three, by the rank's place
    if (rank == flop[2].rank) return order[2];
    if (rank == flop[0].rank) return order[0];
    return order[1];
  };
  if (!suited) {
    if (monotone) return flop[0].suit == 1 ? 1 : flop[0].suit == 2 ? 2 : 3;
    if (count(1) == 2) return position(rankOf(1, false), {6, 5, 4});
    if (count(2) == 2) return position(rankOf(2, false), {9, 8, 7});
    return 10;
  }
  if (monotone) return flop[0].suit == 1 ? 1 : 5;
  if (count(1) == 2) return position(rankOf(1, false), {4, 3, 2});
  if (count(1) == 1) {
    const int r = rankOf(1, true);
    return r == flop[0].rank ? 6 : r == flop[2].rank ? 8 : 7;
  }
  return 9;
}

TEST(HoldemFlopCases, CountTheFlopsThatShareThePlayersSuitsExactly) {
  const char* hands[][2] = {{"5s", "Jc"}, {"5s", "Js"}, {"8s", "8c"}, {"2s", "As"}, {"Ks", "Ac"}};
  for (const auto& h : hands) {
    SCOPED_TRACE(std::string(h[0]) + h[1]);
    const HoldemCard h1 = card(h[0]), h2 = card(h[1]);
    const bool suited = h1.suit == h2.suit;
    const ps::DeckLeft hole = deckLeft(2, {h1, h2});
    const std::vector<Card> deck = cardsLeft(hole);
    for (int a = 2; a <= 14; ++a)
      for (int b = a; b <= 14; ++b)
        for (int c = b; c <= 14; ++c) {
          std::vector<double> want(suited ? 9 : 10, 0.0);
          for (std::size_t i = 0; i < deck.size(); ++i)
            for (std::size_t j = i + 1; j < deck.size(); ++j)
              for (std::size_t k = j + 1; k < deck.size(); ++k) {
                std::array<Card, 3> flop{deck[i], deck[j], deck[k]};
                std::sort(flop.begin(), flop.end(), [](Card x, Card y) { return x.rank < y.rank; });
                if (flop[0].rank == a && flop[1].rank == b && flop[2].rank == c) ++want[caseOf(flop, suited) - 1];
              }
          const std::vector<double> got = ps::FlopCaseWeights({a, b, c}, h1, h2, hole);
          ASSERT_EQ(got.size(), want.size());
          for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_EQ(got[k], want[k]) << "flop " << a << " " << b << " " << c << ", case " << k + 1;
        }
  }
}

// --- a rule preset played through ---------------------------------------------

// Casino hold'em as the dialog gives it: the house edge of the real game is
// 2.16 % with a call on about 82 % of the flops.
TEST(HoldemPresetsSlow, CasinoHoldemMeetsThePublishedHouseEdge) {
  ps::Dialog d;
  ASSERT_TRUE(d.init(ps::holdem::kSettingsDialog));
  ps::PrepareHoldemSettings(d);
  ASSERT_EQ(d.userSelect(ps::holdem::kVariant, 1), ps::UserResult::Ok);
  ps::HoldemSettings s;
  ASSERT_EQ(ps::ReadHoldemSettings(d, s), "");
  ASSERT_FALSE(s.blindBet);
  const ps::BlindBetFigures blindBet = ps::RunBlindBetPass(s, hetest::sharedTable(), 3, 8);
  const ps::MainEnumerationSums main = ps::RunMainEnumeration(s, hetest::sharedTable(), 1, 3, 8);
  const ps::ShowdownFigures f = ps::HoldemFiguresOfPass(s, 1, blindBet, main).shown;
  EXPECT_GE(f.expectedValue, -0.025);
  EXPECT_LE(f.expectedValue, -0.018);
  EXPECT_GE(f.betProbability, 0.79);
  EXPECT_LE(f.betProbability, 0.85);
}

TEST(HoldemDecisionWord, TiesGoToTheCheckThenTheBet) {
  EXPECT_STREQ(ps::DecisionWord(0.5, -999, -1), "BET ");
  EXPECT_STREQ(ps::DecisionWord(-1.5, -999, -1), "pas ");
  EXPECT_STREQ(ps::DecisionWord(-1, -999, -1), "BET ");
  EXPECT_STREQ(ps::DecisionWord(0.2, 0.2, -1), "chec");
  EXPECT_STREQ(ps::DecisionWord(0.1, 0.2, -1), "chec");
}

}  // namespace
