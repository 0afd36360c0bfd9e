// The dealer's outcome of a dealt hand in the joker game: the count over
// hidden rank multisets against a count of every set of hidden cards, card
// by card, on decks dealt out in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "joker_solver/joker_count_memo.h"
#include "joker_solver/joker_dealer.h"
#include "reference_hands.h"

namespace {

using jokerref::Card;
using ps::JokerDealerOutcome;
using ps::JokerDealerQuery;
using ps::JokerHandRules;
using ps::JokerHandValues;
using ps::SuitMask;

constexpr Card kJoker = {15, 0};

// One dealt situation: the game's rules, the player's cards, the dealer's
// open card and the cards the other boxes hold.
struct Deal {
  const char* what;
  JokerHandRules rules;
  std::vector<Card> hand;   // five
  Card open = {0, 0};       // rank 0: no open card
  std::vector<Card> boxes = {};  // the other boxes' cards
  int qualifier = 100;
  int fiftyThirdCard = 0;
  // The other boxes' cards are not shown: only their matching cards leave
  // the dealer's deck, the others weigh by the ratio.
  bool boxesUnseen = false;
  int showdownsAndJokers = 0;
};

int jokerRankOf(const Deal& d) { return d.rules.jokerCard; }

// The natural cards less those the jokers replace (cards of the joker's
// rank, spades first), then the jokers.
std::vector<Card> deckOf(const Deal& d) {
  std::vector<Card> deck;
  for (const Card& c : jokerref::naturalDeck())
    if (d.fiftyThirdCard || c.rank != d.rules.jokerCard || c.suit > d.rules.jokerCount) deck.push_back(c);
  for (int j = 0; j < d.rules.jokerCount; ++j) deck.push_back(kJoker);
  return deck;
}

bool same(const Card& a, const Card& b) { return a.rank == b.rank && a.suit == b.suit; }

// The deck without one copy of each given card.
std::vector<Card> without(std::vector<Card> deck, const std::vector<Card>& cards) {
  for (const Card& c : cards) {
    auto it = std::find_if(deck.begin(), deck.end(), [&](const Card& x) { return same(x, c); });
    EXPECT_NE(it, deck.end()) << c.rank << "/" << c.suit;
    if (it != deck.end()) deck.erase(it);
  }
  return deck;
}

double binomial(int n, int k) {
  if (k < 0 || n < k) return 0;
  double r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

bool matches(const Deal& d, const Card& c) {
  if (d.open.rank == 15) return c.rank == 15 || (c.rank == d.rules.jokerCard && d.rules.jokerHasSuitAndRank == 1 &&
                                                  d.rules.rules.plusHighCard == 0);
  return c.rank == d.open.rank || (c.rank == 15 && d.showdownsAndJokers == 1);
}

// What the dealer may hold: the deck less the player's cards, the open card
// and the other boxes' cards (only their matching cards when unseen).
std::vector<Card> dealerPool(const Deal& d) {
  std::vector<Card> pool = without(deckOf(d), d.hand);
  if (d.open.rank) pool = without(pool, {d.open});
  for (const Card& c : d.boxes)
    if (!d.boxesUnseen || matches(d, c)) pool = without(pool, {c});
  return pool;
}

// The non-matching cards among the pool that can be the dealer's, and all
// of them (they differ by the unseen boxes' cards).
void otherCards(const Deal& d, const std::vector<Card>& pool, int& dealerOther, int& unseenOther) {
  unseenOther = 0;
  for (const Card& c : pool) unseenOther += !matches(d, c);
  dealerOther = unseenOther;
  if (d.boxesUnseen)
    for (const Card& c : d.boxes) dealerOther -= !matches(d, c);
}

// The cards a deal leaves the dealer, by rank with their suits, and a query
// of its open card, joker and other boxes (deck and suits: the caller's).
struct DealerCards {
  int deck[16] = {};
  SuitMask suits[16] = {};
  int openSuit = 1;
  JokerDealerQuery query;
};

DealerCards dealerCards(const Deal& d) {
  DealerCards c;
  for (const Card& card : dealerPool(d)) {
    ++c.deck[card.rank];
    if (card.rank != 15) c.suits[card.rank] |= ps::suitBit(card.suit);
  }
  c.suits[15] = ps::kAllSuits;
  c.openSuit = d.open.rank >= 2 && d.open.rank <= 14 ? d.open.suit : 1;
  JokerDealerQuery& q = c.query;
  q.openRank = d.open.rank;
  q.jokerRank = jokerRankOf(d);
  ps::setFlushSuits(q, c.openSuit, d.rules.rules.plusFourToFlush);
  q.matchingRanks = ps::matchingRanks(d.open.rank, jokerRankOf(d), d.showdownsAndJokers, false);
  q.otherBoxesRatio = d.boxesUnseen && d.open.rank != 0;
  otherCards(d, dealerPool(d), q.dealerOtherCards, q.unseenOtherCards);
  return c;
}

// Whether the dealer's cards make a flush: every natural card in one suit;
// beside a natural open card a joker only in spades or under the flush
// rule; beside an open joker only under the flush rule; without an open
// card a joker is a spade unless the flush rule holds.
bool dealerFlush(const Deal& d, const std::vector<Card>& hidden) {
  const int fourToFlush = d.rules.rules.plusFourToFlush;
  if (d.open.rank == 15 && fourToFlush == 0) return false;
  int suit = d.open.rank >= 2 && d.open.rank <= 14 ? d.open.suit : 0;
  bool joker = false;
  for (const Card& c : hidden) {
    if (c.rank == 15) {
      joker = true;
      continue;
    }
    if (suit == 0) suit = c.suit;
    if (c.suit != suit) return false;
  }
  if (joker && fourToFlush == 0 && suit != 1 && suit != 0) return false;
  return true;
}

// Every set of hidden cards of the pool, valued by the table with its flush
// flag from the cards.
JokerDealerOutcome cardByCard(const Deal& d, const JokerHandValues& values, double playerValue) {
  const std::vector<Card> pool = dealerPool(d);
  const int hiddenCount = d.open.rank ? 4 : 5;
  int dealerOther, unseenOther;
  otherCards(d, pool, dealerOther, unseenOther);
  // Sets counted by the matching cards among them (0..4), then weighed.
  double count[5][5] = {};  // [matching][no game, win, low win, tie, all]
  const int n = static_cast<int>(pool.size());
  std::vector<int> at(hiddenCount);
  for (int i = 0; i < hiddenCount; ++i) at[i] = i;
  while (true) {
    std::vector<Card> hidden;
    int matching = 0;
    for (int i : at) {
      hidden.push_back(pool[i]);
      matching += matches(d, pool[i]);
    }
    int codes[5], k = 0;
    if (d.open.rank) codes[k++] = d.open.rank;
    for (const Card& c : hidden) codes[k++] = c.rank;
    const double dv = values.value(dealerFlush(d, hidden) ? 1 : 0, codes, jokerRankOf(d));
    double* tally = count[std::min(matching, 4)];
    ++tally[4];
    if (d.qualifier > dv)
      ++tally[0];
    else if (playerValue > dv)
      ++tally[dv > 200 ? 1 : 2];
    else if (playerValue == dv)
      ++tally[3];
    // next set
    int i = hiddenCount - 1;
    while (i >= 0 && at[i] == n - hiddenCount + i) --i;
    if (i < 0) break;
    ++at[i];
    for (int j = i + 1; j < hiddenCount; ++j) at[j] = at[j - 1] + 1;
  }
  double noGame = 0, wins = 0, winsLow = 0, tie = 0, total = 0;
  for (int m = 0; m <= 4; ++m) {
    const double w =
        d.boxesUnseen && d.open.rank ? binomial(dealerOther, 4 - m) / binomial(unseenOther, 4 - m) : 1.0;
    noGame += w * count[m][0];
    wins += w * count[m][1];
    winsLow += w * count[m][2];
    tie += w * count[m][3];
    total += w * count[m][4];
  }
  JokerDealerOutcome out;
  out.totalWeight = total;
  out.dealerNoGame = noGame / total;
  out.tie = tie / total;
  out.playerWinsLowQualifier = winsLow / total;
  out.playerWins = (wins + winsLow) / total + (d.rules.kickerWeight == 0 ? out.tie / 2 : 0);
  // Without kickers the other half of the ties is lost.
  out.playerLoses = 1 - out.dealerNoGame - out.playerWins - (d.rules.kickerWeight == 0 ? 0 : out.tie);
  return out;
}

// The count of the solver, from the pool's counts and suits.
JokerDealerOutcome byMultisets(const Deal& d, const JokerHandValues& values, double playerValue) {
  const std::vector<Card> pool = dealerPool(d);
  int deck[16] = {};
  SuitMask suits[16] = {};
  for (const Card& c : pool) {
    ++deck[c.rank];
    if (c.rank != 15) suits[c.rank] |= ps::suitBit(c.suit);
  }
  // The joker row: any suit beside an open card or under the flush rule,
  // else spades.
  suits[15] = d.open.rank || d.rules.rules.plusFourToFlush == 1 ? ps::kAllSuits : ps::suitBit(1);
  JokerDealerQuery q;
  q.playerValue = playerValue;
  q.qualifier = d.qualifier;
  q.openRank = d.open.rank;
  q.jokerRank = jokerRankOf(d);
  q.deck = deck;
  q.suits = suits;
  ps::setFlushSuits(q, d.open.rank >= 2 && d.open.rank <= 14 ? d.open.suit : 1, d.rules.rules.plusFourToFlush);
  q.matchingRanks = ps::matchingRanks(d.open.rank, jokerRankOf(d), d.showdownsAndJokers,
                                      d.rules.jokerHasSuitAndRank == 1 && d.rules.rules.plusHighCard == 0);
  q.otherBoxesRatio = d.boxesUnseen && d.open.rank != 0;
  otherCards(d, pool, q.dealerOtherCards, q.unseenOtherCards);
  ps::JokerDealerLayout layout;
  layout.build(values, d.open.rank != 0);
  return ps::countJokerDealerOutcome(layout, d.rules.kickerWeight, q);
}

Card c(int rank, int suit) { return {rank, suit}; }

JokerHandRules standard() {
  JokerHandRules h;  // one joker, the ace of spades; four to a straight or flush
  return h;
}
JokerHandRules with(JokerHandRules h, void (*tweak)(JokerHandRules&)) {
  tweak(h);
  return h;
}

std::vector<Deal> deals() {
  std::vector<Deal> v;
  v.push_back({"pair of nines against an open king", standard(), {c(9, 1), c(9, 4), c(5, 3), c(3, 2), c(2, 4)},
               c(13, 4)});
  v.push_back({"kings against a king, ties split",
               with(standard(), [](JokerHandRules& h) { h.kickerWeight = 0; }),
               {c(13, 2), c(13, 3), c(7, 1), c(4, 4), c(2, 2)}, c(13, 1)});
  v.push_back({"the joker in the hand, an open seven", standard(), {kJoker, c(12, 3), c(11, 3), c(10, 3), c(4, 3)},
               c(7, 3)});
  v.push_back({"an open joker", standard(), {c(13, 2), c(13, 3), c(8, 1), c(8, 4), c(3, 2)}, kJoker});
  v.push_back({"an open joker, no flush rule",
               with(standard(), [](JokerHandRules& h) { h.rules.plusFourToFlush = 0; }),
               {c(13, 2), c(13, 3), c(8, 1), c(8, 4), c(3, 2)}, kJoker});
  v.push_back({"an open spade, joker a spade",
               with(standard(), [](JokerHandRules& h) { h.rules.plusFourToFlush = 0; }),
               {c(12, 2), c(12, 3), c(8, 2), c(6, 4), c(3, 2)}, c(10, 1)});
  v.push_back({"an open heart, joker a spade",
               with(standard(), [](JokerHandRules& h) { h.rules.plusFourToFlush = 0; }),
               {c(12, 2), c(12, 3), c(8, 2), c(6, 4), c(3, 2)}, c(10, 4)});
  v.push_back({"no open card", standard(), {c(14, 2), c(13, 1), c(7, 3), c(4, 2), c(2, 4)}});
  v.push_back({"no open card, the joker a spade",
               with(standard(), [](JokerHandRules& h) { h.rules.plusFourToFlush = 0; }),
               {c(13, 1), c(13, 3), c(7, 3), c(4, 2), c(2, 4)}});
  v.push_back({"two jokers of the deuces, qualifier a pair of fours",
               with(standard(),
                    [](JokerHandRules& h) {
                      h.jokerCount = 2;
                      h.jokerCard = 2;
                      h.standingQualifier = 204;
                    }),
               {kJoker, c(14, 4), c(14, 2), c(6, 1), c(5, 1)}, c(5, 4), {}, 204});
  Deal fourJokers{"four jokers as 53rd to 56th cards, strongest rules",
                  with(standard(),
                       [](JokerHandRules& h) {
                         h.jokerCount = 4;
                         h.rules = {1, 2, 1, 2, 1, 1, 1, 1};
                         h.straightFlushPay = 101;
                         h.fiveOfAKindPay = 61;
                       }),
                  {kJoker, c(11, 2), c(11, 4), c(6, 3), c(2, 3)}, c(12, 1)};
  fourJokers.fiftyThirdCard = 1;
  v.push_back(fourJokers);
  v.push_back({"a qualifier of eights, kickers count",
               with(standard(), [](JokerHandRules& h) { h.standingQualifier = 208; }),
               {c(8, 2), c(8, 3), c(13, 1), c(5, 2), c(3, 3)}, c(8, 4), {}, 208});
  v.push_back({"two boxes, the other box seen", standard(), {c(10, 1), c(10, 2), c(9, 3), c(4, 4), c(3, 1)},
               c(9, 4), {c(9, 1), c(13, 2), kJoker, c(6, 3), c(6, 4)}});
  Deal unseen{"three boxes, the others unseen", standard(), {c(10, 1), c(10, 2), c(9, 3), c(4, 4), c(3, 1)},
              c(9, 4), {c(9, 1), c(13, 2), c(12, 3), c(6, 3), c(6, 4), c(9, 2), c(2, 2), c(4, 1), c(5, 1), c(7, 1)}};
  unseen.boxesUnseen = true;
  v.push_back(unseen);
  Deal jokersShown = unseen;
  jokersShown.what = "jokers shown with the showdowns";
  jokersShown.boxes[2] = kJoker;
  jokersShown.showdownsAndJokers = 1;
  v.push_back(jokersShown);
  // Most ranks have no heart left: the dealer's flushes beside the open
  // heart are counted set by set, not by the ranks missing.
  v.push_back({"three boxes seen, most hearts gone", standard(), {c(10, 1), c(10, 2), c(9, 3), c(4, 1), c(3, 1)},
               c(9, 4),
               {c(2, 4), c(3, 4), c(4, 4), c(5, 4), c(6, 4), c(7, 4), c(8, 4), c(10, 4), c(11, 4), c(12, 4)}});
  Deal jokerOpen{"an open joker matches the joker's rank, others unseen",
                 standard(),
                 {c(13, 2), c(13, 3), c(8, 1), c(8, 4), c(3, 2)},
                 kJoker,
                 {c(14, 4), c(11, 1), c(5, 2), c(2, 2), c(9, 3)}};
  jokerOpen.boxesUnseen = true;
  v.push_back(jokerOpen);
  return v;
}

TEST(JokerDealerOutcome, CountsAsEverySetOfHiddenCards) {
  for (const Deal& d : deals()) {
    JokerHandValues values;
    values.build(d.rules);
    int codes[5], flush;
    jokerref::codesOf(d.hand.data(), codes, flush);
    const double pv = values.value(flush, codes, jokerRankOf(d));
    const JokerDealerOutcome ref = cardByCard(d, values, pv);
    const JokerDealerOutcome got = byMultisets(d, values, pv);
    EXPECT_NEAR(got.totalWeight, ref.totalWeight, 1e-9 * ref.totalWeight) << d.what;
    EXPECT_NEAR(got.dealerNoGame, ref.dealerNoGame, 1e-12) << d.what;
    EXPECT_NEAR(got.playerWins, ref.playerWins, 1e-12) << d.what;
    EXPECT_NEAR(got.playerLoses, ref.playerLoses, 1e-12) << d.what;
    EXPECT_NEAR(got.tie, ref.tie, 1e-12) << d.what;
    EXPECT_NEAR(got.playerWinsLowQualifier, ref.playerWinsLowQualifier, 1e-12) << d.what;
    // Every outcome can happen in these deals except where said.
    EXPECT_GT(ref.playerWins, 0) << d.what;
    EXPECT_GT(ref.playerLoses, 0) << d.what;
  }
}

// One counter kept from count to count, over the suit assignments of one
// deck (the suits of more and more ranks taken away, then the same again
// backwards, as the suit classes of a rank pattern come), counts exactly as
// a new counter for each: what it keeps of the count before never leaks.
TEST(JokerDealerOutcome, ACounterKeptOverSuitAssignmentsCountsAsANewOne) {
  for (const Deal& d : deals()) {
    JokerHandValues values;
    values.build(d.rules);
    ps::JokerDealerLayout layout;
    layout.build(values, d.open.rank != 0);
    DealerCards cards = dealerCards(d);
    const SuitMask* full = cards.suits;
    const int openSuit = cards.openSuit;
    JokerDealerQuery& q = cards.query;
    q.deck = cards.deck;
    ps::JokerDealerCounter kept;
    std::vector<int> order;
    for (int taken = 0; taken <= 13; ++taken) order.push_back(taken);
    for (int taken = 13; taken >= 0; --taken) order.push_back(taken);
    for (int taken : order) {
      SuitMask suits[16];
      std::copy(full, full + 16, suits);
      // The open card's suit (and one more) gone from the lowest ranks.
      for (int rank = 2; rank < 2 + taken && rank <= 14; ++rank)
        suits[rank] &= static_cast<SuitMask>(~(ps::suitBit(openSuit) | (rank % 2 ? ps::suitBit(2) : 0)));
      q.suits = suits;
      kept.count(layout, q);
      const JokerDealerOutcome got = kept.outcome(300, d.qualifier, d.rules.kickerWeight);
      ps::JokerDealerCounter fresh;
      fresh.count(layout, q);
      const JokerDealerOutcome want = fresh.outcome(300, d.qualifier, d.rules.kickerWeight);
      EXPECT_EQ(got.totalWeight, want.totalWeight) << d.what << ", " << taken << " ranks";
      EXPECT_EQ(got.dealerNoGame, want.dealerNoGame) << d.what << ", " << taken << " ranks";
      EXPECT_EQ(got.playerWins, want.playerWins) << d.what << ", " << taken << " ranks";
      EXPECT_EQ(got.playerLoses, want.playerLoses) << d.what << ", " << taken << " ranks";
      EXPECT_EQ(got.tie, want.tie) << d.what << ", " << taken << " ranks";
    }
  }
}

// A counter with a memo of counts (a small one that keeps pushing out, and
// a big one), over decks that come back after others and suit assignments
// that come back, counts exactly as a new counter without one: a kept count
// or flush change is the count itself.
TEST(JokerDealerOutcome, ACounterWithAMemoCountsAsANewOne) {
  // One memo and one counter for every deal: deals of the same cards under
  // other rules count other layers.
  std::vector<Deal> all = deals();
  Deal strongest = all[0];
  strongest.what = "pair of nines against an open king, strongest rules";
  strongest.rules.rules = {1, 2, 1, 2, 1, 1, 1, 1};
  all.push_back(strongest);
  // The same cards left beside another open rank.
  Deal swapped = all[0];
  swapped.what = "pair of nines and a king against an open five";
  swapped.hand[2] = all[0].open;
  swapped.open = all[0].hand[2];
  all.push_back(swapped);
  std::vector<std::unique_ptr<ps::JokerDealerLayout>> layouts;
  std::size_t slots = 0;
  for (const Deal& d : all) {
    JokerHandValues values;
    values.build(d.rules);
    layouts.push_back(std::make_unique<ps::JokerDealerLayout>());
    layouts.back()->build(values, d.open.rank != 0);
    slots = std::max(slots, layouts.back()->maxPlainSlots());
  }
  for (const std::size_t bytes : {std::size_t{1}, std::size_t{1} << 24}) {
    ps::JokerPlainCountMemo memo(slots, bytes);
    ps::JokerDealerCounter kept;
    kept.useMemo(&memo);
    for (std::size_t deal = 0; deal < all.size(); ++deal) {
      const Deal& d = all[deal];
      const ps::JokerDealerLayout& layout = *layouts[deal];
      DealerCards cards = dealerCards(d);
      const int* pool = cards.deck;
      const SuitMask* full = cards.suits;
      const int openSuit = cards.openSuit;
      JokerDealerQuery& q = cards.query;
      // A card of rank `drawn` taken from the deck (0: none), the open
      // card's suit gone from rank `taken` (0: none); each twice, apart.
      const int steps[][2] = {{0, 0}, {5, 0}, {5, 5}, {12, 3}, {15, 0}, {0, 0}, {5, 5}, {12, 3}, {5, 0}, {15, 7}};
      for (const auto& step : steps) {
        int deck[16];
        std::copy(pool, pool + 16, deck);
        if (deck[step[0]] > 0) --deck[step[0]];
        SuitMask suits[16];
        std::copy(full, full + 16, suits);
        suits[step[1]] &= static_cast<SuitMask>(~ps::suitBit(openSuit));
        q.deck = deck;
        q.suits = suits;
        kept.count(layout, q);
        ps::JokerDealerCounter fresh;
        fresh.count(layout, q);
        for (const double pv : {105.0, 300.0, 620.0}) {
          const JokerDealerOutcome got = kept.outcome(pv, d.qualifier, d.rules.kickerWeight);
          const JokerDealerOutcome want = fresh.outcome(pv, d.qualifier, d.rules.kickerWeight);
          const std::string what = std::string(d.what) + ", drawn " + std::to_string(step[0]) + ", suit gone " +
                                   std::to_string(step[1]) + ", value " + std::to_string(pv);
          EXPECT_EQ(got.totalWeight, want.totalWeight) << what;
          EXPECT_EQ(got.dealerNoGame, want.dealerNoGame) << what;
          EXPECT_EQ(got.playerWins, want.playerWins) << what;
          EXPECT_EQ(got.playerLoses, want.playerLoses) << what;
          EXPECT_EQ(got.tie, want.tie) << what;
        }
      }
    }
    // Whole-number counts come back from the big memo.
    if (bytes > 1) {
      EXPECT_GT(memo.hits(), 0u);
    }
  }
}

// The memo's keys: a rank with more cards than its key tells is not kept;
// a memo without room keeps nothing.
TEST(JokerPlainCountMemo, KeysAndRoom) {
  int deck[16] = {};
  for (int r = 2; r <= 15; ++r) deck[r] = 4;
  ps::JokerPlainCountMemo::Key a, b;
  EXPECT_TRUE(ps::JokerPlainCountMemo::makeKey(&deck, deck, a));
  deck[7] = 3;
  EXPECT_TRUE(ps::JokerPlainCountMemo::makeKey(&deck, deck, b));
  EXPECT_FALSE(a == b);
  deck[7] = 16;
  EXPECT_FALSE(ps::JokerPlainCountMemo::makeKey(&deck, deck, b));

  const double weights[3] = {1, 2, 3};
  double back[3] = {}, total = 0;
  ps::JokerPlainCountMemo none(0, 1 << 20);
  none.keep(a, weights, 3, 6);
  EXPECT_FALSE(none.find(a, back, 3, total));
  ps::JokerPlainCountMemo memo(3, 1 << 20);
  EXPECT_FALSE(memo.find(a, back, 3, total));
  memo.keep(a, weights, 3, 6);
  ASSERT_TRUE(memo.find(a, back, 3, total));
  EXPECT_EQ(total, 6);
  EXPECT_EQ(back[2], 3);
  EXPECT_FALSE(memo.find(a, back, 4, total));  // more slots than it keeps
}

// A dealer whose hidden cards are forced: one card of each of four ranks
// left, none of them in the open card's suit.
JokerDealerOutcome forced(double playerValue, int qualifier, std::vector<int> hidden, int open, int kickerWeight) {
  JokerHandRules h;
  h.kickerWeight = kickerWeight;
  h.standingQualifier = qualifier;
  JokerHandValues values;
  values.build(h);
  int deck[16] = {};
  SuitMask suits[16] = {};
  for (int r : hidden) {
    ++deck[r];
    suits[r] = ps::suitBit(2);
  }
  JokerDealerQuery q;
  q.playerValue = playerValue;
  q.qualifier = qualifier;
  q.openRank = open;
  q.deck = deck;
  q.suits = suits;
  ps::setFlushSuits(q, 1, 1);
  ps::JokerDealerLayout layout;
  layout.build(values, true);
  return ps::countJokerDealerOutcome(layout, kickerWeight, q);
}

TEST(JokerDealerOutcome, QualifierAndLowQualifierWins) {
  // A-K-4-3-2 is 104.0302: it qualifies for "AK"; a player's A-K-Q beats it
  // as a win over a low qualifier, paid like any win.
  JokerDealerOutcome o = forced(112.0903, 100, {13, 4, 3, 2}, 14, 1);
  EXPECT_EQ(o.playerWinsLowQualifier, 1.0);
  EXPECT_EQ(o.playerWins, 1.0);
  EXPECT_EQ(o.dealerNoGame, 0.0);
  // Below a pair qualifier it is no game.
  o = forced(112.0903, 202, {13, 4, 3, 2}, 14, 1);
  EXPECT_EQ(o.dealerNoGame, 1.0);
  // A dealer value equal to the qualifier qualifies: deuces without kickers.
  o = forced(203, 202, {2, 2, 7, 5}, 14, 0);
  EXPECT_EQ(o.dealerNoGame, 0.0);
  EXPECT_EQ(o.playerWins, 1.0);
  EXPECT_EQ(o.playerWinsLowQualifier, 0.0);
  // Equal hands: a tie, split half and half without kickers.
  o = forced(202, 202, {2, 2, 7, 5}, 14, 0);
  EXPECT_EQ(o.tie, 1.0);
  EXPECT_EQ(o.playerWins, 0.5);
  EXPECT_EQ(o.playerLoses, 0.5);
  // No card left for the dealer: every fraction 0.
  o = forced(202, 202, {}, 14, 0);
  EXPECT_EQ(o.totalWeight, 0.0);
  EXPECT_EQ(o.playerLoses, 0.0);
}

// The unseen-card figures of a deal with an open card, from the counts the
// enumeration keeps: seen cards of the open rank, other seen cards, seen
// jokers and the unseen count.
ps::JokerUnseenInputs unseenInputs(const Deal& d, const std::vector<Card>& pool, std::vector<int>& dealerDeck,
                                   std::vector<int>& composition, int ranks[5]) {
  dealerDeck.assign(16, 0);
  composition.assign(16, 4);
  for (const Card& x : pool) ++dealerDeck[x.rank];
  ps::JokerUnseenInputs in;
  in.openRank = d.open.rank;
  in.jokerRank = d.rules.jokerCard;
  in.dealerDeck = dealerDeck.data();
  in.deckComposition = composition.data();
  in.fiftyThirdCard = d.fiftyThirdCard;
  in.jokerCount = d.rules.jokerCount;
  in.showdownsAndJokers = d.showdownsAndJokers;
  in.jokerRankMatchesJoker = d.rules.jokerHasSuitAndRank == 1 && d.rules.rules.plusHighCard == 0;
  in.informationExchange = d.boxesUnseen;
  in.boxes = 1 + static_cast<int>(d.boxes.size()) / 5;
  in.openCardMayBeJoker = !d.fiftyThirdCard && d.open.rank == d.rules.jokerCard ? d.rules.jokerCount : 0;
  const bool natural = d.open.rank != 15;
  std::vector<Card> seen = d.hand;
  for (const Card& x : d.boxes)
    if (!d.boxesUnseen || matches(d, x)) seen.push_back(x);
  for (const Card& x : seen) {
    if (natural && x.rank == 15 && d.showdownsAndJokers == 1)
      ++in.jokersSeen;
    else if (matches(d, x))
      ++in.openRankSeen;
    else
      ++in.otherSeen;
  }
  in.unseen = static_cast<int>(deckOf(d).size()) - 6 - static_cast<int>(seen.size() - 5);
  for (int i = 0; i < 5; ++i) ranks[i] = d.hand[i].rank;
  in.playerRanks = ranks;
  return in;
}

TEST(JokerDealerOutcome, UnseenFiguresAddUpOnEveryDeal) {
  for (const Deal& d : deals()) {
    if (d.open.rank == 0) continue;
    const std::vector<Card> pool = dealerPool(d);
    std::vector<int> dealerDeck, composition;
    int ranks[5];
    const ps::JokerUnseenInputs in = unseenInputs(d, pool, dealerDeck, composition, ranks);
    std::vector<std::string> checks;
    const ps::JokerUnseenFigures f = ps::jokerUnseenFigures(in, &checks);
    int matching = 0, dealerOther, unseenOther;
    for (const Card& x : pool) matching += matches(d, x);
    otherCards(d, pool, dealerOther, unseenOther);
    EXPECT_EQ(f.matching, matching) << d.what;
    EXPECT_EQ(f.dealerOther, dealerOther) << d.what;
    EXPECT_EQ(f.unseenOther, unseenOther) << d.what;
    EXPECT_TRUE(checks.empty()) << d.what << ": " << (checks.empty() ? "" : checks[0]);
  }
}

TEST(JokerDealerOutcome, BookkeepingThatDoesNotAddUpIsReported) {
  const Deal natural = deals()[0];
  const Deal joker = deals()[3];
  for (const Deal* d : {&natural, &joker}) {
    const std::vector<Card> pool = dealerPool(*d);
    std::vector<int> dealerDeck, composition;
    int ranks[5];
    ps::JokerUnseenInputs in = unseenInputs(*d, pool, dealerDeck, composition, ranks);
    ++in.openRankSeen;  // one card of the open rank counted twice
    std::vector<std::string> checks;
    ps::jokerUnseenFigures(in, &checks);
    const std::string tag = d->open.rank == 15 ? "karau15" : "karrr";
    ASSERT_FALSE(checks.empty());
    bool found = false;
    for (const std::string& line : checks) found |= line.find(tag) != std::string::npos;
    EXPECT_TRUE(found) << checks[0];
    // Without an open card there is nothing to check.
    in.openRank = 0;
    checks.clear();
    const ps::JokerUnseenFigures f = ps::jokerUnseenFigures(in, &checks);
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(f.dealerOther, 52);
    EXPECT_EQ(f.unseenOther, 52);
    EXPECT_EQ(f.matching, 0);
  }
}

}  // namespace
