// The kinds of play of one situation against a count card by card: every
// set of cards the candidate can draw from the cards the player has not
// seen, the final hand valued by its real suits, each final hand bet or
// folded at the value the simplified algorithm's tables give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../support/joker_standard.h"
#include "common/parallel.h"
#include "joker_solver/joker_exchange.h"
#include "reference_hands.h"

namespace {

using namespace ps;
using jokerref::Card;

JokerSettings everyKind() {
  JokerSettings s = pstest::jokerStandardRules();
  for (int k = Exchange1; k <= SixthCard; ++k) s.exchangeAvailable[k] = 1;
  s.exchangeCost[Exchange1] = 0.5;
  s.exchangeCost[Exchange3] = 1.5;
  s.exchangePruning = 0;
  s.simplifiedAlgorithm = 1;
  s.insurance = false;
  s.buyGame = 0;
  return s;
}

// A situation of one box: the player's five cards and the dealer's open
// card dealt from the deck whose ace of spades is the joker.
struct Deal {
  std::vector<Card> hand;
  Card open;
};

class CardCount {
 public:
  explicit CardCount(const JokerSettings& s) : settings_(s) {
    setup_ = std::make_unique<JokerPassSetup>();
    setup_->build(settings_, 1);
    tables_ = std::make_unique<JokerPassTables>(*setup_, 2);
  }

  // The situation as the walker hands it to the search.
  JokerExchangeSituation situation(const Deal& d) {
    const int jr = settings_.jokerCard;
    unseen_.clear();
    for (const Card& c : jokerref::naturalDeck()) {
      if (c.rank == jr && c.suit == 1) continue;  // the joker's own card
      unseen_.push_back(c);
    }
    unseen_.push_back({15, 0});
    auto take = [&](const Card& c) {
      auto it = std::find_if(unseen_.begin(), unseen_.end(),
                             [&](const Card& u) { return u.rank == c.rank && u.suit == c.suit; });
      ASSERT_NE(it, unseen_.end());
      unseen_.erase(it);
    };
    for (const Card& c : d.hand) take(c);
    take(d.open);
    std::fill(std::begin(deck_), std::end(deck_), 0);
    std::fill(std::begin(suits_), std::end(suits_), 0);
    for (const Card& c : unseen_) {
      ++deck_[c.rank];
      if (c.rank != 15) suits_[c.rank] |= suitBit(c.suit);
    }
    suits_[15] = tables_->jokerRow;

    JokerExchangeSituation x;
    // Drawing order: jokers, the cards of groups, the single cards, each
    // from the highest rank down.
    std::vector<Card> order = d.hand;
    int count[16] = {};
    for (const Card& c : d.hand) ++count[c.rank];
    std::stable_sort(order.begin(), order.end(), [&](const Card& a, const Card& b) {
      const int ga = a.rank == 15 ? 2 : count[a.rank] > 1, gb = b.rank == 15 ? 2 : count[b.rank] > 1;
      if (ga != gb) return ga > gb;
      return a.rank > b.rank;
    });
    int flush = 0;
    Card five[5];
    for (int i = 0; i < 5; ++i) {
      five[i] = order[i];
      x.hand[i] = order[i].rank == 15 ? 150 : 10 * order[i].rank + order[i].suit;
    }
    jokerref::codesOf(five, x.sorted, flush);
    x.value = tables_->values.value(flush, x.sorted, jr);
    x.openRank = d.open.rank;
    x.openSuit = d.open.suit;
    x.jokerRank = jr;
    x.dealerDeck = deck_;
    x.suits = suits_;
    x.unseen = static_cast<int>(unseen_.size());
    x.figures.matching = deck_[d.open.rank];
    x.figures.unseenOther = x.figures.dealerOther = x.unseen - x.figures.matching;
    return x;
  }

  // The best candidate of kind k (1..6) counted card by card, net of its cost.
  double kindValue(const JokerExchangeSituation& x, int k) {
    int first[10], second[10];
    const int candidates = candidatePositions(k, first, second);
    double best = -99;
    for (int i = 0; i < candidates; ++i) {
      std::vector<Card> kept;
      for (int pos = 1; pos <= 5; ++pos) {
        const bool thrown = (k == 1 && pos == first[i]) || (k == 2 && (pos == first[i] || pos == second[i])) ||
                            (k == 3 && pos != first[i] && pos != second[i]) || (k == 4 && pos != first[i]) ||
                            k == 5;
        const int code = x.hand[pos - 1];
        if (!thrown) kept.push_back(code == 150 ? Card{15, 0} : Card{code / 10, code % 10});
      }
      best = std::max(best, candidateValue(x, k, kept));
    }
    return best - settings_.exchangeCost[studKindOf(k)];
  }

  JokerExchangeResult search(const JokerExchangeSituation& x) {
    DiagnosticLines lines;
    UnitDiagnostics diagnostics(lines);
    JokerExchangeSearch search(*tables_);
    JokerExchangeResult r = search.search(x, SituationStreams{1, 1}, diagnostics);
    EXPECT_TRUE(lines.empty());
    return r;
  }

