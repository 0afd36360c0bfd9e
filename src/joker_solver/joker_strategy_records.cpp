/*
 * Adds one dealt situation of the joker game to the strategy sums. recordJokerStrategySums builds
 * a Recorder that keeps only references to the setup, sums, situation, log and diagnostics. run()
 * derives the open rank, kb column, dealer group, hand category and stand value once, then calls
 * each table family's method. Each method classifies the hand by draw class, seen-card count ka1
 * and row. It logs the gain of one kind of play over standing through add, marked chosen when that
 * kind was the best exchange; negative seen counts go to the diagnostics instead.
 */
#include "joker_solver/joker_strategy_records.h"

#include <algorithm>
#include <string>

#include "joker_solver/joker_strategy_indices.h"
#include "joker_solver/rank_multiset.h"
#include "stud_eval/hand_values.h"

namespace ps {

// Rows for kept ranks a[0] > .. > a[n-1], n 4 or 5: no open card or one below every rank gives 1,
// one above every rank gives 6, the joker gives 12 or 14. A rank below a qualifying pair gives 7
// or 12. Example: kept 13, 10, 8, 5 and B = 9 fails B < a[2], passes B < a[1], row 11 - 1 = 10.
int jokerOneCardOpenRow(int B, int q, const int* a, int n) {
  const bool four = n == 4;
  if (B == 0) return 1;
  if (B == kJokerCode) return four ? 12 : 14;
  if (q > kPairOfTwos && B < q - 200) return four ? 7 : 12;
  if (B > a[0]) return 6;
  if (B < a[n - 1]) return 1;
  if (four) {
    for (int i = 0; i < 4; ++i)
      if (B == a[i]) return 5 - i;  // a1 5 .. a4 2
    for (int i = 2; i >= 0; --i)
      if (B < a[i]) return 11 - i;  // below a3 9, a2 10, a1 11
    return 6;
  }
  for (int i = 0; i < 5; ++i)
    if (B == a[i]) return 11 - i;  // a1 11 .. a5 7
  for (int i = 3; i >= 0; --i)
    if (B < a[i]) return 5 - i;  // below a4 2, a3 3, a2 4, a1 5
  return 6;
}

namespace {

// Cards are read as rank * 10 + suit, the suit taken with % 10 elsewhere; card 150 is the joker.
int rankOf(int card) { return card == 150 ? kJokerCode : card / 10; }

class Recorder {
 public:
  Recorder(const JokerPassSetup& setup, const JokerStrategySums& sums, const JokerStrategySituation& x, SumsLog& log,
           UnitDiagnostics& diagnostics)
      : o_(setup.options), boxes_(setup.boxes), sums_(sums), x_(x), d_(*x.dealt), log_(log), diag_(diagnostics) {}

  void run();

 private:
  // Cards of rank r the player has seen, his own included.
  int seen(int r) const { return o_.deckComposition[r] - d_.dealerDeck[r]; }
  // The unseen jokers, which the deck counts at the joker's rank, come off
  // a count of rank r when the jokers do not act for the draw (`rule` 0)
  // while the joker is a card of its own rank.
  int jokerCorrection(int rule, int r) const {
    return rule == 0 && o_.jokerHasSuitAndRank == 1 && r == d_.jokerRank ? d_.dealerDeck[kJokerCode] : 0;
  }
  // A kind valued at -99 or less has no value; value(), first() and second() must only follow a
  // true valued(), which also guards a null exchange.
  bool valued(int kind) const { return x_.exchange && x_.exchange->kindValue[kind] > -99; }
  double value(int kind) const { return x_.exchange->kindValue[kind]; }
  // value(kind) >= the stand value: the kind does not lose against standing.
  bool notLosing(int kind) const { return value(kind) >= standValue_; }
  // A count of seen cards used as an index: a negative one is reported and
  // adds nothing.
  bool countFits(int ka1) {
    // The report line holds kCheckSeenCount, the hand's card codes, the open rank and the count.
    if (ka1 >= 0) return true;
    std::string line(kCheckSeenCount);
    for (int card : d_.hand) line += ' ' + std::to_string(card);
    line += ' ' + std::to_string(openRank_) + ' ' + std::to_string(ka1);
    diag_.add(line);
    return false;
  }
  // Nothing is logged when cellKey gives no key for these indices; otherwise the weighted gain and
  // the weight go in.
  template <class... I>
  void add(JokerSumFamily family, double gain, bool chosen, I... index) {
    if (const auto key = sums_.cellKey(family, index...)) log_.add(*key, x_.weight * gain, x_.weight, chosen);
  }
  // The position (1..5) the best candidate of `kind` discards or keeps first, and second.
  int first(int kind) const { return x_.exchange->kindFirst[kind]; }
  int second(int kind) const { return x_.exchange->kindSecond[kind]; }
  // The available cards of `suit`, ranks 2..14.
  int availableOfSuit(int suit) const {
    int n = 0;
    for (int r = 2; r <= 14; ++r) n += (d_.suits[r] & suitBit(suit)) != 0;
    return n;
  }
  // Four of the suit are held, leaving 9 other cards of it; 9 minus those still available counts
  // the seen ones, plus seen jokers when plusFourToFlush lets them act. Example: 6 available and
  // no jokers give 3.
  int flushDrawKa1() const { return jokersSeen_ * o_.rules.plusFourToFlush - availableOfSuit(x_.naturalSuit) + 9; }
  int dealerGroup(int pairCode) const;

