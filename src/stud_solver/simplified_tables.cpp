#include "stud_solver/simplified_tables.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "driver/field_reader.h"
#include "common/parallel.h"
#include "stud_eval/cards.h"
#include "stud_solver/box_tables.h"
#include "stud_eval/dealer_outcomes.h"

namespace ps {

namespace {

constexpr int kSlots = 165;  // 15 x category + rank
// The double-combination pays that have a slot of their own, by slot.
constexpr int kSlotPays[9] = {0, 1, 2, 4, 6, 8, 10, 14, 100};
// The ranks a coarse value of each category takes.
constexpr int kRankFrom[11] = {0, 0, 2, 3, 2, 4, 0, 2, 2, 5, 2};
constexpr int kRankTo[11] = {12, 13, 14, 14, 14, 13, 0, 14, 14, 13, 14};

bool kindOnOffer(const StudSettings& o, int kind) {
  return o.exchangeAvailable[kind] && (kind != SixthCard || o.playerCards == 5);
}

// Whether a stage follows a first kind of play: the kind itself; a second
// exchange where the kind offers one; a third after the second exchange
// of Exchange1 or SixthCard.
bool stageFollows(const StudSettings& o, int stage, int kind) {
  if (!kindOnOffer(o, kind)) return false;
  if (stage == 0) return true;
  if (!o.secondExchangeAvailable[kind]) return false;
  return stage == 1 || ((kind == Exchange1 || kind == SixthCard) && o.exchangeAvailable[ThirdExchange]);
}

// The kind of play whose qualifier, ante rule and pays a stage plays by.
int stageKind(int stage, int kind) { return stage == 0 ? kind : stage == 1 ? SecondExchange : ThirdExchange; }

}  // namespace

std::size_t SimplifiedTables::Layout::cells() const {
  const std::size_t secondRank = open == 2 ? unseen : 1;
  return static_cast<std::size_t>(columns) * openCases * unseen * secondRank * kSlots * pays;
}

SimplifiedTables::Layout SimplifiedTables::layoutFor(const StudSettings& o) {
  Layout l;
  for (auto& stage : l.column) std::fill(std::begin(stage), std::end(stage), -1);
  if (!o.simplifiedAlgorithm || o.openDealerCards > 2) return l;
  l.open = o.openDealerCards;
  for (int stage = 0; stage < kStages; ++stage)
    for (int kind = Exchange1; kind <= SixthCard; ++kind)
      if (stageFollows(o, stage, kind)) l.column[stage][kind] = l.columns++;
  if (l.open > 0) {
    // An open rank has at most its deck count less the open card unseen.
    l.unseen = std::max(1, *std::max_element(o.deckComposition.begin() + 2, o.deckComposition.end()));
    l.openCases = l.open == 1 ? 13 : 91;
  }
  l.pays = o.doubleCombinations ? 9 : 1;
  return l;
}

std::size_t SimplifiedTables::bytesNeeded(const StudSettings& settings) {
  return layoutFor(settings).cells() * sizeof(SimplifiedCell);
}

int SimplifiedTables::openCase(int open, int b1, int b2) {
  if (open == 0) return 0;
  if (open == 1) return b1 - 2;
  return (b1 - 2) * (b1 - 1) / 2 + (b2 - 2);
}

std::size_t SimplifiedTables::index(int stage, int kind, int b1, int b2, int u1, int u2, int slot, int pay) const {
  const Layout& l = layout_;
  const int last = l.unseen - 1;
  const std::size_t secondRank = l.open == 2 ? l.unseen : 1;
  std::size_t i = static_cast<std::size_t>(l.column[stage][kind]) * l.openCases + openCase(l.open, b1, b2);
  i = i * l.unseen + (l.open >= 1 ? std::clamp(u1, 0, last) : 0);
  i = i * secondRank + (l.open == 2 ? std::clamp(u2, 0, last) : 0);
  return (i * kSlots + slot) * l.pays + pay;
}

int SimplifiedTables::slotOf(double handValue) {
  const int value = static_cast<int>(handValue);
  const int category = value / 100, rank = value % 100;
  return category >= 0 && category <= 10 && rank >= 0 && rank <= 14 ? 15 * category + rank : 0;
}

int SimplifiedTables::payIndex(double doublePay) {
  const int pay = static_cast<int>(doublePay);
  for (int slot = 1; slot < 9; ++slot)
    if (kSlotPays[slot] == pay) return slot;
  return 0;
}

void SimplifiedTables::release() {
  cells_ = {};
  layout_ = Layout{};
}

void SimplifiedTables::build(const StudBoxTables& t, int threads) {
  const StudSettings& o = t.setup.options;
  layout_ = layoutFor(o);
  const Layout& l = layout_;
  SimplifiedCell unfilled;
  unfilled.ev = std::numeric_limits<double>::quiet_NaN();
  cells_.assign(l.cells(), unfilled);
  if (l.columns == 0) return;

  // A unit: one column, one case of open ranks and the unseen cards of B1.
  struct Unit {
    int stage, kind, b1, b2;
  };
  std::vector<Unit> columns;
  for (int stage = 0; stage < kStages; ++stage)
    for (int kind = Exchange1; kind <= SixthCard; ++kind)
      if (l.column[stage][kind] >= 0) {
        for (int b1 = l.open ? 2 : 0; b1 <= (l.open ? 14 : 0); ++b1)
          for (int b2 = l.open == 2 ? 2 : 0; b2 <= (l.open == 2 ? b1 : 0); ++b2) {
            // A fixed dealer card is one of the open cards.
            const int fixed = o.dealerFixedCard;
            if (l.open && fixed && b1 != fixed && b2 != fixed) continue;
            columns.push_back({stage, kind, b1, b2});
          }
      }
  const std::size_t units = columns.size() * l.unseen;
  runChunks(units, threads, [&](std::size_t unit) {
    const Unit& u = columns[unit / l.unseen];
    fillUnit(t, u.stage, u.kind, u.b1, u.b2, static_cast<int>(unit % l.unseen));
  });
}

void SimplifiedTables::fillUnit(const StudBoxTables& t, int stage, int kind, int b1, int b2, int u1) {
  const StudBoxSetup& su = t.setup;
  const StudSettings& o = su.options;
  const Layout& l = layout_;
  const int* comp = o.deckComposition.data();
  const bool paired = l.open == 2 && b1 == b2;
  // The unseen cards of an open rank: at most its cards less those open.
  if (l.open >= 1 && u1 > comp[b1] - (paired ? 2 : 1)) return;

  DealerOutcomeContext ctx;
  ctx.rules = &t.dealerRules;
  DealerSituation& at = ctx.situation;
  at.dealerOpenRanks = {b1, b2, 0, 0, 0};
  at.dealerOpenSuit = l.open ? 1 : 0;
  at.aceKingPartnerRank = b1 == 13 ? 14 : 13;
  at.openRanksPaired = paired ? 1 : 0;

  const int k = stageKind(stage, kind);
  const int m = (kind == SixthCard ? 1 : kind - NoExchange) + stage;  // new cards up to this stage
  const int boxCards = o.playerCards * su.boxes + o.additionalCards;
  CategoryPays noGamePays{}, pays{};
  FoldLosses foldAfter{};
  for (int c = 0; c < kPayColumns; ++c) noGamePays[c] = o.noGamePayTable[c];
  for (int r = 0; r < 16; ++r) foldAfter[r] = o.foldLossAfterExchange[r];
  RankCounts counts{};
  CardCounts cards{};
  for (int r = 2; r <= 14; ++r)
    for (int s = 1; s <= 4; ++s) cards[cardCountIndex(r, s)] = su.deckCount;
  // The open cards are taken from the first suit.
  if (l.open >= 1) --cards[cardCountIndex(b1, 1)];
  if (l.open == 2) --cards[cardCountIndex(b2, 1)];

  DealerQuery q;
  q.remainingRankCounts = &counts;
  q.remainingCardCounts = &cards;
  q.unseenCount = 12.0;
  q.anteNotPaid = o.anteNotPaid[k];
  q.winPays = &pays;
  q.noGamePays = &noGamePays;
  q.royalNoGamePay = o.royalNoGamePay;
  q.foldLosses = &foldAfter;
  QualifierCounts qualifierCounts;

  const int u2Last = l.open == 2 ? (paired ? u1 : comp[b2] - 1) : 0;
  for (int u2 = l.open == 2 && paired ? u1 : 0; u2 <= u2Last; ++u2) {
    for (int r = 2; r <= 14; ++r) counts[r] = comp[r];
    if (l.open >= 1) counts[b1] = u1;
    if (l.open == 2) counts[b2] = u2;
    // The pools: the other ranks' cards as the deck holds them, those left
    // for the dealer once the boxes and the new cards are out, and the open
    // ranks' unseen cards.
    const int e = paired ? 1 : 0;
    switch (l.open) {
      case 0:
        at.unseenPool = at.dealerPool = su.deckSize;
        at.openRankPool = 0;
        break;
      case 1:
        at.unseenPool = su.deckSize - comp[b1];
        at.dealerPool = su.deckSize - boxCards - u1 - 1 - m;
        at.openRankPool = u1;
        break;
      default:
        at.unseenPool = su.deckSize - (1 - e) * comp[b1] - comp[b2];
        at.dealerPool = su.deckSize - boxCards - u1 - (1 - e) * u2 - 2 - m;
        at.openRankPool = counts[b1] + (1 - e) * counts[b2];
        break;
    }
    for (int category = 0; category <= 10; ++category)
      for (int rank = kRankFrom[category]; rank <= kRankTo[category]; ++rank) {
        // Under "всегда ничья" every ace-king is worth 100.
        if (category == AceKing && o.aceKingTieSwitch == 0 && rank != 0) continue;
        const double value = withDeucesRule(100.0 * category + rank, o.deucesBeatAnyPair);
        // The dealer's hands are counted once per qualifier for every pay
        // and Bet of this value.
        qualifierCounts.clear();
        for (int pay = 0; pay < l.pays; ++pay) {
          q.playerHandValue = value;
          q.doubleCombinationPay = kSlotPays[pay];
          SimplifiedCell best;
          best.ev = -999;
          for (int bet = o.minBet; bet <= o.maxBet; ++bet) {
            const int qualifier = o.minGameCode[k] != 0 ? o.minGameCode[k] : o.minGameByBetCode[std::max(1, bet)];
            for (int c = 0; c < kPayColumns; ++c) pays[c] = bet * o.betPayTable[k - 1][c] + 1;
            q.dealerQualifier = qualifier;
            q.betSize = bet;
            q.royalWinPay = bet * o.royalBetPay[k - 1] + 1;
            const DealerResult res = t.dealer.price(ctx, q, qualifierCounts.at(t.dealer, ctx, q));
            if (res.playExpectedValue > best.ev) {
              best.ev = res.playExpectedValue;
              best.m2 = res.playSecondMoment;
              best.wins = static_cast<float>(res.outcomes.winShare());
              best.losses = static_cast<float>(res.outcomes.lossShare());
              best.dealerNoGame = static_cast<float>(res.outcomes.dealerNoGame);
              best.bet = bet;
            }
          }
          cells_[index(stage, kind, b1, b2, u1, u2, 15 * category + rank, pay)] = best;
        }
      }
  }
}

std::size_t simplifiedTablesMemoryLimit() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) / 2;
}

std::string simplifiedTablesRefusal(const StudSettings& settings, std::size_t memoryLimit) {
  const std::size_t bytes = SimplifiedTables::bytesNeeded(settings);
  if (bytes <= memoryLimit) return {};
  char text[512];
  std::snprintf(text, sizeof text,
                "его таблицам нужно %zu байт (%.0f МБ), а отведено не больше %.0f МБ (половина памяти "
                "компьютера); снимите флажок или уменьшите число колод или открытых карт дилера",
                bytes, bytes / 1048576.0, memoryLimit / 1048576.0);
  return fieldMessage("упрощенный алгоритм", text);
}

}  // namespace ps
