/*
 * Values the card switch between two boxes. Each pass's per-class means are kept or turned into
 * whole-table differences (passEnded), prepare adds those differences onto every cell of a phase's
 * hand table, and simulate deals pairs of boxes in ordered chunks, looks up every allowed swap and
 * keeps the best. Each phase's one-box pass must end before its whole-table pass, since the
 * difference reads the one-box means last stored, and startBoxCount clears both tables and means
 * for a new number of boxes.
 */
#include "stud_solver/card_switch.h"

#include <algorithm>

#include "driver/channel_numbers.h"
#include "driver/computation.h"
#include "common/multiset_index.h"
#include "common/random.h"
#include "common/record.h"
#include "stud_eval/cards.h"
#include "stud_eval/six_card_dealer_table.h"  // forEachRankMultiset
#include "stud_solver/box_tables.h"
#include "stud_solver/enumeration.h"
#include "stud_solver/stud_labels.h"

namespace ps {

void shiftPaysAfterSwitch(StudSettings& o) {
  // With anteNotPaid[NoExchange] 1, anteAfterSwitch 0 and minBet 2, every Bet pay and every royal
  // pay rises by 0.5.
  const double shift = double(o.anteNotPaid[NoExchange] - o.anteAfterSwitch) / o.minBet;
  for (auto& stage : o.betPayTable)
    for (double& pay : stage) pay += shift;
  for (double& pay : o.royalBetPay) pay += shift;
}

SwitchClass switchClassOf(const int* P, int playerCards, double handValue, bool fourSuited, int b1,
                          bool sixthCardOnOffer) {
  // Hand values carry their category in the hundreds: 212 is category 2, so a value's integer part
  // over 100 picks the branch.
  const int category = static_cast<int>(handValue / 100);
  if (category < Pair) {
    if (fourSuited) return {0, 1};
    switch (noPairStraightShape(P, playerCards, sixthCardOnOffer)) {
      case TwoWayStraightNoPair: return {0, 2};
      case OneWayStraightNoPair: return {0, 3};
      default: return {0, 4};
    }
  }
  if (category == Pair)
    return {handValue < 200 + b1 ? 1 : 2, std::clamp(static_cast<int>(handValue) - 201, 1, 13)};
  if (category == TwoPairs) return {3, 1};
  if (category == Trips) return {4, 1};
  return {5, 1};
}

int suitCaseOfCards(const int* cards, int p, int deckCount) {
  int perSuit[5] = {}, P[6] = {};
  for (int i = 0; i < p; ++i) {
    // Card codes are 10 * rank + suit, suits 1..4, so the last digit counts suits and the tens
    // give ranks.
    ++perSuit[cards[i] % 10];
    P[i + 1] = cards[i] / 10;
  }
  // On equal counts the lowest suit wins; with fewer than four of any suit the hand has no suit
  // case.
  const int suit = static_cast<int>(std::max_element(perSuit + 1, perSuit + 5) - perSuit);
  const int suited = perSuit[suit];
  if (suited < 4) return 0;
  const RankGroups g = rankGroups(P, p);
  const int patterns = suitPatternCount(deckCount, p, g.pairedCardCount, g.pairCount);
  // A rank pattern dealt in one suit pattern only keeps case 0, matching suitCaseOfPattern.
  if (patterns == 1) return 0;
  if (p == 4) return 1;
  // Five of a suit is recorded as a flush only when the rank pattern has at least three suit
  // patterns.
  if (suited == 5) return patterns >= 3 ? 1 : 0;
  // Four of a suit: the case whose odd card has the rank of the card off it
  // (cards of one rank stand for each other).
  int oddRank = 0;
  for (int i = 0; i < 5; ++i)
    if (cards[i] % 10 != suit) oddRank = cards[i] / 10;
  // Matches the off-suit card's rank against the first rank of each paired-card position; if none
  // matches, case 2 (odd-card case 1) is taken.
  for (int x = 1, cases = oddCardCaseCount(deckCount, 5, g.pairedCardCount, 2); x <= cases; ++x)
    if (g.pairedFirst[offSuitPosition(g.pairedCardCount, x)] == oddRank) return x + 1;
  return 2;
}

void SwitchHandTable::reset() { cells_.assign(kCells, Cell{}); }

std::size_t SwitchHandTable::index(int suitCase, const int* P, int b1) {
  // The multiset's dense index over the ranks as digits 0..12, lowest
  // first; four cards count as five with a 2 beside them.
  const int digits[5] = {P[5] < 2 ? 0 : P[5] - 2, P[4] - 2, P[3] - 2, P[2] - 2, P[1] - 2};
  const std::size_t multiset = multisetIndex(digits, 5);
  // Layout is open rank, then multiset, then suit case: b1 14, multiset 0 and case 3 give (14 *
  // 6188) * 7 + 3.
  return (static_cast<std::size_t>(b1) * kMultisets + multiset) * kSuitCases + suitCase;
}

void CardSwitch::startBoxCount() {
  for (SwitchHandTable& h : hands_) h.reset();
  for (int phase = 0; phase < 2; ++phase) {
    oneBox_[phase] = SwitchClassTable{};
    difference_[phase] = SwitchClassTable{};
  }
}

void CardSwitch::passEnded(int phase, bool oneBoxPass, const StudPassSums& sums) {
  SwitchClassTable means{};
  for (int c = 0; c < kSwitchClasses; ++c)
    for (int i = 0; i < kSwitchIndexes; ++i) {
      const double w = sums.switchClassWeight[c][i];
      // A class with no weight in the pass gets mean 0 rather than a division by zero.
      means[c][i] = w > 0 ? sums.switchClassValue[c][i] / w : 0.0;
    }
  if (oneBoxPass) {
    oneBox_[phase] = means;
    return;
  }
  // Only whole-table passes reach here; they keep the difference from the one-box means, not their
  // own means.
  for (int c = 0; c < kSwitchClasses; ++c)
    for (int i = 0; i < kSwitchIndexes; ++i) difference_[phase][c][i] = means[c][i] - oneBox_[phase][c][i];
}

// Each cell of the phase's table gains the class difference of its hand
// and the hand's category.
void CardSwitch::prepare(const StudBoxTables& t, int phase) {
  const StudSettings& o = t.setup.options;
  const int p = o.playerCards;
  const bool five = p == 5, sixth = o.exchangeAvailable[SixthCard] != 0;
  // With one open dealer card every open rank 2..14 is filled; otherwise only b1 0.
  const int firstOpen = o.openDealerCards == 1 ? 2 : 0, lastOpen = o.openDealerCards == 1 ? 14 : 0;
  SwitchHandTable& table = hands_[phase];
  forEachRankMultiset(p, [&](const int* ascending) {
    // P[5] stays -10 for four cards, the marker index and switchClassOf expect.
    int P[6] = {0, 0, 0, 0, 0, -10};
    for (int i = 1; i <= p; ++i) P[i] = ascending[p - i];
    // Five cards take suit cases 0..6 (case 1 the flush, 2..6 four of a suit); four cards take 0
    // or 1.
    for (int suitCase = 0; suitCase <= (five ? 6 : 1); ++suitCase) {
      const bool flush = five && suitCase == 1;
      const bool fourSuited = five ? suitCase >= 2 : suitCase == 1;
      for (int b1 = firstOpen; b1 <= lastOpen; ++b1) {
        const double value = five ? t.hands.handValue(flush ? 1 : 0, P[1], P[2], P[3], P[4], P[5], b1)
                                  : t.hands.fourCardValue(P[1], P[2], P[3], P[4], b1);
        const SwitchClass k = switchClassOf(P, p, value, fourSuited, b1, sixth);
        SwitchHandTable::Cell& cell = table[SwitchHandTable::index(suitCase, P, b1)];
        // Adds onto the value the one-box pass recorded, so each phase must be prepared only once
        // per number of boxes.
        cell.value += difference_[phase][k.cls][k.index];
        cell.category = std::clamp(static_cast<int>(value / 100), 0, 10);
      }
    }
  });
}

namespace {

constexpr std::uint64_t kDealsPerChunk = 100000;
// Only deals with a global index below this are logged, so the log does not depend on how chunks
// fall to threads.
constexpr std::uint64_t kLoggedDeals = 15000;  // the first fifteen batches of a thousand

// The sums of one chunk of deals.
struct DealSums {
  double value = 0, m2 = 0;
  std::uint64_t deals = 0, switches = 0;
  std::array<std::uint64_t, 11> shown{};
  ChunkLines lines;
  void reset() {
    value = m2 = 0;
    deals = switches = 0;
    shown.fill(0);
    lines.clear();
  }
};

// The table cell of a box's hand: its cards sorted, its suit case.
std::size_t handCell(const int* cards, int p, int b1, int deckCount) {
  // Five-element buffers hold at most five player cards.
  int sorted[5];
  for (int i = 0; i < p; ++i) {  // highest first, by insertion
    int j = i;
    for (; j > 0 && sorted[j - 1] < cards[i]; --j) sorted[j] = sorted[j - 1];
    sorted[j] = cards[i];
  }
  int P[6] = {0, 0, 0, 0, 0, -10};
  for (int i = 0; i < p; ++i) P[i + 1] = sorted[i] / 10;
  return SwitchHandTable::index(suitCaseOfCards(sorted, p, deckCount), P, b1);
}

}  // namespace

SwitchOutcome CardSwitch::simulate(const StudBoxTables& t, const SwitchSimulationOptions& so) {
  prepare(t, 0);
  prepare(t, 1);
  const StudSettings& o = t.setup.options;
  const int p = o.playerCards, dc = t.setup.deckCount;
  // Mode 2 tries every card of box 1 against every card of box 2, p * p swaps; other modes try
  // only the top cards.
  const int candidates = o.switchMode == 2 ? p : 1;  // per box: any card, or the top card
  const bool openCard = o.openDealerCards == 1;
  const double cost = o.switchCost, costShare = cost / 2;
  // The deck as the settings compose it, the cards of a rank in turn of suits.
  std::vector<int> deck;
  for (int r = 2; r <= 14; ++r)
    for (int j = 0; j < o.deckComposition[r]; ++j) deck.push_back(10 * r + j % 4 + 1);
  const std::uint64_t totalDeals = so.deals;
  const SwitchHandTable &asDealt = hands_[0], &switched = hands_[1];

  ChunkJob job;
  job.chunkCount = static_cast<std::size_t>((totalDeals + kDealsPerChunk - 1) / kDealsPerChunk);
  job.threads = so.threads;
  job.progress = so.progress;
  SwitchOutcome out;
  double sum = 0, sumM2 = 0;
  std::uint64_t switches = 0;
  std::array<std::uint64_t, 11> shown{};
  runOrderedChunks<DealSums>(
      job,
      [&](std::size_t chunk, DealSums& s) {
        Random rnd = Random::forChunk(so.seed, so.streamBase + chunk);
        // Each deal's partial shuffle only swaps within the copy, so it stays a permutation and
        // needs no reset between deals.
        std::vector<int> cards = deck;  // stays a permutation of the deck
        const int left = static_cast<int>(cards.size());
        const std::uint64_t first = chunk * kDealsPerChunk, last = std::min(totalDeals, first + kDealsPerChunk);
        for (std::uint64_t deal = first; deal < last; ++deal) {
          int taken = 0;
          auto draw = [&] {
            // Draws uniformly from the cards not yet taken and moves it to the front, a partial
            // Fisher-Yates shuffle.
            std::swap(cards[taken], cards[taken + rnd.below(left - taken)]);
            return cards[taken++];
          };
          // Without an open card the dealer code is 0, so b1 is 0, the table's no-open-rank slot.
          const int dealer = openCard ? draw() : 0;
          const int b1 = dealer / 10;
          int box1[5], box2[5];
          for (int i = 0; i < p; ++i) box1[i] = draw();
          for (int i = 0; i < p; ++i) box2[i] = draw();

          // Every hand's cell first, so that the look-ups overlap.
          std::size_t cell[2 + 2 * 25];
          cell[0] = handCell(box1, p, b1, dc);
          cell[1] = handCell(box2, p, b1, dc);
          asDealt.prefetch(cell[0]);
          asDealt.prefetch(cell[1]);
          int n = 2;
          for (int i = 0; i < candidates; ++i)
            for (int j = 0; j < candidates; ++j, n += 2) {
              int h1[5], h2[5];
              std::copy(box1, box1 + p, h1);
              std::copy(box2, box2 + p, h2);
              h1[i] = box2[j];
              h2[j] = box1[i];
              cell[n] = handCell(h1, p, b1, dc);
              cell[n + 1] = handCell(h2, p, b1, dc);
              switched.prefetch(cell[n]);
              switched.prefetch(cell[n + 1]);
            }
          const SwitchHandTable::Cell &one = asDealt[cell[0]], &two = asDealt[cell[1]];
          const double noSwitch = one.value + two.value;
          // m2 and the category describe one box each, box 1's moment and box 2's hand.
          double value = noSwitch, m2 = one.m2;
          int category = two.category, chosenI = -1, chosenJ = -1;
          n = 2;
          for (int i = 0; i < candidates; ++i)
            for (int j = 0; j < candidates; ++j, n += 2) {
              const SwitchHandTable::Cell &a = switched[cell[n]], &b = switched[cell[n + 1]];
              const double candidate = a.value + b.value - cost;
              // A swap must beat the no-switch value strictly after its cost, so ties keep the
              // dealt hands.
              if (candidate > value) {
                value = candidate;
                // Box 1 pays its share of the cost: E[(X - c)^2] = M2 - 2 c E[X] + c^2.
                m2 = a.m2 - 2 * costShare * a.value + costShare * costShare;
                category = b.category;
                chosenI = i;
                chosenJ = j;
              }
            }
          s.value += value;
          s.m2 += m2;
          ++s.shown[category];
          ++s.deals;
          if (chosenI < 0) continue;
          ++s.switches;
          if (!so.logSwitches || deal >= kLoggedDeals) continue;
          Record line;
          for (int i = 0; i < p; ++i)
            if (i != chosenI) line.A(so.labels->cardName(box1[i]), 3);
          line.A(" (", 2).A(so.labels->cardName(box1[chosenI]), 2).A(") ", 2);
          for (int j = 0; j < p; ++j)
            if (j != chosenJ) line.A(so.labels->cardName(box2[j]), 3);
          line.A(" (", 2).A(so.labels->cardName(box2[chosenJ]), 2).A(") ", 2);
          line.A("|", 2).A(so.labels->cardName(dealer), 3).F(value, 8, 3).F(noSwitch, 8, 3);
          s.lines.add(line.str());
        }
      },
      [&](std::size_t, DealSums& s) {
        sum += s.value;
        sumM2 += s.m2;
        switches += s.switches;
        out.deals += s.deals;
        for (int c = 0; c < 11; ++c) shown[c] += s.shown[c];
        // Lines go out as chunks merge in chunk order, so the same seed writes the same file on
        // any number of threads.
        s.lines.forEach([&](std::string_view line) { channels().writeLine(channel::kSwitchLog, line); });
        out.switchLines += s.lines.size();
      });

  if (out.deals == 0) return out;
  const double deals = static_cast<double>(out.deals);
  // Each deal's value is the pair's: the mean per box is half of it.
  out.expectedValue = 0.5 * sum / deals;
  out.standardDeviation = deviationForBoxes(out.expectedValue, sumM2 / deals, so.boxes);
  out.switchProbability = switches / deals;
  for (int c = 0; c < 11; ++c) out.finalHandRow[c] = shown[c] / deals;
  return out;
}

void openSwitchLog() { channels().open(channel::kSwitchLog, "switch.txt"); }

void closeSwitchLog() {
  if (channels().isOpen(channel::kSwitchLog)) channels().close(channel::kSwitchLog);
}

}  // namespace ps