  void minimalHand();
  void bluff();
  void oneCardNoPair();
  void oneCardNoPairExchange();
  void oneCardNoPairSixth();
  void madeFlushStraight();
  void twoCard();
  void threeCard();
  void fourCard();
  void fiveCard();
  void madeHand();
  void pairExchange();
  void pairOneCard();
  void jokerWithPairOneCard();
  void jokerWithoutPairOneCard();

  const JokerSettings& o_;
  const int boxes_;
  const JokerStrategySums& sums_;
  const JokerStrategySituation& x_;
  const JokerExchangeSituation& d_;
  SumsLog& log_;
  UnitDiagnostics& diag_;
  int openRank_ = 0;    // the dealer's open rank (0 none, 15 the joker)
  int qualifier_ = 0;   // the dealer's qualifier without an exchange (a MinGameCode)
  int handCode_ = 0;    // the dealt hand's value, whole
  int category_ = 0;    // its hand category, handCode_ / 100
  int kbColumn_ = 0;    // the strategy files' kb column of this situation
  int jokersSeen_ = 0;  // the jokers out of the dealer's deck
  int bestKind_ = 0;    // the kind of play of the best exchange (0 without one)
  int group_ = 1;       // the open card's group
  double standValue_ = 0;    // the value of standing on the dealt hand
  int sortedRanks_[5] = {};  // the hand's ranks descending, jokers 15
};

void Recorder::run() {
  // Hands with two or more jokers add to no table.
  if (x_.jokers >= 2) return;
  openRank_ = d_.openRank;
  qualifier_ = o_.noExchangeQualifier;
  handCode_ = static_cast<int>(d_.value);
  category_ = handCode_ / 100;
  jokersSeen_ = o_.jokerCount - d_.dealerDeck[kJokerCode];
  kbColumn_ = jokerStrategyKb(o_, openRank_, x_.openRankSeen, jokersSeen_, d_.openCardMayBeJoker);
  // A kb past jokerCount + 3 has no column; with one joker, kb 0..4 are kept.
  if (kbColumn_ > o_.jokerCount + 3) return;
  standValue_ = x_.standValue;
  bestKind_ = x_.exchange ? x_.exchange->best.kind : 0;
  group_ = jokerDealerCardGroup(o_, openRank_);
  std::copy(d_.sorted, d_.sorted + 5, sortedRanks_);

  // Every family method reads the fields set above, so they must be filled first; several families
  // may log the same situation.
  minimalHand();
  bluff();
  if (x_.jokers == 0 && d_.value < 200) oneCardNoPair();
  if (x_.jokers == 1) {
    // Equal neighbours among the natural cards: 1 for one pair alone.
    int pairs = 0;
    for (int i = 2; i < 5; ++i) pairs += sortedRanks_[i] == sortedRanks_[i - 1];
    // plusPair 0, 1 or 2 makes joker plus pair a category 2, 3 or 4 hand; only the matching
    // category is recorded.
    if (pairs == 1 && category_ == 2 + o_.rules.plusPair) jokerWithPairOneCard();
    else if (pairs == 0 && category_ == 2) jokerWithoutPairOneCard();
  }
  if (x_.jokers == 0 && category_ == 2) {
    pairOneCard();
    pairExchange();
  }
  if (category_ == 3 || category_ == 4 || category_ == 7 || category_ == 8) madeHand();
  if (x_.jokers == 0) {
    threeCard();
    fourCard();
  }
  fiveCard();
  if (x_.jokers == 0) {
    twoCard();
    if (category_ == 5 || category_ == 6) madeFlushStraight();
  }
}

void Recorder::minimalHand() {
  // Only hands coded below 300 have a minimal-combination cell; without an open card the column
  // stays 1.
  if (handCode_ >= 300) return;
  int column = 1;
  if (openRank_ != 0) {
    const bool pairAbove = qualifier_ > kPairOfTwos && qualifier_ - 200 > openRank_;
    // A hand at least the pair of the open rank is left out unless the qualifier is a pair above
    // the open rank.
    if (handCode_ >= 200 + openRank_ && !(qualifier_ - 200 > openRank_)) return;
    // Example: qualifier 100 and open rank 13 give column 2; open rank 9 gives 1, the joker 3.
    if (qualifier_ == 100)
      column = openRank_ <= 12 ? 1 : openRank_ <= 14 ? 2 : 3;
    else if (qualifier_ > 100 && qualifier_ < kPairOfTwos)
      column = openRank_;
    else if (qualifier_ == 200 || qualifier_ == kPairOfTwos)
      column = openRank_ == kJokerCode ? 3 : 1;
    else
      column = pairAbove ? 1 : openRank_ <= 14 ? 2 : 3;
  }
  const double L = o_.foldLossBeforeExchange[openRank_];
  add(JokerSumFamily::MinimalHand, x_.betValue - L, false, column, kbColumn_, handCode_);
}

void Recorder::bluff() {
  // Only under qualifier 100, for hands coded below 100 and no open joker. ka1 counts seen kings
  // and aces, or only the other rank when the open card is a king or ace.
  if (qualifier_ != 100 || handCode_ >= 100 || openRank_ == kJokerCode) return;
  int column = 1, ka1 = seen(13) + seen(14);
  if (openRank_ == 13 || openRank_ == 14) {
    column = 2;
    ka1 = seen(openRank_ == 13 ? 14 : 13);
  }
  if (!countFits(ka1)) return;
  const double L = o_.foldLossBeforeExchange[openRank_];
  add(JokerSumFamily::Bluff, x_.betValue - L, false, column, kbColumn_, ka1);
}

void Recorder::oneCardNoPair() {
  if (valued(Exchange1)) oneCardNoPairExchange();
  if (valued(SixthCard)) oneCardNoPairSixth();
}

// Four kept cards r1 > r2 > r3 > r4: a flush draw (class 3), a straight
// draw open at both ends (2), at one end or inside (1), or nothing (0).
void Recorder::oneCardNoPairExchange() {
  // first(Exchange1) is the 1-based position thrown; the other four are kept.
  const int drop = first(Exchange1);
  int r[4], s[4], n = 0;
  for (int pos = 1; pos <= 5; ++pos)
    if (pos != drop) r[n] = rankOf(d_.hand[pos - 1]), s[n++] = d_.hand[pos - 1] % 10;
  // The hand is in drawing order: the kept ranks sorted with their suits.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (r[j] > r[i]) std::swap(r[i], r[j]), std::swap(s[i], s[j]);
  const bool suited = s[0] == s[1] && s[1] == s[2] && s[2] == s[3];
  const bool aceLow = r[0] == 14 && r[1] < 6;
  const int straightJokers = jokersSeen_ * o_.rules.plusFourToStraight;
  const int straightRule = o_.rules.plusFourToStraight;
  int d, ka1, rankSum;
  // A flush draw needs the four suited ranks to span at least 5 and not be ace-low; closer suited
  // ranks are straight-flush draws and are not recorded.
  if (suited && r[0] - r[3] >= 5 && !aceLow) {
    d = 3;
    ka1 = jokersSeen_ * o_.rules.plusFourToFlush - availableOfSuit(s[0]) + 9;
    rankSum = r[0] + r[1] + r[2] + r[3];
  } else if (suited) {
    return;  // a straight-flush draw
  } else if (r[0] == r[3] + 3 && r[0] < 14) {
    // Four consecutive ranks below the ace: outs r[0] + 1 and r[3] - 1, or 6 and the ace for
    // 5-4-3-2. Example: 9, 8, 7, 6 give outs 10 and 5.
    d = 2;
    const int out1 = r[0] < 6 ? 6 : r[0] + 1, out2 = r[0] < 6 ? 14 : r[3] - 1;
    ka1 = seen(out1) + seen(out2) + straightJokers - jokerCorrection(straightRule, out1) -
          jokerCorrection(straightRule, out2);
    rankSum = r[0] + r[1] + r[2];
  } else if (r[0] - r[3] <= 4 || aceLow) {
    d = 1;
    // The missing rank m: ace to jack lacks the ten. A five-rank window sums to 5 * r[0] - 10, so
    // it lacks 3 * r[0] - r[1] - r[2] - 6 (9, 8, 6, 5 give 7). An ace-low draw lacks 14 minus the
    // other three (A, 5, 3, 2 give 4).
    int m = 0;
    if (r[0] == 14 && r[3] == 11) m = 10;
    else if (r[0] == r[3] + 4) m = 3 * r[0] - r[1] - r[2] - 6;
    else if (aceLow) m = 14 - r[1] - r[2] - r[3];
    ka1 = m ? seen(m) + straightJokers - jokerCorrection(straightRule, m) : 0;
    rankSum = r[0] + r[1] + r[2];
  } else {
    d = 0;
    // No draw: the seen cards of all four kept ranks, less the four held.
    ka1 = jokersSeen_ * o_.rules.plusHighCard - 4;
    for (int i = 0; i < 4; ++i) ka1 += seen(r[i]) - jokerCorrection(o_.rules.plusHighCard, r[i]);
    rankSum = r[0] + r[1] + r[2] + r[3];
  }
  if (!countFits(ka1)) return;
  const int row = jokerOneCardOpenRow(openRank_, qualifier_, r, 4);
  // Indices: 1 for the one-card exchange, twice the draw class, ka1, open-card row, kb and the
  // rank sum of the top three.
  add(JokerSumFamily::OneCardNoPair, value(Exchange1) - standValue_, bestKind_ == Exchange1, 1, 2 * d, ka1, row, kbColumn_, rankSum);
}

// All five cards P1 > .. > P5 with the sixth card to come.
void Recorder::oneCardNoPairSixth() {
  const int* P = sortedRanks_;
  const int straightJokers = jokersSeen_ * o_.rules.plusFourToStraight;
  const int straightRule = o_.rules.plusFourToStraight;
  auto straightOut = [&](int m) { return seen(m) - jokerCorrection(straightRule, m); };
  int d, ka1;
  if (x_.suitClass == 2) {
    // Hands whose ranks fit a straight window are left out of the flush class.
    if (P[0] - P[3] < 5 || P[1] - P[4] < 5 || (P[0] == 14 && P[2] < 6)) return;
    d = 3;
    ka1 = flushDrawKa1();
  } else {
    // Two-way straight draws among five ranks: four connected at the top or bottom; a double
    // inside draw such as 10, 8, 7, 6, 4 with outs 9 and 5; or A, 7, 5, 4, 3 with outs 6 and 2.
    int out1 = 0, out2 = 0;
    if (P[0] == P[3] + 3 && P[0] < 14) out1 = P[0] + 1, out2 = P[3] - 1;
    else if (P[1] == P[4] + 3) out1 = P[1] < 6 ? 6 : P[1] + 1, out2 = P[1] < 6 ? 14 : P[4] - 1;
    else if (P[0] == P[4] + 6 && P[1] == P[3] + 2 && P[0] == P[1] + 2) out1 = P[0] - 1, out2 = P[4] + 1;
    else if (P[0] == 14 && P[1] == 7 && P[2] == 5 && P[3] == 4 && P[4] == 3) out1 = 6, out2 = 2;
    if (out1) {
      d = 2;
      ka1 = straightOut(out1) + straightOut(out2) + straightJokers;
    } else if (P[0] - P[3] < 5 || P[1] == P[4] + 4 || (P[0] == 14 && P[2] < 6)) {
      d = 1;
      int m;
      if (P[0] == P[3] + 3) m = 10;
      else if (P[0] == P[3] + 4) m = 3 * P[0] - P[1] - P[2] - 6;
      else if (P[1] == P[4] + 4) m = 3 * P[1] - P[2] - P[3] - 6;
      else m = 14 - P[2] - P[3] - P[4];
      ka1 = straightOut(m) + straightJokers;
    } else {
      d = 0;
      ka1 = jokersSeen_ * o_.rules.plusHighCard - 5;
      for (int i = 0; i < 5; ++i) ka1 += seen(P[i]) - jokerCorrection(o_.rules.plusHighCard, P[i]);
    }
  }
  if (!countFits(ka1)) return;
  const int row = jokerOneCardOpenRow(openRank_, qualifier_, P, 5);
  add(JokerSumFamily::OneCardNoPair, value(SixthCard) - standValue_, bestKind_ == SixthCard, 2, 2 * d, ka1, row, kbColumn_,
      P[0] + P[1] + P[2] + P[3] + P[4]);
}

// A made straight or flush: its straight-flush draw by the cards examined.
void Recorder::madeFlushStraight() {
  for (int kind : {Exchange1, SixthCard}) {
    if (!valued(kind)) continue;
    int r[5], n = 0;
    bool suited = true;
    // Ranks examined: a category 6 hand keeps four for Exchange1 and all five for the sixth card.
    // Otherwise they are the cards of naturalSuit under suitClass 2, or none for an unsuited sixth
    // card.
    if (category_ == 6 && kind == Exchange1) {
      for (int pos = 1; pos <= 5; ++pos)
        if (pos != first(Exchange1)) r[n++] = rankOf(d_.hand[pos - 1]);
    } else if (category_ == 6) {
      for (int i = 0; i < 5; ++i) r[n++] = sortedRanks_[i];
    } else if (x_.suitClass == 2) {
      for (int i = 0; i < 5; ++i)
        if (d_.hand[i] % 10 == x_.naturalSuit) r[n++] = rankOf(d_.hand[i]);
      if (n != 4) continue;
    } else if (kind == SixthCard) {
      suited = false;
    } else {
      continue;
    }
    std::sort(r, r + n, [](int a, int b) { return a > b; });
    // Class 1 for four connected ranks (or the lower four of five), 2 for four within a five-rank
    // window or ace-low, otherwise 3 for the sixth card and no cell for Exchange1.
    int drawClass = kind == SixthCard ? 3 : 0;
    if (suited) {
      const bool five = n == 5;
      if ((r[0] == r[3] + 3 && r[0] < 14) || (five && r[1] == r[4] + 3))
        drawClass = 1;
      else if (r[0] - r[3] < 5 || (five && r[1] == r[4] + 4) || (r[0] == 14 && r[five ? 2 : 1] < 6))
        drawClass = 2;
    }
    if (drawClass == 0) continue;
    add(JokerSumFamily::MadeFlushStraight, value(kind) - standValue_, bestKind_ == kind, kind == Exchange1 ? 1 : 2, category_, drawClass,
        group_, kbColumn_);
  }
}

// The conditions the two-, three- and four-card sums share.
bool noPairDiscardsSeveral(const JokerStrategySituation& x, int K) {
  // Only unpaired, jokerless hands outside suitClass 2 whose best kind is neither Exchange1 nor
  // SixthCard.
  return x.dealt->value < 200 && x.jokers == 0 && x.suitClass != 2 && K != Exchange1 && K != SixthCard;
}

void Recorder::twoCard() {
  if (!valued(Exchange2) || !noPairDiscardsSeveral(x_, bestKind_)) return;
  int r[3], s[3], n = 0;
  for (int pos = 1; pos <= 5; ++pos)
    if (pos != first(Exchange2) && pos != second(Exchange2))
      r[n] = rankOf(d_.hand[pos - 1]), s[n++] = d_.hand[pos - 1] % 10;
  std::sort(r, r + 3, [](int x, int y) { return x > y; });
  const int a = r[0], b = r[1], c = r[2];
  // Type 3 for three connected ranks from 5-4-3 to Q-J-10, 2 for three within four ranks below the
  // ace, 1 for three within five ranks or ace-low, 0 otherwise; suited adds 4.
  int type = 0;
  if (a == c + 2 && a < 13 && c >= 3) type = 3;
  else if (a - c < 4 && a < 14) type = 2;
  else if (a - c < 5 || (a == 14 && b < 6)) type = 1;
  if (s[0] == s[1] && s[1] == s[2]) type += 4;
  int relation;
  // The open rank against kept a > b > c: 10 for the joker, 8 below the qualifying pair, then 1..7
  // from below c to above a; no open card gives 1. Example: kept 9, 8, 7 with open 8 give type 3,
  // relation 4.
  if (openRank_ == kJokerCode) relation = 10;
  else if (openRank_ != 0 && qualifier_ > kPairOfTwos && openRank_ < qualifier_ - 200) relation = 8;
  else if (openRank_ < c) relation = 1;
  else if (openRank_ == c) relation = 2;
  else if (openRank_ < b) relation = 3;
  else if (openRank_ == b) relation = 4;
  else if (openRank_ < a) relation = 5;
  else if (openRank_ == a) relation = 6;
  else relation = 7;
  add(JokerSumFamily::TwoCard, value(Exchange2) - standValue_, bestKind_ == Exchange2, type, relation, kbColumn_, a + b + c);
}

void Recorder::threeCard() {
  if (!valued(Exchange3) || !noPairDiscardsSeveral(x_, bestKind_)) return;
  if (openRank_ >= 13 && d_.value >= 100 && standValue_ > -0.85 && qualifier_ < 200) return;
  // fourCard and fiveCard drop the same situations: value over 109, kb over 1, qualifier below
  // 200.
  if (d_.value >= 110 && kbColumn_ >= 2 && qualifier_ < 200) return;
  const int c1 = d_.hand[first(Exchange3) - 1], c2 = d_.hand[second(Exchange3) - 1];
  const int high = std::max(rankOf(c1), rankOf(c2)), low = std::min(rankOf(c1), rankOf(c2));
  // Seen cards of both kept ranks, less the two held, plus jokers when plusHighCard lets them act;
  // the joker rank's correction comes off once.
  int ka1 = seen(high) + seen(low) + jokersSeen_ * o_.rules.plusHighCard - 2;
  if (high == d_.jokerRank || low == d_.jokerRank) ka1 -= jokerCorrection(o_.rules.plusHighCard, d_.jokerRank);
  if (!countFits(ka1)) return;
  // chosen holds for any best kind whose code lies from Exchange1 to Exchange3.
  const bool chosen = bestKind_ >= Exchange1 && bestKind_ <= Exchange3;
  add(JokerSumFamily::ThreeCardNoPair, value(Exchange3) - standValue_, chosen, ka1, c1 % 10 == c2 % 10 ? 1 : 0, high, low,
      kbColumn_, openRank_);
}

void Recorder::fourCard() {
  if (!valued(Exchange4) || !noPairDiscardsSeveral(x_, bestKind_)) return;
  if (d_.value > 109 && kbColumn_ > 1 && qualifier_ < 200) return;
  const int rank = rankOf(d_.hand[first(Exchange4) - 1]);
  const int ka1 = seen(rank) + jokersSeen_ * o_.rules.plusHighCard - 1 - jokerCorrection(o_.rules.plusHighCard, rank);
  if (!countFits(ka1)) return;
  const bool chosen = bestKind_ >= Exchange1 && bestKind_ <= Exchange4;
  add(JokerSumFamily::FourCardNoPair, value(Exchange4) - standValue_, chosen, ka1, rank, kbColumn_, openRank_);
}

// Standing against the five-card exchange, or against every exchange when
// standing beats them all.
void Recorder::fiveCard() {
  // Also only hands coded below 200.
  if (d_.value >= 200 || !(d_.value <= 109 || kbColumn_ <= 1 || qualifier_ >= 200)) return;
  if (bestKind_ == 0) return;
  const double VK = x_.exchange->best.value;
  // Logged only when the five-card exchange is best or standing beats the best exchange; never
  // marked chosen.
  if (bestKind_ != Exchange5 && !(standValue_ > VK)) return;
  add(JokerSumFamily::FiveCard, VK - standValue_, false, kbColumn_, openRank_);
}

// The dealer group 1..5 of a pair of code `p` against the open card.
int Recorder::dealerGroup(int p) const {
  // Example: qualifier at most kPairOfTwos, pair of nines against open 7 gives 3, against open 9
  // gives 4. With a higher qualifier, an open rank below it gives 1 unless it equals the pair.
  if (openRank_ == kJokerCode) return 5;
  const int pair = p - 200;
  if (qualifier_ <= kPairOfTwos) {
    if (pair > openRank_) return 3;
    if (pair == openRank_) return 4;
    return openRank_ <= 12 ? 1 : qualifier_ < 200 ? 2 : 1;
  }
  if (openRank_ >= qualifier_ - 200) return pair < openRank_ ? 2 : pair > openRank_ ? 3 : 4;
  return pair == openRank_ ? 4 : 1;
}

void Recorder::madeHand() {
  const JokerRules& j = o_.rules;
  const bool joker = x_.jokers == 1;
  int cls = category_;
  // With the joker, a category 3 hand becomes class 5 or 3 by plusPair, category 4 becomes 5 under
  // plusPair 2, category 7 becomes 6 under plusTwoPairs 1; class 0 is not recorded.
  if (joker && category_ == 3) cls = j.plusPair == 1 ? 5 : j.plusPair == 2 ? 3 : 0;
  if (joker && category_ == 4 && j.plusPair == 2) cls = 5;
  if (joker && category_ == 7) cls = j.plusTwoPairs == 1 ? 6 : 0;
  if (cls == 0) return;
  auto rankAt = [&](int pos) { return rankOf(d_.hand[pos - 1]); };
  const int tripsJoker = j.plusTrips == 2 ? 1 : 0;
  int ka1 = 0;
  // ka1 reads the set's rank at position 3 and the two pairs' ranks at positions 2 and 4, less the
  // natural cards held. Classes 5 and 6 take one off jokersSeen_ for the hand's own joker.
  switch (cls) {
    case 8:
      ka1 = seen(rankAt(3)) + jokersSeen_ * j.plusQuads - 4 - jokerCorrection(j.plusQuads, rankAt(3));
      break;
    case 4:
    case 7:
      ka1 = seen(rankAt(3)) + jokersSeen_ * tripsJoker - 3 - jokerCorrection(j.plusTrips, rankAt(3));
      break;
    case 3: {
      const int r2 = rankAt(2), r4 = rankAt(4);
      ka1 = seen(r2) + seen(r4) + jokersSeen_ * j.plusTwoPairs - 4;
      if (r2 == d_.jokerRank || r4 == d_.jokerRank) ka1 -= jokerCorrection(j.plusTwoPairs, d_.jokerRank);
      break;
    }
    case 5:
      ka1 = seen(rankAt(3)) + (jokersSeen_ - 1) * tripsJoker - 2 - jokerCorrection(j.plusTrips, rankAt(3));
      break;
    case 6:
      ka1 = seen(rankAt(2)) + seen(rankAt(4)) + (jokersSeen_ - 1) * tripsJoker - 4;
      break;
  }
  const int kinds[3] = {SixthCard, Exchange1, Exchange2};
  if (!(valued(SixthCard) || valued(Exchange1) || valued(Exchange2)) || !countFits(ka1)) return;
  // top is 2 when the first natural card is a king or ace.
  const int top = rankAt(x_.jokers + 1) >= 13 ? 2 : 1;
  for (int slot = 0; slot < 3; ++slot) {
    const int kind = kinds[slot];
    if (!valued(kind)) continue;
    // For class 5, an Exchange1 throwing one of the first three cards is not recorded.
    if (cls == 5 && kind == Exchange1 && first(Exchange1) <= 3) continue;
    add(JokerSumFamily::MadeHand, value(kind) - standValue_, bestKind_ == kind, slot, cls, ka1, group_, kbColumn_, top);
  }
}

void Recorder::pairExchange() {
  const bool two = valued(Exchange2), three = valued(Exchange3);
  // Only when the two- or three-card exchange beats standing.
  if (!((two && value(Exchange2) > standValue_) || (three && value(Exchange3) > standValue_))) return;
  const JokerRules& j = o_.rules;
  const int pair = rankOf(d_.hand[0]);
  // Seen cards of the pair's rank less the two held, plus jokers under plusPair 2.
  const int ka1 = seen(pair) + jokersSeen_ * (j.plusPair == 2 ? 1 : 0) - 2 - jokerCorrection(j.plusPair, pair);
  if (!countFits(ka1)) return;
  const int g = dealerGroup(handCode_);
  if (two) {
    // The kicker kept by Exchange2 lies in positions 3..5; ka2 is its seen count less the held
    // one.
    int single = 0;
    for (int pos = 3; pos <= 5; ++pos)
      if (pos != first(Exchange2) && pos != second(Exchange2)) single = rankOf(d_.hand[pos - 1]);
    int ka2 = seen(single) - 1;
    if (j.plusPair == 1) ka2 += jokersSeen_;
    if (j.plusPair == 0 && o_.jokerHasSuitAndRank == 1 && single == d_.jokerRank) ka2 += jokersSeen_;
    // ka1 and ka2 each 0..1 become 2 * ka1 + ka2 (ka1 1, ka2 0 give 2); any other counts give 4.
    const int match = ka1 <= 1 && ka2 >= 0 && ka2 <= 1 ? 2 * ka1 + ka2 : 4;
    add(JokerSumFamily::PairExchange, value(Exchange2) - standValue_, bestKind_ == Exchange2, 2, match, handCode_, kbColumn_, g);
  }
  if (three) add(JokerSumFamily::PairExchange, value(Exchange3) - standValue_, bestKind_ == Exchange3, 3, ka1, handCode_, kbColumn_, g);
}

// A pair without a joker: one card exchanged (a card of the pair thrown)
// or a sixth card bought, by the draw the other cards make.
void Recorder::pairOneCard() {
  const int g = dealerGroup(handCode_);
  const int pair = rankOf(d_.hand[0]);
  // D: the four ranks, the pair once.
  int D[4], n = 0;
  for (int i = 0; i < 5; ++i)
    if (i == 0 || sortedRanks_[i] != sortedRanks_[i - 1]) D[n++] = sortedRanks_[i];
  const int span = sortedRanks_[0] - sortedRanks_[4];
  const bool aceLow = D[0] == 14 && D[1] <= 5;
  const bool oneOpen = openRank_ >= 2 && openRank_ <= 14;
  for (int m : {1, 2}) {
    const int kind = m == 1 ? Exchange1 : SixthCard;
    if (!valued(kind)) continue;
    // The exchange counts only when the thrown card belongs to the pair.
    const bool eligible = m == 2 || rankOf(d_.hand[first(Exchange1) - 1]) == pair;
    const bool keep = notLosing(kind);
    int row = 0, cPrime = 0;
    bool counted = true;
    // Rows 9, 10, 11 or 1 for suitClass 2; 2 for four connected ranks below the ace; 3 for an
    // inside or ace-low draw; 8 otherwise. Where the open card or joker rank takes an out, the
    // cell is logged only if the kind does not lose against standing.
    if (x_.suitClass == 2 && eligible) {
      if (span <= 4 && sortedRanks_[0] == 14) row = 9;
      else if (span == 3) row = 10;
      else if (span == 4 || aceLow) row = 11;
      else {
        row = 1;
        if (d_.openSuit == x_.naturalSuit) counted = keep;
      }
    } else if (span == 3 && sortedRanks_[0] != 14 && eligible) {
      row = 2;
      if (m == 1) {
        const bool opens = oneOpen && ((g == 3 && openRank_ == sortedRanks_[4] - 1) ||
                                       (g <= 2 && (openRank_ == sortedRanks_[0] + 1 || (openRank_ == 14 && sortedRanks_[0] <= 5))));
        const int rj = d_.jokerRank;
        const bool jokerRankCompletes = rj == sortedRanks_[0] + 1 || rj == sortedRanks_[4] - 1 || (rj == 14 && sortedRanks_[0] <= 5);
        if (opens || (o_.fiftyThirdCard == 0 && jokerRankCompletes)) counted = keep;
      }
    } else if (eligible && (span <= 4 || aceLow)) {
      row = 3;
      int R = 0;
      if (span == 4) R = 3 * D[0] - D[1] - D[2] - 6;
      else if (aceLow) R = 14 - D[1] - D[2] - D[3];
      // R is the missing rank found as in the exchange draw; fiftyThirdCard 0 makes the joker rank
      // count too.
      if (R != 0 && (R == openRank_ || (o_.fiftyThirdCard == 0 && R == d_.jokerRank))) counted = keep;
    } else {
      row = 8;
      // In groups 1..3 row 8 carries cPrime and may hang on not losing; groups 4 and 5 log it with
      // cPrime 0.
      if (g < 4) {
        const JokerRules& j = o_.rules;
        cPrime = seen(pair) + jokersSeen_ * (j.plusPair == 2 ? 1 : 0) - 2 - jokerCorrection(j.plusPair, pair);
        if (!countFits(cPrime)) continue;
        int ownOpen = 0;
        for (int i = 0; i < 5; ++i) ownOpen += sortedRanks_[i] == openRank_;
        // One own card of the open rank with kb 2 or more, or kb 1 with two boxes, makes the cell
        // depend on not losing.
        if (oneOpen && ownOpen == 1 && (kbColumn_ >= 2 || (kbColumn_ == 1 && boxes_ == 2))) counted = keep;
      }
    }
    if (!counted) continue;
    add(JokerSumFamily::OneCardPair, value(kind) - standValue_, bestKind_ == kind, m, cPrime, handCode_, kbColumn_, row, g);
  }
}

// One joker with a natural pair counted by "j + пара =".
void Recorder::jokerWithPairOneCard() {
  const int pair = rankOf(d_.hand[1]);
  // hand[0] is the joker and hand[1] the pair; with plusPair nonzero the group uses the top
  // natural rank and the hand is indexed as kPairOfAces.
  const int g = dealerGroup(200 + (o_.rules.plusPair == 0 ? pair : sortedRanks_[1]));
  const int p = o_.rules.plusPair == 0 ? handCode_ : kPairOfAces;
  // D without the joker (D(1)) and with the pair once: D(2), D(3).
  int D[5], n = 0;
  for (int i = 0; i < 5; ++i)
    if (i == 0 || sortedRanks_[i] != sortedRanks_[i - 1]) D[n++] = sortedRanks_[i];
  const int span = sortedRanks_[1] - sortedRanks_[4];
  const bool aceLow = D[1] == 14 && n > 2 && D[2] <= 5;
  const bool sfRange = span == 2 && sortedRanks_[1] >= 5 && sortedRanks_[1] <= 12;
  for (int m : {1, 2}) {
    const int kind = m == 1 ? Exchange1 : SixthCard;
    if (!valued(kind)) continue;
    if (m == 1 && rankOf(d_.hand[first(Exchange1) - 1]) != pair) continue;
    int row = 0;
    // Rows 12..16 under suitClass 2, 17..19 otherwise; a hand outside suitClass 2 without a
    // straight draw is not recorded.
    if (x_.suitClass == 2) {
      if (span <= 4 && sortedRanks_[1] == 14) row = 12;
      else if (sfRange) row = 13;
      else if (span <= 3 && sortedRanks_[1] <= 13) row = 14;
      else if (span <= 4 || aceLow) row = 15;
      else row = 16;
    } else {
      if (sfRange) row = 17;
      else if (span <= 3 && sortedRanks_[1] <= 13) row = 18;
      else if (span <= 4 || aceLow) row = 19;
    }
    if (row == 0) continue;
    add(JokerSumFamily::OneCardPair, value(kind) - standValue_, bestKind_ == kind, m, 0, p, kbColumn_, row, g);
  }
}

// One joker pairing the high card. A draw to a wheel with the ace (the
// three highest natural ranks spanning more than four) is "nothing".
void Recorder::jokerWithoutPairOneCard() {
  const int g = dealerGroup(handCode_);
  for (int m : {1, 2}) {
    const int kind = m == 1 ? Exchange1 : SixthCard;
    if (!valued(kind)) continue;
    // An Exchange1 throwing position 2 is not recorded.
    if (m == 1 && first(Exchange1) == 2) continue;
    int row = 0;
    if (x_.suitClass == 2) {
      if (m == 1) {
        int k[3], n = 0;
        for (int pos = 2; pos <= 5; ++pos)
          if (pos != first(Exchange1)) k[n++] = rankOf(d_.hand[pos - 1]);
        std::sort(k, k + n, [](int a, int b) { return a > b; });
        // Row 20 only when the natural cards kept or dealt make no straight draw.
        if (n == 3 && !(k[0] - k[2] <= 4 || (k[0] == 14 && k[1] <= 5))) row = 20;
      } else if (!(sortedRanks_[1] - sortedRanks_[3] <= 4 || sortedRanks_[2] - sortedRanks_[4] <= 4 || (sortedRanks_[1] == 14 && sortedRanks_[3] <= 5))) {
        row = 20;
      }
    } else {
      // t spans the three highest natural ranks: 2 with the top from 5 to Q gives 21, up to 3
      // below the ace 22, up to 4 gives 23, else 24.
      const int t = sortedRanks_[1] - sortedRanks_[3];
      if (t == 2 && sortedRanks_[1] >= 5 && sortedRanks_[1] <= 12) row = 21;
      else if (t <= 3 && sortedRanks_[1] <= 13) row = 22;
      else if (t <= 4) row = 23;
      else row = 24;
    }
    if (row == 0) continue;
    add(JokerSumFamily::OneCardPair, value(kind) - standValue_, bestKind_ == kind, m, 0, handCode_, kbColumn_, row, g);
  }
}

}  // namespace

void recordJokerStrategySums(const JokerPassSetup& setup, const JokerStrategySums& sums,
                             const JokerStrategySituation& situation, SumsLog& log, UnitDiagnostics& diagnostics) {
  Recorder(setup, sums, situation, log, diagnostics).run();
}

}  // namespace ps