 private:
  // A final hand of five cards. The natural cards of one suit make a
  // flush with a joker when the joker completes four to a flush, else only
  // in spades, the joker's own suit; a straight flush with a joker is a
  // flush when the joker does not complete four to one, unless in spades.
  double fiveValue(const Card* c) const {
    int codes[5], flush = 0;
    jokerref::codesOf(c, codes, flush);
    int suit = 0;
    for (int i = 0; i < 5; ++i)
      if (c[i].rank != 15) suit = c[i].suit;
    const bool joker = codes[0] == 15;
    const JokerRules& rules = settings_.rules;
    if (joker && rules.plusFourToFlush == 0 && suit != 1) flush = 0;
    const double v = tables_->values.value(flush, codes, settings_.jokerCard);
    if (joker && flush && rules.plusFourToStraightFlush == 0 && static_cast<int>(v / 100) == 9 && suit != 1)
      return 600;
    return v;
  }
  double finalValue(const std::vector<Card>& cards) const {
    if (cards.size() == 5) return fiveValue(cards.data());
    double best = 0;
    for (std::size_t skip = 0; skip < cards.size(); ++skip) {
      Card five[5];
      int n = 0;
      for (std::size_t i = 0; i < cards.size(); ++i)
        if (i != skip) five[n++] = cards[i];
      best = std::max(best, fiveValue(five));
    }
    return best;
  }

  double candidateValue(const JokerExchangeSituation& x, int k, const std::vector<Card>& kept) {
    const int m = cardsDrawn(k), n = static_cast<int>(unseen_.size());
    const JokerFinalHandTables::Block block = tables_->finalHands.block(x.jokerRank, x.openRank, k);
    const double foldLoss = settings_.foldLossAfterExchange[x.openRank];
    std::vector<int> pick(m);
    for (int i = 0; i < m; ++i) pick[i] = i;
    double sum = 0, combos = 0;
    while (true) {
      std::vector<Card> cards = kept;
      int left[16];
      std::copy(deck_, deck_ + 16, left);
      for (int i : pick) {
        cards.push_back(unseen_[i]);
        --left[unseen_[i].rank];
      }
      const double v = finalValue(cards);
      const double E = block.at(0, left[15], left[x.openRank], v).value;
      sum += E > foldLoss ? E : foldLoss;
      ++combos;
      int i = m - 1;
      while (i >= 0 && pick[i] == n - m + i) --i;
      if (i < 0) break;
      ++pick[i];
      for (int j = i + 1; j < m; ++j) pick[j] = pick[j - 1] + 1;
    }
    return sum / combos;
  }

  JokerSettings settings_;
  std::unique_ptr<JokerPassSetup> setup_;
  std::unique_ptr<JokerPassTables> tables_;
  std::vector<Card> unseen_;
  int deck_[16] = {};
  SuitMask suits_[16] = {};
};

// Hands that exercise the flush split (four to a flush with and without
// the joker, three suited cards and the joker), drawn pairs and the joker
// among the cards drawn; the open card beside and away from the hand.
const std::vector<Deal> kDeals = {
    {{{15, 0}, {13, 3}, {12, 3}, {9, 3}, {4, 2}}, {7, 4}},
    {{{8, 1}, {8, 4}, {13, 2}, {5, 3}, {2, 4}}, {14, 4}},
    {{{9, 2}, {10, 2}, {11, 2}, {12, 2}, {3, 4}}, {5, 1}},
    {{{15, 0}, {6, 3}, {6, 2}, {10, 4}, {2, 1}}, {6, 4}},
    {{{14, 3}, {13, 3}, {7, 3}, {4, 1}, {3, 2}}, {13, 1}},
};

void expectEveryKind(const JokerSettings& s, const std::vector<int>& kinds) {
  CardCount count(s);
  for (const Deal& d : kDeals) {
    const JokerExchangeSituation x = count.situation(d);
    const JokerExchangeResult r = count.search(x);
    for (int k : kinds)
      EXPECT_NEAR(r.kindValue[studKindOf(k)], count.kindValue(x, k), 1e-9)
          << "kind " << k << ", hand " << x.hand[0] << " " << x.hand[1] << " " << x.hand[2] << " " << x.hand[3]
          << " " << x.hand[4] << ", open " << d.open.rank;
  }
}

TEST(JokerExchangeCards, EachKindAgreesWithTheCardByCardCount) { expectEveryKind(everyKind(), {1, 2, 3, 4, 6}); }

TEST(JokerExchangeCards, WithoutTheJokersFlushRuleTheJokerIsASpade) {
  JokerSettings s = everyKind();
  s.rules.plusFourToFlush = 0;
  expectEveryKind(s, {1, 2, 3, 4, 6});
}

TEST(JokerExchangeCardsSlow, ExchangingAllFiveAgreesWithTheCardByCardCount) { expectEveryKind(everyKind(), {5}); }

}  // namespace
