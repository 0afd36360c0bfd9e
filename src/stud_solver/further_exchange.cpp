// The second and third exchange after the first exchange or the sixth card
// (five-card hands here; the six- and seven-card stages in sixCardStages):
// the card given up by the rules of second_exchange.h, every rank
// of the new card (and the flush suit where it can take it), each new hand
// valued with the further exchange's own qualifier, pays, ante rule and fold
// rules, and the dealer's pools and suit estimate lowered by the new card.
// The player sees the first exchange's cards before he decides, so the
// further exchange replaces the hand's value only where it is worth
// strictly more, net of its cost.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "driver/channel_numbers.h"
#include "common/record.h"
#include "stud_solver/exchange/exchange_candidates.h"
#include "stud_shared/unit_diagnostics.h"

namespace ps {

namespace {

// The estimate of the dealer's suit drops by this much per card drawn.
constexpr double kSuitPerCard = 0.235;

// The sums of one further stage of a hand of five to seven cards: the card
// at `replace` (an index into the cards; -1: none, a card is added) makes
// way for a new card of every rank, weighted as in valueFurtherExchange,
// off the flush suit and, where one is left, in it. `laterStage`: another
// card may follow, so four of a suit already count as a flush draw.
// `value(next, unseenAfter, openRankNew, weight, sums)` values the new hand.
template <typename Hand, typename ValueHand>
FurtherValue valueCardStage(const Hand& hand, int replace, bool laterStage, const FurtherDraw& draw,
                            ValueHand&& value) {
  FurtherValue sums;
  const int base = hand.flushCount - (replace >= 0 && hand.cards[replace] % 10 == hand.maxSuit ? 1 : 0);
  const int flushSuit = base >= 4 - (laterStage ? 1 : 0) ? hand.maxSuit : 0;
  const RankCounts& unseen = *draw.unseenRanks;
  RankCounts unseenAfter;
  Hand next;
  for (int r = 2; r <= 14; ++r) {
    const auto [d, ratio, weight] = newCardWeight(draw, r);
    sums.weightSum += weight;
    if (!(weight > 0)) continue;
    const int suited = flushSuit > 0 ? (*draw.unseenSuits)[cardCountIndex(r, flushSuit)] : 0;
    const int alternatives = suited > 0 && !(draw.firstTookFlush && r == draw.firstNewRank) ? 2 : 1;
    unseenAfter = unseen;
    --unseenAfter[r];
    for (int a = 1; a <= alternatives; ++a) {
      const double w = alternatives == 1 ? weight : a == 1 ? weight - suited * ratio : suited * ratio;
      next = hand;
      const int card = 10 * r + (a == 2 ? flushSuit : hand.maxSuit % 4 + 1);
      if (replace >= 0)
        next.cards[replace] = card;
      else
        next.cards[next.n++] = card;
      next.flushCount = base + (a == 2 ? 1 : 0);
      value(static_cast<const Hand&>(next), static_cast<const RankCounts&>(unseenAfter), d, w, sums);
    }
  }
  finishFurtherValue(sums, draw.cost);
  return sums;
}

int categoryOf(double handValue) { return std::clamp(static_cast<int>(handValue / 100), 0, 10); }

// `cards` (n of them) into `out` by descending card; the 1-based position
// there of `card`, 0 when it is not among them.
int sortedDescending(const int* cards, int n, int* out, int card) {
  // An insertion sort: n is at most seven.
  for (int i = 0; i < n; ++i) {
    int j = i;
    for (; j > 0 && out[j - 1] < cards[i]; --j) out[j] = out[j - 1];
    out[j] = cards[i];
  }
  for (int i = 0; i < n; ++i)
    if (card != 0 && out[i] == card) return i + 1;
  return 0;
}

// Five cards by descending card, as the give-up rules read them; all five
// cards new (`nominal`): their suits mean nothing but four to a flush.
SortedHand sortedFive(const int* cards, int flushCount, int maxSuit, int category, bool nominal) {
  int sorted[5];
  std::copy(cards, cards + 5, sorted);
  std::sort(sorted, sorted + 5, std::greater<int>());
  SortedHand hand;
  for (int i = 0; i < 5; ++i) {
    hand.ranks[i + 1] = sorted[i] / 10;
    hand.suits[i + 1] = nominal ? (flushCount == 4 ? maxSuit : 0) : sorted[i] % 10;
  }
  hand.flushCount = flushCount;
  hand.maxSuit = maxSuit;
  hand.category = category;
  return hand;
}

// The five of six `cards` but `setAside`, with their most frequent suit
// (the lowest on a tie) and its count; false when `setAside` is not among
// them.
template <typename Hand>
bool keptFive(const int* cards, int setAside, Hand& five) {
  bool found = false;
  five.n = 0;
  for (int i = 0; i < 6; ++i) {
    if (!found && cards[i] == setAside)
      found = true;
    else if (five.n < 5)
      five.cards[five.n++] = cards[i];
  }
  int perSuit[5] = {};
  for (int i = 0; i < 5; ++i) ++perSuit[five.cards[i] % 10];
  five.maxSuit = static_cast<int>(std::max_element(perSuit + 1, perSuit + 5) - perSuit);
  five.flushCount = perSuit[five.maxSuit];
  return found;
}

}  // namespace

template <typename Head>
void ExchangeSearch::furtherLine(int stage, int classCode, bool fourSuited, double handValue, int seen,
                                 double action, double alternative, const RankCounts& unseen, Head&& head) {
  if (!lines_) return;
  const int n = s_->openDealerCards;
  const double u = lines_->stream->next();
  if (!(stage == 2 ? sampleSecondStageLine(u, n, fourSuited, handValue)
                   : sampleThirdExchangeLine(u, n, fourSuited, handValue)))
    return;
  const int kb = lineKb(n, lines_->openRanksSeen + seen);
  const int unit = stage == 2 ? channel::kbClassFile(2, classCode, kb) : channel::kbExchangeFile(kb);
  KbLineTail tail = lines_->tail;
  tail.count = kb;
  tail.actionValue = action;
  tail.alternativeValue = alternative;
  lines_->lines->add(unit, kbClassLine(head(), tail));
  if (lines_->remainingRanks) lines_->lines->add(unit, remainingRanksLine(unseen));
}

// The draw of the second stage from the first exchange's final hand: the
// cards left after it and the dealer's pools of its evaluation.
FurtherDraw ExchangeSearch::secondDraw(const Candidate& c) const {
  FurtherDraw draw;
  draw.unseenRanks = &afterDraw_;
  draw.unseenSuits = &unseenSuits_;
  draw.poolA = ctx_.situation.dealerPool;
  draw.poolB = ctx_.situation.unseenPool;
  draw.b1 = s_->b1;
  draw.b2 = s_->b2;
  draw.firstKind = c.kind;
  draw.firstTookFlush = hand_.flushNewRank > 0;
  draw.firstNewRank = hand_.flushNewRank;
  draw.cost = terms_[SecondExchange].cost;
  return draw;
}

// The dealer query of a further stage: its ante rule, and the estimate of
// the dealer's suit lowered by one card per stage.
DealerQuery ExchangeSearch::stageQuery(int stage) const {
  DealerQuery q = query_;
  q.unseenCount = query_.unseenCount - (stage == SecondExchange ? 1 : 2) * kSuitPerCard;
  q.anteNotPaid = terms_[stage].anteNotPaid;
  return q;
}

// The second exchange of the final hand in hand_, whose first-level result
// is `play`. When it is taken, `play` gets its value and second moment and
// `shares` its final hands per unit of weight, and the candidate's
// second-exchange statistics get `weight`.
bool ExchangeSearch::secondExchange(Candidate& c, double weight, HandPlay& play, FurtherSums& shares) {
  const FinalHand& h = hand_;
  if (c.kind == SixthCard && o_.afterSixthCard == ExchangeTwoReturnOne) {
    // The card the six-card rules give up is set aside (it does not return
    // to the deck); the other five go on as after an exchange.
    CardHand five;
    if (!keptFive(h.cards + 1, h.giveUpCard, five)) return false;
    return fiveCardStage(c, five, fiveCardValue(five), h.giveUpCard, weight, play, shares);
  }
  // The six-card stages; a seventh card ends the hand: no third exchange
  // follows it.
  if (c.kind == SixthCard || (c.kind == Exchange1 && o_.sixthCardAfterExchange1))
    return sixCardStages(c, weight, play, shares);
  CardHand five;
  five.n = 5;
  std::copy(h.cards + 1, h.cards + 6, five.cards);
  five.flushCount = h.flushCount;
  five.maxSuit = h.maxSuit;
  return fiveCardStage(c, five, h.handValue, 0, weight, play, shares);
}

// The value of five cards in any order, a flush when all five are of the
// hand's most frequent suit.
double ExchangeSearch::fiveCardValue(const CardHand& five) const {
  const int* c = five.cards;
  return t_.hands.handValue(five.flushCount == 5 ? 1 : 0, c[0] / 10, c[1] / 10, c[2] / 10, c[3] / 10, c[4] / 10,
                            s_->b1);
}

// The draw of the third stage after a hand of the second: the cards left
// after its new card (of rank `newRank`, `tookFlush` when it took the flush
// suit) and the dealer's pools of its evaluation.
FurtherDraw ExchangeSearch::thirdDraw(const FurtherDraw& second, const RankCounts& unseenAfter,
                                      const DealerSituation& pools, bool tookFlush, int newRank) const {
  FurtherDraw d = second;
  d.unseenRanks = &unseenAfter;
  d.drawSuits = nullptr;
  d.poolA = pools.dealerPool;
  d.poolB = pools.unseenPool;
  d.firstKind = Exchange1;
  d.thirdAvailable = false;
  d.firstTookFlush = tookFlush;
  d.firstNewRank = newRank;
  d.cost = terms_[ThirdExchange].cost;
  return d;
}

// The third exchange of the five cards `next` (the hand a second stage made,
// or the five it keeps of six): the card the rules give up, then a new card
// of every rank drawn as `d3` says, at the third exchange's terms. It is
// taken only where it is worth strictly more than the second stage's hand
// `p` (`openRankNew`: its new card has an open rank): then its line is
// written, and `p`, and the second stage's sums at weight `w`, get its value
// and final hands.
bool ExchangeSearch::fiveCardThird(const SortedHand& next, const FurtherDraw& d3, int openRankNew,
                                   DealerOutcomeContext& third, DealerQuery& thirdQuery, HandPlay& p, double w,
                                   FurtherSums& secondSums, FurtherValue& sums) {
  GiveUpRules rules;
  rules.firstKind = Exchange1;
  rules.pruning = o_.exchangePruning != 0;
  rules.wrapAround = o_.wrapAroundStraight != 0;
  rules.cheap = terms_[ThirdExchange].cheap;
  const int position = giveUpCard(next, *d3.unseenRanks, rules, random_);
  if (position < 1 || position > 5) return false;
  FurtherSums thirdSums;
  const FurtherValue v3 =
      valueFurtherExchange(next, position, d3, [&](const FurtherHand& g, double w3, FurtherValue& s3) {
        thirdSums.add(playFurtherHand(ThirdExchange, g, d3.poolA, d3.poolB, third, thirdQuery), w3, s3);
      });
  if (!v3.valued || !(v3.ev > p.value)) return false;
  const int flush3 = next.flushCount - (next.suits[position] == next.maxSuit ? 1 : 0);
  furtherLine(3, 0, flush3 >= 4, p.handValue, openRankNew_ + openRankNew, v3.ev, p.value, *d3.unseenRanks, [&] {
    int cards[7] = {};
    for (int i = 1; i <= 5; ++i) cards[i] = 10 * next.ranks[i] + next.suits[i];
    return thirdExchangeHead(cards, 5, position);
  });
  secondSums.addLater(p, v3, thirdSums, w, sums);
  return true;
}

// A further exchange taken: its gain by the shape of the hand it was made
// from (slot 0 the whole), its value and its final hands for the hand's.
void ExchangeSearch::takeFurther(Candidate& c, double weight, int shapeSlot, const FurtherValue& v,
                                 const FurtherSums& sums, HandPlay& play, FurtherSums& shares) {
  const double gain = v.ev - play.value;
  c.sums.secondShare[0] += weight;
  c.sums.secondGain[0] += weight * gain;
  c.sums.secondShare[shapeSlot] += weight;
  c.sums.secondGain[shapeSlot] += weight * gain;
  play.value = v.ev;
  play.m2 = v.m2;
  shares = FurtherSums{};
  shares.add(sums, 1 / v.weightSum);
}

// The second exchange (and the third after it) of five cards.
// `handValue` is the five cards' value; `setAside` a card of six taken out
// before (0: none).
bool ExchangeSearch::fiveCardStage(Candidate& c, const CardHand& five, double handValue, int setAside, double weight,
                                   HandPlay& play, FurtherSums& shares) {
  const ExchangeSituation& s = *s_;
  const bool fiveNew = c.kind == Exchange5;
  SortedHand hand = sortedFive(five.cards, five.flushCount, five.maxSuit, categoryOf(handValue), fiveNew);

  // The third exchange follows the one-card exchange's second, and the
  // second of the five kept of the sixth card bought (two exchanged and one
  // returned): they go on alike.
  const bool thirdFollows = o_.exchangeAvailable[ThirdExchange] && (c.kind == Exchange1 || c.kind == SixthCard);
  GiveUpRules rules;
  rules.firstKind = c.kind;
  rules.pruning = o_.exchangePruning != 0;
  rules.wrapAround = o_.wrapAroundStraight != 0;
  rules.cheap = terms_[SecondExchange].cheap;
  const int position = giveUpCard(hand, afterDraw_, rules, random_);
  if (position < 1 || position > 5) return false;
  if (fiveNew && five.flushCount == 4) hand.suits[position] = five.maxSuit % 4 + 1;

  FurtherDraw draw = secondDraw(c);
  draw.drawSuits = (c.kind >= Exchange2 && c.kind <= Exchange4) ? &drawSuits_ : nullptr;
  draw.thirdAvailable = thirdFollows;

  DealerOutcomeContext second = ctx_, third = ctx_;
  DealerQuery secondQuery = stageQuery(SecondExchange), thirdQuery = stageQuery(ThirdExchange);
  FurtherSums secondSums;
  const FurtherValue v = valueFurtherExchange(
      hand, position, draw, [&](const FurtherHand& f, double w, FurtherValue& sums) {
        HandPlay p = playFurtherHand(SecondExchange, f, draw.poolA, draw.poolB, second, secondQuery);
        if (thirdFollows) {
          SortedHand next = f.hand;
          next.category = p.category;
          if (fiveCardThird(next, thirdDraw(draw, f.unseenAfter, second.situation, f.newFlushSuit > 0, f.newRank),
                            f.openRankNew, third, thirdQuery, p, w, secondSums, sums))
            return;
        }
        secondSums.add(p, w, sums);
      });
  if (!v.valued || !(v.ev > play.value)) return false;

  const int flushCount = five.flushCount - (hand.suits[position] == five.maxSuit ? 1 : 0);
  const SecondShape shape = secondShape(hand, flushCount, s.b1, o_.exchangeAvailable[SixthCard] != 0);
  furtherLine(2, shape.classCode, flushCount >= 4, handValue, openRankNew_, v.ev, play.value, afterDraw_, [&] {
    int cards[7] = {};
    for (int i = 1; i <= 5; ++i) cards[i] = 10 * hand.ranks[i] + hand.suits[i];
    return secondStageHead(cards, 5, position, setAside);
  });
  takeFurther(c, weight, shape.shape, v, secondSums, play, shares);
  return true;
}

// A hand of six or seven cards valued at `stage`: six by the six-card rules
// (which also name the card a further step gives up: its index in
// `giveUpIndex`, -1 for none), seven as the best five of them (their double
// pay with it).
ExchangeSearch::HandPlay ExchangeSearch::playCardHand(int stage, const CardHand& hand, const RankCounts& unseenAfter,
                                                      int openRankNew, int p0, int p1, DealerOutcomeContext& context,
                                                      DealerQuery& query, int* giveUpIndex) {
  const int b1 = s_->b1;
  double handValue = -5, doublePay = 0;
  if (hand.n == 6 && !giveUpIndex) {
    const SevenCardValue v = sixCardValue(hand);
    handValue = v.handValue;
    doublePay = v.doublePay;
  } else if (hand.n == 6) {
    int six[6];
    std::copy(hand.cards, hand.cards + 6, six);
    const SixCardHand h = valueSixCardHand(six, hand.flushCount, hand.maxSuit, unseenAfter, sixRules_);
    handValue = h.value;
    doublePay = h.doublePay;
    if (giveUpIndex) {
      *giveUpIndex = -1;
      for (int i = 0; i < 6 && h.giveUpCard != 0; ++i)
        if (hand.cards[i] == h.giveUpCard) *giveUpIndex = i;
      if ((h.giveUpCard == 0 && h.pairCount < 4) || h.value < 0) {
        FreeLine line;
        for (int i = 1; i <= 6; ++i) line << h.cards[i];
        line << b1 << h.giveUpCard << (h.value < 0 ? kCheckSixCardsValue : kCheckSixCardsGiveUpLater);
        diag_->add(line);
      }
    }
  } else {
    // Seven cards by descending card: the best five, a flush only of the
    // flush suit's cards.
    // The seventh card is added to six kept in descending order
    // (sixCardStages): it only has to find its place.
    int sorted[7];
    std::copy(hand.cards, hand.cards + 7, sorted);
    if (std::is_sorted(sorted, sorted + 6, std::greater<int>())) {
      int j = 6;
      for (const int last = sorted[6]; j > 0 && sorted[j - 1] < last; --j) std::swap(sorted[j], sorted[j - 1]);
    } else {
      sortSevenDescending(sorted);
    }
    // Five or more of the flush suit among seven leave at most two of any
    // other: the full recount only where the flush suit's count differs.
    if (hand.flushCount > 4 && SevenCardValues::suitCount(sorted, hand.maxSuit) != hand.flushCount) {
      int perSuit[5] = {};
      for (int card : sorted) ++perSuit[card % 10];
      const int recount = *std::max_element(perSuit + 1, perSuit + 5);
      if (hand.flushCount != recount) {
        FreeLine line;
        for (int card : sorted) line << card;
        line << hand.flushCount << recount << kCheckFlushCount;
        diag_->add(line);
      }
    }
    const SevenCardValues::Best best =
        sevenRows_ ? SevenCardValues::best(t_.hands, o_.doubleCombinations, sevenRows_, sorted, hand.flushCount,
                                           hand.maxSuit, b1)
                   : SevenCardValues::bestOfSubsets(t_.hands, o_.doubleCombinations, sorted, hand.flushCount,
                                                    hand.maxSuit, b1);
    handValue = best.handValue;
    doublePay = best.doublePay;
  }
  return playAtStage(stage, handValue, doublePay, unseenAfter, openRankNew, p0, p1, context, query);
}

ExchangeSearch::SevenCardValue ExchangeSearch::sixCardValue(const CardHand& hand) {
  // A card code (10 x rank + suit) fits a byte; the flush count and suit and
  // the open rank the bits above.
  std::uint64_t key = static_cast<std::uint64_t>(s_->b1) << 54 | static_cast<std::uint64_t>(hand.flushCount) << 51 |
                      static_cast<std::uint64_t>(hand.maxSuit) << 48;
  // The cards in descending order: the same six reached by any path share
  // the key.
  int sorted[6];
  sortedDescending(hand.cards, 6, sorted, 0);
  for (int i = 0; i < 6; ++i) key |= static_cast<std::uint64_t>(sorted[i]) << (8 * i);
  if (const SevenCardValue* kept = sixCardValues_.find(key)) return *kept;
  const SixCardHand h = valueSixCardHand(sorted, hand.flushCount, hand.maxSuit, s_->unseenRanks, sixRules_);
  const SevenCardValue v{h.value, static_cast<double>(h.doublePay)};
  sixCardValues_.insert(key, v);
  return v;
}

// The further stages of a six-card hand (the sixth card bought as the first
// kind: a card exchanged, then the third exchange of a card, or a seventh
// card added), and the purchase of a sixth card as the second stage after
// the one-card exchange, followed by the third stage (a card of the six
// exchanged, a seventh card, or two exchanged and one returned).
bool ExchangeSearch::sixCardStages(Candidate& c, double weight, HandPlay& play, FurtherSums& shares) {
  const ExchangeSituation& s = *s_;
  const FinalHand& h = hand_;
  const bool afterSixth = c.kind == SixthCard;
  CardHand hand;
  hand.n = afterSixth ? 6 : 5;
  for (int i = 0; i < hand.n; ++i) hand.cards[i] = h.cards[i + 1];
  hand.flushCount = h.flushCount;
  hand.maxSuit = h.maxSuit;
  // The second stage: after the sixth card by the rules' choice; after the
  // one-card exchange the purchase of a sixth card.
  // (Two exchanged and one returned after the sixth card goes on as five
  // cards: secondExchange sends it to fiveCardStage.)
  int replace = -1;
  if (afterSixth && o_.afterSixthCard == ExchangeOneAfterSixth) {
    for (int i = 0; i < 6 && h.giveUpCard != 0; ++i)
      if (hand.cards[i] == h.giveUpCard) replace = i;
    if (replace < 0) return false;
  }
  // The third stage follows the sixth card bought after the one-card
  // exchange: a card of the six exchanged, a seventh card, or the card the
  // six-card rules give up set aside and one of the other five exchanged.
  // After the sixth card bought as the first kind it follows a card of the
  // six exchanged, the same way; after a seventh card nothing follows (the
  // set-aside kind goes on in fiveCardStage).
  const bool thirdFollows = o_.exchangeAvailable[ThirdExchange] && (!afterSixth || replace >= 0);
  const bool thirdReplaces = o_.afterSixthCard == ExchangeOneAfterSixth;
  const bool thirdSetsAside = o_.afterSixthCard == ExchangeTwoReturnOne;

  const FurtherDraw draw = secondDraw(c);
  DealerOutcomeContext second = ctx_, third = ctx_;
  DealerQuery secondQuery = stageQuery(SecondExchange), thirdQuery = stageQuery(ThirdExchange);

  FurtherSums secondSums;
  const FurtherValue v = valueCardStage(
      hand, replace, thirdFollows, draw,
      [&](const CardHand& next, const RankCounts& unseenAfter, int d, double w, FurtherValue& sums) {
        // The card this stage drew: when it took the flush suit, its card of
        // that suit is gone for the third.
        const int drawn = next.cards[replace >= 0 ? replace : next.n - 1];
        const bool drawnSuited = drawn % 10 == next.maxSuit;
        int giveUp = -1;
        HandPlay p = playCardHand(SecondExchange, next, unseenAfter, d, draw.poolA, draw.poolB, second, secondQuery,
                                  thirdFollows && (thirdReplaces || thirdSetsAside) ? &giveUp : nullptr);
        if (thirdFollows && thirdSetsAside) {
          // The set-aside card stays out of the deck and the dealer's pools.
          CardHand five;
          if (giveUp >= 0 && keptFive(next.cards, next.cards[giveUp], five)) {
            const SortedHand kept =
                sortedFive(five.cards, five.flushCount, five.maxSuit, categoryOf(fiveCardValue(five)), false);
            if (fiveCardThird(kept, thirdDraw(draw, unseenAfter, second.situation, drawnSuited, drawn / 10), d, third,
                              thirdQuery, p, w, secondSums, sums))
              return;
          }
        } else if (thirdFollows && (!thirdReplaces || giveUp >= 0)) {
          const FurtherDraw d3 = thirdDraw(draw, unseenAfter, second.situation, drawnSuited, drawn / 10);
          // A seventh card joins the six in descending order (playCardHand
          // then only places it).
          CardHand six = next;
          if (!thirdReplaces) sortedDescending(next.cards, 6, six.cards, 0);
          FurtherSums thirdSums;
          const FurtherValue v3 = valueCardStage(
              six, thirdReplaces ? giveUp : -1, false, d3,
              [&](const CardHand& last, const RankCounts& unseen3, int d3New, double w3, FurtherValue& s3) {
                thirdSums.add(playCardHand(ThirdExchange, last, unseen3, d3New, d3.poolA, d3.poolB, third,
                                           thirdQuery, nullptr),
                              w3, s3);
              });
          if (v3.valued && v3.ev > p.value) {
            const int flush3 =
                next.flushCount - (thirdReplaces && next.cards[giveUp] % 10 == next.maxSuit ? 1 : 0);
            furtherLine(3, 0, flush3 >= 4, p.handValue, openRankNew_ + d, v3.ev, p.value, unseenAfter, [&] {
              int cards[7] = {};
              const int given = sortedDescending(next.cards, 6, cards + 1, thirdReplaces ? next.cards[giveUp] : 0);
              return thirdExchangeHead(cards, 6, given);
            });
            secondSums.addLater(p, v3, thirdSums, w, sums);
            return;
          }
        }
        secondSums.add(p, w, sums);
      });
  if (!v.valued || !(v.ev > play.value)) return false;

  // Its gain by the shape of the five cards it was made from, which also
  // name its file: of six cards, the five without the card the six-card
  // rules give up.
  int cards[7] = {};
  const int given = sortedDescending(hand.cards, hand.n, cards + 1, afterSixth ? h.giveUpCard : 0);
  CardHand five;
  five.maxSuit = h.maxSuit;
  for (int i = 1; i <= hand.n && five.n < 5; ++i)
    if (i != given) {
      five.cards[five.n++] = cards[i];
      five.flushCount += cards[i] % 10 == h.maxSuit ? 1 : 0;
    }
  const double classValue = afterSixth ? fiveCardValue(five) : h.handValue;
  const SecondShape shape =
      secondShape(sortedFive(five.cards, five.flushCount, five.maxSuit, categoryOf(classValue), false),
                  five.flushCount, s.b1, o_.exchangeAvailable[SixthCard] != 0);
  furtherLine(2, shape.classCode, five.flushCount >= 4, h.handValue, openRankNew_, v.ev, play.value, afterDraw_, [&] {
    return secondStageHead(cards, hand.n, replace >= 0 ? given : 0, 0);
  });
  takeFurther(c, weight, shape.shape, v, secondSums, play, shares);
  return true;
}

}  // namespace ps
