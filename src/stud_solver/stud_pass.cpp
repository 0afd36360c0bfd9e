#include "stud_solver/stud_pass.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "common/parallel.h"
#include "common/record.h"
#include "platform/channels.h"
#include "platform/runtime.h"
#include "platform/shell.h"

namespace ps {

StudEvaluatorMissing::StudEvaluatorMissing(DealerPart p)
    : std::runtime_error(std::string("dealer outcomes: ") + dealerPartName(p)), part(p) {}

HandTableSettings handTableSettingsFor(const StudBoxSetup& s) {
  const StudSettings& o = s.options;
  HandTableSettings h;
  h.kickerWeight = s.kickerWeight;
  h.aceKingRule = static_cast<AceKingRule>(o.aceKingRuleItem);
  h.wrapAroundStraight = o.wrapAroundStraight;
  h.standingQualifier = s.standingQualifier;
  h.playerCards = o.playerCards;
  h.doubleCombinations = o.doubleCombinations;
  h.doubleCombinationPays = o.side.doubleCombinationPays;
  h.dealerCards = o.dealerCards;
  h.openDealerCards = o.openDealerCards;
  h.fourCardTable = o.playerCards == 4 || o.openDealerCards == 4 ||
                    (o.writeFiles && o.informationExchange == 1 && s.boxes > 1);
  return h;
}

void StudBoxTables::build(const StudSettings& settings, int boxCount, int threads) {
  setup.build(settings, boxCount);
  // Rows for every pool a situation can count from: a deck with more cards
  // than its rounded number of decks holds (65 cards still count as one
  // deck) needs rows up to its own size, else its pools read C(N, j) = 0.
  binomial.fill(std::max(52 * setup.deckCount, setup.deckSize));
  setup.straightFlushShare = ps::straightFlushShare(setup.deckCount, binomial);
  setup.flushShare = ps::flushShare(setup.deckCount, binomial);
  setupTables.fill();
  const HandTableSettings hs = handTableSettingsFor(setup);
  handBytes_ = HandValueTables::bytesNeeded(hs);
  hands.build(hs, threads);

  dealerRules = dealerRulesFor(setup);
  dealerRules.binomial = &binomial;
  dealerRules.setup = &setupTables;
  dealerRules.handTables = &hands;
}

DealerRules dealerRulesFor(const StudBoxSetup& setup) {
  const StudSettings& o = setup.options;
  const int d = setup.deckCount;
  DealerRules r;
  r.deckCount = d;
  r.deckSize = setup.deckSize;
  r.deckComposition = o.deckComposition;
  r.playerCards = o.playerCards;
  r.openDealerCards = o.openDealerCards;
  r.dealerCards = o.dealerCards;
  r.dealerDraws = o.dealerDraws;
  r.dealerDiscards = o.dealerDiscards;
  r.deucesBeatAnyPair = o.deucesBeatAnyPair;
  r.wrapAroundStraight = o.wrapAroundStraight;
  r.aceKingVersusAceKing = o.aceKingTieSwitch;
  r.aceKingPaysEven = o.aceKingPaysEven;
  r.maxPayout = o.maxPayout;
  r.kickerWeight = setup.kickerWeight;
  r.pairFlushShare = pairFlushShare(d);
  r.twoPairsFlushShare = twoPairsFlushShare(d);
  r.tripsFlushShare = tripsFlushShare(d);
  r.insurance = o.insurance;
  r.insuranceFrom = o.insuranceFrom;
  r.insurancePayout = o.insurancePayout;
  r.insuranceExtraAnte = o.insuranceExtraAnte;
  r.insuranceWithoutAnte = o.insuranceWithoutAnte;
  r.insuranceCost = o.insuranceCost;
  r.safeInsurance = o.safeInsurance;
  r.insuranceOrBuy = o.insuranceOrBuy;
  r.buyGame = o.buyGame;
  r.buyGameCost = o.buyGameCost;
  r.buyWithoutAnte = o.buyWithoutAnte;
  r.buyBlind = o.buyBlind;
  r.bonusSecondBuy = o.bonusSecondBuy;
  r.paidSecondBuy = o.paidSecondBuy;
  r.secondBuyCost = o.secondBuyCost;
  r.deckPairFactor = setup.purchaseScale;
  r.minBetValue = o.minBet;
  for (int rank = 0; rank <= 14; ++rank) {
    r.probabilityPreset[rank] = setup.probabilityPreset[rank];
    const auto& t = setup.gamePurchaseTable;
    r.purchaseShares[rank] = {t[1][rank], t[2][rank], t[3][rank], t[4][rank], t[5][rank]};
  }
  r.informationExchange = o.informationExchange;
  r.simplifiedAlgorithm = o.simplifiedAlgorithm;
  r.viewFourDealerCards = o.viewFourDealerCards;
  r.viewFourDealerCardsCost = o.viewFourDealerCardsCost;
  return r;
}

std::string timeEstimateLine(double minutes) {
  return Record().F(minutes, 9, 2).A("minute (time to waite)", 23).str();
}

namespace {

// The open ranks of one situation: as enumerated, and sorted non-increasing.
struct OpenCombo {
  int ranks[6] = {0, 0, 0, 0, 0, 0};   // 1..5, 0 = not open
  int sorted[6] = {0, 0, 0, 0, 0, 0};  // 1..5
};

std::vector<OpenCombo> openCombos(const StudSettings& o) {
  std::vector<OpenCombo> list;
  // A combination holds at most five open ranks.
  const int n = std::clamp(o.openDealerCards, 0, 5);
  if (n == 0) {
    list.push_back(OpenCombo{});
    return list;
  }
  OpenCombo c;
  auto emit = [&] {
    OpenCombo k = c;
    for (int i = 1; i <= 5; ++i) k.sorted[i] = k.ranks[i];
    if (n == 2 && k.ranks[2] > k.ranks[1]) {
      std::swap(k.ranks[1], k.ranks[2]);  // the higher rank first
      std::swap(k.sorted[1], k.sorted[2]);
    }
    for (int i = 2; i <= n; ++i)  // non-increasing
      for (int j = i; j > 1 && k.sorted[j] > k.sorted[j - 1]; --j) std::swap(k.sorted[j], k.sorted[j - 1]);
    list.push_back(k);
  };
  // Each further open rank runs from 2 up to the previous one; with a fixed
  // dealer card the first is that card and the second runs over every rank.
  auto level = [&](auto&& self, int i, int upper) -> void {
    if (i > n || i > 5) { emit(); return; }
    for (int r = 2; r <= upper; ++r) {
      c.ranks[i] = r;
      self(self, i + 1, (i == 1 && o.dealerFixedCard) ? 14 : r);
    }
    c.ranks[i] = 0;
  };
  if (o.dealerFixedCard) {
    c.ranks[1] = o.dealerFixedCard;
    level(level, 2, 14);
  } else {
    level(level, 1, 14);
  }
  return list;
}

// The factor of the time estimate and the open ranks it is made at.
struct EstimatePoint {
  int ranks[5];
  double factor;
};
const EstimatePoint kEstimatePoints[6] = {
    {{0, 0, 0, 0, 0}, 6}, {{3, 0, 0, 0, 0}, 13}, {{4, 2, 0, 0, 0}, 42},
    {{5, 2, 2, 0, 0}, 51}, {{6, 2, 2, 2, 0}, 56}, {{7, 2, 2, 2, 2}, 48},
};

// The sums and diagnostic lines of one chunk, on cache lines of its own:
// the neighbouring chunk is written by another thread at the same time.
struct alignas(64) ChunkResult {
  StudPassSums sums;
  std::vector<std::string> diagnostics;
};

constexpr int kMaxDiagnosticsPerUnit = 20;

// Every rank pattern of shape s (0 all different .. 6 five of a kind) whose
// first rank is r1, as the player's ranks r[1..playerCards] (each pattern
// once; with a fixed player card only shape 0 enumerates, the fixed card last).
template <typename Emit>
void forEachRankPattern(const StudSettings& o, int s, int r1, Emit&& emit) {
  const int p = o.playerCards;
  int r[6] = {0, r1, 0, 0, 0, 0};
  const bool five = p == 5;
  if (o.playerFixedCard) {
    if (s != 0) return;
    // The other ranks form a non-decreasing multiset; the last card is the fixed one.
    for (r[2] = r1; r[2] <= 14; ++r[2])
      for (r[3] = r[2]; r[3] <= 14; ++r[3]) {
        if (five) {
          for (r[4] = r[3]; r[4] <= 14; ++r[4]) {
            r[5] = o.playerFixedCard;
            emit(r);
          }
        } else {
          r[4] = o.playerFixedCard;
          emit(r);
        }
      }
    return;
  }
  switch (s) {
    case 0:
      if (r1 > 15 - p) return;
      for (r[2] = r1 + 1; r[2] <= 14; ++r[2])
        for (r[3] = r[2] + 1; r[3] <= 14; ++r[3])
          for (r[4] = r[3] + 1; r[4] <= 14; ++r[4]) {
            if (!five) { emit(r); continue; }
            for (r[5] = r[4] + 1; r[5] <= 14; ++r[5]) emit(r);
          }
      return;
    case 1:
      r[2] = r1;
      for (r[3] = 2; r[3] <= 17 - p; ++r[3]) {
        if (r[3] == r1) continue;
        for (r[4] = r[3] + 1; r[4] <= 14; ++r[4]) {
          if (r[4] == r1) continue;
          if (!five) { emit(r); continue; }
          for (r[5] = r[4] + 1; r[5] <= 14; ++r[5])
            if (r[5] != r1) emit(r);
        }
      }
      return;
    case 2:
      r[2] = r1;
      for (r[3] = r1 + 1; r[3] <= 14; ++r[3]) {
        r[4] = r[3];
        if (!five) { emit(r); continue; }
        for (r[5] = 2; r[5] <= 14; ++r[5])
          if (r[5] != r1 && r[5] != r[4]) emit(r);
      }
      return;
    case 3:
      r[2] = r[3] = r1;
      for (r[4] = 2; r[4] <= 14; ++r[4]) {
        if (r[4] == r1) continue;
        if (!five) { emit(r); continue; }
        for (r[5] = r[4] + 1; r[5] <= 14; ++r[5])
          if (r[5] != r1) emit(r);
      }
      return;
    case 4:
      if (!five) return;
      r[2] = r[3] = r1;
      for (r[4] = 2; r[4] <= 14; ++r[4]) {
        if (r[4] == r1) continue;
        r[5] = r[4];
        emit(r);
      }
      return;
    case 5:
      r[2] = r[3] = r[4] = r1;
      if (!five) { emit(r); return; }
      for (r[5] = 2; r[5] <= 14; ++r[5])
        if (r[5] != r1) emit(r);
      return;
    case 6:
      if (!five) return;
      r[2] = r[3] = r[4] = r[5] = r1;
      emit(r);
      return;
    default: return;
  }
}

// The work of the slice (s, r1) of the enumeration, only to cut a pass into
// chunks of similar size: its rank patterns, those without a pair counting
// more for their several suit patterns.
double sliceWork(const StudSettings& o, int s, int r1) {
  double work = 0;
  forEachRankPattern(o, s, r1, [&](const int*) { work += s == 0 ? 8 : s == 1 ? 3 : 2; });
  return work;
}

// The work state of one unit of the enumeration (one combination of open
// ranks and one or more slices, with the unit's own random stream).
class SituationWalker {
 public:
  SituationWalker(const StudBoxTables& t, const StudPassOptions& po, const OpenCombo& combo,
                  Random& random, StudPassSums& sums, std::vector<std::string>& diagnostics)
      : t_(t), s_(t.setup), o_(t.setup.options), po_(po), combo_(combo), rnd_(random),
        sums_(sums), diag_(diagnostics) {
    b1_ = combo.ranks[1];
    b2_ = combo.ranks[2];
    p_ = o_.playerCards;
    ctx_.rules = &t.dealerRules;
    ctx_.situation.dealerOpenRanks = {combo.sorted[1], combo.sorted[2], combo.sorted[3], combo.sorted[4],
                                      combo.sorted[5]};
    ctx_.situation.aceKingPartnerRank = b1_ == 13 ? 14 : 13;
    for (int k = 0; k < 11; ++k) noGamePays_[k] = o_.noGamePayTable[k];
    for (int r = 0; r < 16; ++r) foldBefore_[r] = o_.foldLossBeforeExchange[r];
  }

  // Every rank pattern of shape s whose first rank is r1.
  void walkSlice(int s, int r1);

 private:
  void rankPattern(const int* ranks);
  double rankPatternWeight() const;
  int suitPatternCount() const;
  int oddCardCases(int f) const;
  void situation(int f, int x);
  bool dealPlayerSuits(int f, int x);
  bool dealOpenCards();
  bool removeMissingCards();
  void dealOtherBoxes();
  void setDealerPools();
  void standingValue();
  void accumulate();
  HandShape handShape() const;
  void diagnostic(const std::string& line) {
    if (diagnosticCount_ < kMaxDiagnosticsPerUnit) {
      diag_.push_back(line);
      ++diagnosticCount_;
    }
  }
  // A suit drawn uniformly among the suits that still hold a card of `rank`
  // (and that are not `except`); 0 when none does.
  int uniformSuit(int rank, int except = 0) {
    int avail[4], n = 0;
    for (int su = 1; su <= 4; ++su)
      if (su != except && suitCounts_[cardCountIndex(rank, su)] > 0) avail[n++] = su;
    return n == 0 ? 0 : avail[rnd_.below(n)];
  }
  // A suit drawn in proportion to the unseen cards of `rank`.
  int proportionalSuit(int rank) {
    int total = 0;
    for (int su = 1; su <= 4; ++su) total += std::max(0, suitCounts_[cardCountIndex(rank, su)]);
    if (total <= 0) return 0;
    const double y = rnd_.next() * total;
    int cum = 0;
    for (int su = 1; su <= 4; ++su) {
      cum += std::max(0, suitCounts_[cardCountIndex(rank, su)]);
      if (cum >= y) return su;
    }
    return 4;
  }

  const StudBoxTables& t_;
  const StudBoxSetup& s_;
  const StudSettings& o_;
  const StudPassOptions& po_;
  const OpenCombo& combo_;
  Random& rnd_;
  StudPassSums& sums_;
  std::vector<std::string>& diag_;
  int diagnosticCount_ = 0;
  DealerOutcomeContext ctx_;
  CategoryPays noGamePays_{};
  FoldLosses foldBefore_{};

  int b1_ = 0, b2_ = 0, p_ = 5;

  // Per rank pattern.
  int dealtRanks_[7] = {};        // 1..5 sorted non-increasing (5 = -10 with four cards), 6 = B1
  int pairCount_ = 0, pairedCardCount_ = 0;
  int pairedFirst_[6] = {};       // 1..5
  int own_[16] = {};              // player's cards per rank
  double situationWeight_ = 0;
  double rankHandValue_ = 0;      // the dealt hand's value without a flush
  double dealtDoublePay_ = 0;
  int suitPatterns_ = 1;

  // Per situation.
  int suitPattern_ = 1, oddCardCase_ = 1;
  double playWeight_ = 0;
  double dealtHandValue_ = 0;
  int dealtCards_[6] = {};        // 1..5 in pairedFirst order
  int commonSuit_ = 0;            // the suit of the suited cards (patterns 2 and 3)
  CardCounts suitCounts_{};
  RankCounts unseenRanks_{};
  int unseenTotal_ = 0;
  double dealerSuitUnseen_ = 0;
  int dealerOpenSuit_ = 0;
  int openRankSeen1_ = 0, openRankSeen2_ = 0, otherCardsSeen_ = 0;

  // Standing.
  double standValue_ = 0, standM2_ = 0;
  double standWin_ = 0, standLoss_ = 0, standNoGame_ = 0, standFold_ = 0;
  double noGameAtBetPlayed_ = 0;
  double genericFlushEv_ = 0, genericFlushM2_ = 0, genericStraightFlushEv_ = 0, genericStraightFlushM2_ = 0;
};

void SituationWalker::walkSlice(int s, int r1) {
  forEachRankPattern(o_, s, r1, [&](const int* r) { rankPattern(r); });
}

void SituationWalker::rankPattern(const int* r) {
  const int n = o_.openDealerCards;

  std::fill(std::begin(own_), std::end(own_), 0);
  for (int i = 1; i <= p_; ++i) {
    dealtRanks_[i] = r[i];
    ++own_[r[i]];
  }
  std::sort(dealtRanks_ + 1, dealtRanks_ + 1 + p_, std::greater<int>());
  if (p_ == 4) dealtRanks_[5] = -10;
  dealtRanks_[6] = b1_;

  situationWeight_ = rankPatternWeight();
  if (!(situationWeight_ > 0)) return;
  sums_.totalWeight += situationWeight_;

  // Paired cards first, then the single cards, each in dealt order.
  pairCount_ = 0;
  for (int i = 2; i <= p_; ++i)
    if (dealtRanks_[i] == dealtRanks_[i - 1]) ++pairCount_;
  pairedCardCount_ = 0;
  int k = 1;
  bool paired[6] = {};
  for (int i = 1; i <= p_; ++i) {
    paired[i] = (i > 1 && dealtRanks_[i] == dealtRanks_[i - 1]) || (i < p_ && dealtRanks_[i] == dealtRanks_[i + 1]);
    if (paired[i]) {
      ++pairedCardCount_;
      pairedFirst_[k++] = dealtRanks_[i];
    }
  }
  for (int i = 1; i <= p_; ++i)
    if (!paired[i]) pairedFirst_[k++] = dealtRanks_[i];
  if (p_ == 4) pairedFirst_[5] = 0;

  const int* d = dealtRanks_;
  if (p_ == 5) rankHandValue_ = t_.hands.handValue(0, d[1], d[2], d[3], d[4], d[5], b1_);
  else rankHandValue_ = t_.hands.fourCardValue(d[1], d[2], d[3], d[4], b1_);
  dealtDoublePay_ = 0;
  if (o_.doubleCombinations) {
    if (p_ == 5) {
      dealtDoublePay_ = t_.hands.doublePay(0, d[1], d[2], d[3], d[4], d[5]);
    } else if (pairCount_ > 0 && d[1] == 14 && (d[2] == 13 || d[3] == 13 || d[4] == 13)) {
      const int value = static_cast<int>(rankHandValue_);
      const int c = value / 100;
      if (!(value == 314 && d[4] == 13) && c >= 2)
        dealtDoublePay_ = o_.side.doubleCombinationPays[c - 2][AceKingOnFiveCards];
    }
  }
  // With a dealer's pair showing, a player's pair of that rank compares by its top kicker.
  if (n == 2 && b1_ == b2_ && rankHandValue_ == 200.0 + b1_)
    rankHandValue_ = kickerValue(rankHandValue_, 1, pairedFirst_[3]);
  ctx_.situation.openRanksPaired = (n == 2 && b1_ == b2_) ? 1 : 0;

  suitPatterns_ = suitPatternCount();
  for (int f = 1; f <= suitPatterns_; ++f)
    for (int x = 1, cases = oddCardCases(f); x <= cases; ++x) situation(f, x);
}

// Card combinations of the dealer's open ranks, then of the player's ranks.
double SituationWalker::rankPatternWeight() const {
  const int* comp = o_.deckComposition.data();
  const auto& C = t_.binomial;
  const int n = o_.openDealerCards;
  double dealer = 1;
  if (n == 1) {
    dealer = comp[b1_] - own_[b1_];
  } else if (n == 2 && b1_ == b2_) {
    const double m = comp[b1_] - own_[b1_];
    dealer = m * (m - 1) / 2 * (o_.dealerFixedCard ? 2 : 1);
  } else if (n == 2) {
    dealer = double(comp[b1_] - own_[b1_]) * (comp[b2_] - own_[b2_]);
  } else if (n >= 3) {
    for (int i = 1; i <= n;) {
      const int rank = combo_.sorted[i];
      int g = 0;
      while (i <= n && combo_.sorted[i] == rank) ++g, ++i;
      double factor = C(std::max(0, comp[rank] - own_[rank]), g);
      if (o_.dealerFixedCard && g > 1 && g <= comp[b1_] && rank == b1_) factor *= g;
      dealer *= factor;
    }
  }
  double player = 1;
  for (int i = 1; i <= p_;) {
    const int rank = dealtRanks_[i];
    int g = 0;
    while (i <= p_ && dealtRanks_[i] == rank) ++g, ++i;
    player *= C(comp[rank], g) * (rank == o_.playerFixedCard ? g : 1);
  }
  return dealer * player;
}

// The suit patterns the rank pattern admits.
int SituationWalker::suitPatternCount() const {
  const int dc = s_.deckCount;
  if (dc == 1) {
    if (p_ == 5) return pairedCardCount_ == 0 ? 3 : pairedCardCount_ == 2 ? 2 : 1;
    return pairedCardCount_ == 0 ? 2 : 1;
  }
  if (p_ == 5) return pairCount_ > 2 ? 1 : (dc == 2 && pairedCardCount_ == 3) ? 2 : 3;
  return (pairCount_ > 2 || (dc == 2 && pairedCardCount_ == 3)) ? 1 : 2;
}

// The odd-card cases of suit pattern f: with pattern 2 of five cards, which
// card is off the common suit.
int SituationWalker::oddCardCases(int f) const {
  if (f != 2 || p_ != 5) return 1;
  const int dc = s_.deckCount;
  if (dc == 1) return pairedCardCount_ == 0 ? 5 : 1;
  switch (pairedCardCount_) {
    case 0: return 5;
    case 2: return 4;
    case 3: return dc == 2 ? 1 : 3;
    case 4: return 3;
    default: return 1;
  }
}

bool SituationWalker::dealPlayerSuits(int f, int x) {
  const int dc = s_.deckCount;
  const int* comp = o_.deckComposition.data();
  auto resetDeck = [&] {
    suitCounts_.fill(0);
    for (int rank = 2; rank <= 14; ++rank) {
      for (int su = 1; su <= 4; ++su) suitCounts_[cardCountIndex(rank, su)] = dc;
      // Cards of a rank beyond its share of the decks get random suits.
      for (int extra = comp[rank] - 4 * dc; extra > 0; --extra)
        ++suitCounts_[cardCountIndex(rank, rnd_.below(4) + 1)];
    }
  };
  commonSuit_ = 0;
  if (f == 1) {
    // Suits in proportion to the unseen cards; a draw with four or more
    // cards of one suit belongs to another pattern and is drawn again.
    for (int attempt = 0; attempt < 1000; ++attempt) {
      resetDeck();
      int perSuit[5] = {};
      bool dealt = true;
      for (int i = 1; i <= p_; ++i) {
        const int su = proportionalSuit(pairedFirst_[i]);
        if (su == 0) { dealt = false; break; }
        --suitCounts_[cardCountIndex(pairedFirst_[i], su)];
        dealtCards_[i] = 10 * pairedFirst_[i] + su;
        ++perSuit[su];
      }
      if (!dealt) return false;
      if (*std::max_element(perSuit + 1, perSuit + 5) < 4) return true;
    }
    return false;
  }
  resetDeck();
  // Patterns 2 and 3: the suited cards share one suit, drawn among the suits
  // that still hold every one of them.
  int offPosition = -1;
  if (f == 2 && p_ == 5)
    offPosition = (pairedCardCount_ == 0 || x == 1) ? x : pairedCardCount_ == 2 ? x + 1 : x + 2;
  int candidates[4], nc = 0;
  for (int su = 1; su <= 4; ++su) {
    int need[15] = {};
    for (int i = 1; i <= p_; ++i)
      if (i != offPosition) ++need[pairedFirst_[i]];
    bool ok = true;
    for (int rank = 2; rank <= 14 && ok; ++rank)
      if (need[rank] > suitCounts_[cardCountIndex(rank, su)]) ok = false;
    if (ok) candidates[nc++] = su;
  }
  if (nc == 0) return false;
  const int S = candidates[rnd_.below(nc)];
  commonSuit_ = S;
  for (int i = 1; i <= p_; ++i) {
    if (i == offPosition) continue;
    --suitCounts_[cardCountIndex(pairedFirst_[i], S)];
    dealtCards_[i] = 10 * pairedFirst_[i] + S;
  }
  if (offPosition > 0) {
    const int rank = pairedFirst_[offPosition];
    const int su = uniformSuit(rank, S);
    if (su == 0) return false;
    --suitCounts_[cardCountIndex(rank, su)];
    dealtCards_[offPosition] = 10 * rank + su;
  }
  return true;
}

bool SituationWalker::dealOpenCards() {
  const int n = o_.openDealerCards;
  const bool sixCardDealer = s_.deckCount == 1 && o_.dealerCards != 5;
  dealerOpenSuit_ = 0;
  int firstSuit = 0;
  bool mixed = false;
  int perSuit[5] = {};
  for (int i = 1; i <= n; ++i) {
    const int rank = combo_.sorted[i];
    const int su = s_.deckCount > 1 ? proportionalSuit(rank) : uniformSuit(rank);
    if (su == 0) return false;
    --suitCounts_[cardCountIndex(rank, su)];
    ++perSuit[su];
    if (i == 1) firstSuit = su;
    else if (su != firstSuit) mixed = true;
  }
  if (n == 0) return true;
  if (sixCardDealer) {
    int best = 1;
    for (int su = 2; su <= 4; ++su)
      if (perSuit[su] > perSuit[best]) best = su;
    ctx_.situation.dominantSuitCount = perSuit[best];
    dealerOpenSuit_ = (n - 1 > perSuit[best]) ? 0 : best;
  } else {
    dealerOpenSuit_ = mixed ? 0 : firstSuit;
  }
  return true;
}

bool SituationWalker::removeMissingCards() {
  const int dc = s_.deckCount;
  if (dealerOpenSuit_ != 0)
    for (int i = 1; i <= p_; ++i)
      if (dealtCards_[i] % 10 == dealerOpenSuit_) dealerSuitUnseen_ -= 1;
  // A deck short of some cards of a rank: those cards are out, in random suits.
  for (int rank = 2; rank <= 14; ++rank)
    for (int missing = 4 * dc - o_.deckComposition[rank]; missing > 0; --missing) {
      const int su = uniformSuit(rank);
      if (su == 0) return false;
      --suitCounts_[cardCountIndex(rank, su)];
      if (su == dealerOpenSuit_) dealerSuitUnseen_ -= 1;
    }
  return true;
}

void SituationWalker::dealOtherBoxes() {
  const int cards = (po_.boxes - 1) * p_ + o_.additionalCards;
  if (po_.boxes <= 1 || cards <= 0) return;
  // A rank in proportion to the unseen cards, taken from the ace down.
  auto drawRank = [&](const RankCounts& counts, int total) {
    const int y = rnd_.below(total) + 1;
    int rest = total;
    for (int rank = 14; rank >= 2; --rank) {
      rest -= counts[rank];
      if (y > rest) return rank;
    }
    return 2;
  };
  if (o_.informationExchange == 0) {
    for (int c = 0; c < cards && unseenTotal_ > 0; ++c) {
      const int rank = drawRank(unseenRanks_, unseenTotal_);
      --unseenRanks_[rank];
      --unseenTotal_;
      if (rank == b1_) ++openRankSeen1_;
      else if (rank == b2_) ++openRankSeen2_;
      else ++otherCardsSeen_;
      const int su = uniformSuit(rank);
      if (su == 0) continue;
      --suitCounts_[cardCountIndex(rank, su)];
      if (su == dealerOpenSuit_) dealerSuitUnseen_ -= 1;
    }
  } else {
    // Only the other boxes' cards of the open ranks are shown to the player.
    RankCounts scratch = unseenRanks_;
    int total = unseenTotal_;
    for (int c = 0; c < cards && total > 0; ++c) {
      const int rank = drawRank(scratch, total);
      --scratch[rank];
      --total;
      if (rank != b1_ && rank != b2_) continue;
      if (rank == b1_) ++openRankSeen1_;
      else ++openRankSeen2_;
      --unseenRanks_[rank];
      --unseenTotal_;
      if (const int su = uniformSuit(rank)) --suitCounts_[cardCountIndex(rank, su)];
    }
  }
}

void SituationWalker::situation(int f, int x) {
  suitPattern_ = f;
  oddCardCase_ = x;
  const int dc = s_.deckCount;
  const int n = o_.openDealerCards;
  dealerSuitUnseen_ = 13.0 * dc - n;
  playWeight_ = suitPatterns_ == 1
                    ? situationWeight_
                    : situationWeight_ * s_.suitPatternProbability(p_, pairedCardCount_, f, x);
  if (!dealPlayerSuits(f, x)) return;  // a deck that cannot hold this pattern
  dealtHandValue_ = rankHandValue_;
  if (f == 3) {
    const int* d = dealtRanks_;
    dealtHandValue_ = t_.hands.handValue(1, d[1], d[2], d[3], d[4], d[5], b1_);
  }
  if (!dealOpenCards()) return;
  if (!removeMissingCards()) return;

  unseenRanks_.fill(0);
  for (int rank = 2; rank <= 14; ++rank) unseenRanks_[rank] = o_.deckComposition[rank] - own_[rank];
  for (int i = 1; i <= n; ++i) --unseenRanks_[combo_.sorted[i]];
  unseenTotal_ = s_.deckSize - n - p_;
  openRankSeen1_ = openRankSeen2_ = 0;
  if (n == 1 || n == 2) {
    openRankSeen1_ = own_[b1_];
    if (n == 2 && b2_ != b1_) openRankSeen2_ = own_[b2_];
  }
  otherCardsSeen_ = p_ - openRankSeen1_ - openRankSeen2_;
  dealOtherBoxes();

  standingValue();
  // The kinds of play (exchanges, the sixth card) and the strategy
  // statistics are valued here once they are built; until then standing is
  // the only decision.
  accumulate();
}

// The card pools of the situation for the evaluator: D, the cards of the
// other ranks left for the dealer; U, the unseen cards of the other ranks as
// the player counts them; K, the unseen cards of the open ranks. A "karaul"
// line reports counts that disagree.
void SituationWalker::setDealerPools() {
  const int n = o_.openDealerCards;
  const int boxCards = p_ * po_.boxes + o_.additionalCards;
  const int* comp = o_.deckComposition.data();
  const int deckSize = s_.deckSize;
  int openRankUnseen = 0, poolA = 0, poolB = 0;
  const int eq = ctx_.situation.openRanksPaired;
  switch (n) {
    case 0:
      poolA = deckSize - boxCards;
      poolB = deckSize - otherCardsSeen_;
      break;
    case 1:
      openRankUnseen = unseenRanks_[b1_];
      poolA = deckSize - comp[b1_] - boxCards + openRankSeen1_;
      poolB = deckSize - comp[b1_] - otherCardsSeen_;
      break;
    case 2:
      openRankUnseen = unseenRanks_[b1_] + (1 - eq) * unseenRanks_[b2_];
      poolA = deckSize - (1 - eq) * comp[b1_] - comp[b2_] - boxCards + openRankSeen1_ + openRankSeen2_;
      poolB = deckSize - (1 - eq) * comp[b1_] - comp[b2_] - otherCardsSeen_;
      break;
    case 3:
    case 4:
      poolA = deckSize - boxCards - n;
      poolB = poolA;
      break;
    default:
      poolA = deckSize - boxCards;
      poolB = poolA;
      break;
  }
  if ((n == 1 || n == 2) && poolB + openRankUnseen != unseenTotal_) {
    FreeLine line;
    line << "karaul" << (poolB + openRankUnseen) << unseenTotal_;
    if (n == 2) {
      // With two open cards the line names the whole situation.
      line << poolB << openRankUnseen;
      for (int i = 1; i <= 5; ++i) line << dealtRanks_[i];
      line << b1_ << b2_ << openRankSeen1_ << openRankSeen2_ << otherCardsSeen_ << eq << unseenRanks_[b1_];
    }
    diagnostic(line);
  }
  if (n == 2 && o_.informationExchange == 0 && poolA != poolB)
    diagnostic(FreeLine() << "karaul" << poolB << poolA);
  if ((n == 3 || n == 4) && poolA != unseenTotal_) diagnostic(FreeLine() << "karaul" << poolA << unseenTotal_);
  ctx_.situation.dealerPool = poolA;
  ctx_.situation.unseenPool = poolB;
  ctx_.situation.openRankPool = openRankUnseen;
  ctx_.situation.dealerOpenSuit = dealerOpenSuit_;
}

void SituationWalker::standingValue() {
  setDealerPools();
  const double handValue = withDeucesRule(dealtHandValue_, o_.deucesBeatAnyPair);
  const int variants = o_.exchangeAvailable[Exchange5] ? 3 : 1;
  const double variantValue[4] = {0, handValue, 600.0, 900.0};

  double search = -999, searchM2 = 0;
  OutcomeProbabilities played{};
  bool playedSet = false;
  CategoryPays pays{};
  DealerQuery query;
  query.remainingRankCounts = &unseenRanks_;
  query.remainingCardCounts = &suitCounts_;
  query.unseenCount = dealerSuitUnseen_;
  query.anteNotPaid = o_.anteNotPaid[NoExchange];
  query.doubleCombinationPay = dealtDoublePay_;
  query.winPays = &pays;
  query.noGamePays = &noGamePays_;
  query.royalNoGamePay = o_.royalNoGamePay;
  query.foldLosses = &foldBefore_;
  for (int bet = o_.minBet; bet <= o_.maxBet; ++bet) {
    int qualifier = o_.minGameCode[NoExchange];
    if (qualifier == 0) qualifier = o_.minGameByBetCode[std::clamp(bet, 1, 10)];
    for (int c = 0; c < kPayColumns; ++c) pays[c] = bet * o_.betPayTable[0][c] + 1;
    query.dealerQualifier = qualifier;
    query.betSize = bet;
    query.royalWinPay = bet * o_.royalBetPay[0] + 1;
    for (int v = 1; v <= variants; ++v) {
      query.playerHandValue = variantValue[v];
      const DealerResult r = EvaluateDealerOutcomes(ctx_, query);
      if (r.status == DealerOutcomeStatus::NotAvailableYet) throw StudEvaluatorMissing(r.missingPart);
      const double ev = r.playExpectedValue, m2 = r.playSecondMoment;
      if (v == 1) {
        if (ev > search || !playedSet) {
          if (ev > search) {
            search = ev;
            searchM2 = m2;
          }
          played = r.outcomes;
          playedSet = true;
        }
      } else if (ev > search) {
        (v == 2 ? genericFlushEv_ : genericStraightFlushEv_) = ev;
        (v == 2 ? genericFlushM2_ : genericStraightFlushM2_) = m2;
      }
    }
  }
  const double standBetEv = search;
  noGameAtBetPlayed_ = played.dealerNoGame;

  const double foldLoss = foldBefore_[b1_];
  const bool foldsOnValue = foldLoss >= standBetEv && !o_.blindExchange[NoExchange];
  const bool foldsNoBluff = o_.noBluff && o_.minGameCode[NoExchange] > handValue;
  if (foldsOnValue || foldsNoBluff) {
    standValue_ = foldLoss;
    standM2_ = foldLoss * foldLoss;
    standFold_ = 1;
    standWin_ = standLoss_ = standNoGame_ = 0;
  } else {
    standValue_ = standBetEv;
    standM2_ = searchM2;
    standWin_ = played.playerWins;
    standLoss_ = played.playerLoses;
    standNoGame_ = played.dealerNoGame;
    standFold_ = 0;
  }
}

HandShape SituationWalker::handShape() const {
  const int* P = dealtRanks_;
  const int c = static_cast<int>(dealtHandValue_ / 100);
  const bool five = p_ == 5;
  const int lowEnd = P[p_ - 2];  // the (playerCards - 2)-th rank
  auto offSuit = [&](int position) { return dealtCards_[position] % 10 != commonSuit_; };
  if (c < 2) {
    if (suitPattern_ == 2) {
      if ((P[1] - P[4] <= 4 && (!five || offSuit(5))) || (five && P[2] - P[5] <= 4 && offSuit(1)) ||
          (P[1] == 14 && lowEnd <= 5 && (!five || offSuit(2))))
        return FourStraightFlushNoPair;
      return FourFlushNoPair;
    }
    if ((P[1] - P[4] == 3 && P[1] != 14) || (five && P[2] - P[5] == 3)) return TwoWayStraightNoPair;
    if (o_.exchangeAvailable[SixthCard] && five &&
        ((P[1] - P[5] == 6 && P[2] - P[4] == 2 && P[1] - P[2] == 2) ||
         (P[1] == 14 && P[2] == 7 && P[3] == 5 && P[5] == 3)))
      return TwoWayStraightNoPair;
    if (P[1] - P[4] <= 4 || (five && P[2] - P[5] == 4)) return OneWayStraightNoPair;
    if (P[1] == 14 && lowEnd <= 5) return OneWayStraightNoPair;
    return OtherNoPair;
  }
  if (c == 2) {
    const bool aceLow = five && ((P[1] == 14 && P[2] <= 5) || (P[2] == 14 && P[3] <= 5));
    if (suitPattern_ == 2)
      return (P[1] - P[5] <= 4 || aceLow) ? FourStraightFlushWithPair : FourFlushWithPair;
    if (P[1] - P[5] == 3 && P[1] != 14) return TwoWayStraightWithPair;
    if (P[1] - P[5] <= 4 || aceLow) return OneWayStraightWithPair;
    return dealtHandValue_ < 200 + b1_ ? LowPair : HighOrEqualPair;
  }
  if (c >= 9) return StraightFlushOrBetterShape;
  return static_cast<HandShape>(TwoPairsShape + (c - 3));
}

void SituationWalker::accumulate() {
  const double w = playWeight_;
  const int c = std::clamp(static_cast<int>(dealtHandValue_ / 100), 0, 10);
  sums_.exchangeShare[handShape()][NoExchange] += w;
  // Standing is the decision until the kinds of play are valued.
  const double bestEv = standValue_, bestM2 = standM2_;
  sums_.resultTable[FinalHandRow][c] += w;
  sums_.resultTable[WinRow][c] += w * standWin_;
  sums_.resultTable[LossRow][c] += w * standLoss_;
  sums_.resultTable[BetNoGameRow][c] += w * standNoGame_;
  sums_.resultTable[FoldRow][c] += w * standFold_;
  sums_.evSum += w * bestEv;
  sums_.evSquareSum += w * bestM2;
  // How often the dealer has no game, at the Bet the hand was valued with.
  sums_.noGameSum += w * noGameAtBetPlayed_;
}

// How a pass is cut. Units: a repeat, a combination of open ranks and a
// group of slices (the player's rank shape and first rank); each unit draws
// from the random stream of its own number. Few combinations of open ranks
// are cut into single slices, so that there is work for every thread.
// Chunks: runs of consecutive units of about equal work, cut the same way in
// every repeat, from the settings alone (never from the number of threads).
// Large enough to pay for their set-up, small enough that the threads finish
// together.
struct ChunkPlan {
  int slicesPerUnit = 1;
  std::size_t unitsPerCombo = 0;
  std::size_t unitsPerRepeat = 0;
  std::size_t chunksPerRepeat = 0;
  std::size_t chunkCount = 0;
  std::vector<std::size_t> chunkStart;  // first unit of each chunk within a repeat, then the end
};

ChunkPlan planChunks(const StudSettings& o, std::size_t comboCount) {
  ChunkPlan plan;
  const int slices = 7 * 13;
  plan.slicesPerUnit = comboCount <= 128 ? 1 : slices;
  plan.unitsPerCombo = slices / plan.slicesPerUnit;
  plan.unitsPerRepeat = comboCount * plan.unitsPerCombo;
  const std::size_t repeats = static_cast<std::size_t>(std::max(0, o.accuracy));

  std::vector<double> unitWork(plan.unitsPerCombo, 0.0);
  double repeatWork = 0;
  for (std::size_t u = 0; u < plan.unitsPerCombo; ++u) {
    const int first = static_cast<int>(u) * plan.slicesPerUnit;
    for (int slice = first; slice < first + plan.slicesPerUnit; ++slice)
      unitWork[u] += sliceWork(o, slice / 13, 2 + slice % 13);
    repeatWork += unitWork[u] * static_cast<double>(comboCount);
  }
  constexpr double kChunksPerRepeat = 192;
  const double chunkWork = repeatWork / kChunksPerRepeat;
  plan.chunkStart.push_back(0);
  double work = 0;
  for (std::size_t u = 0; u < plan.unitsPerRepeat; ++u) {
    work += unitWork[u % plan.unitsPerCombo];
    if (work >= chunkWork || u + 1 == plan.unitsPerRepeat) {
      plan.chunkStart.push_back(u + 1);
      work = 0;
    }
  }
  plan.chunksPerRepeat = plan.chunkStart.size() - 1;
  plan.chunkCount = plan.chunksPerRepeat * repeats;
  return plan;
}

// The unit at whose start the time estimate is made (SIZE_MAX: none) and its
// factor: the first situation with the open ranks of the estimate table (no
// open card: shape 0, first rank 3).
std::size_t estimateUnitOf(const StudSettings& o, const std::vector<OpenCombo>& combos, const ChunkPlan& plan,
                           double& factor) {
  factor = 0;
  if (o.openDealerCards > 5) return SIZE_MAX;
  const EstimatePoint& e = kEstimatePoints[o.openDealerCards];
  for (std::size_t i = 0; i < combos.size(); ++i) {
    bool match = true;
    for (int k = 1; k <= 5; ++k) match = match && combos[i].ranks[k] == e.ranks[k - 1];
    if (!match) continue;
    factor = e.factor;
    return i * plan.unitsPerCombo + (o.openDealerCards == 0 && plan.slicesPerUnit == 1 ? 1 : 0);
  }
  return SIZE_MAX;
}

// The time estimate, to the text window and to "time.txt".
void writeTimeEstimate(const StudSettings& o, double passStartTime, double factor) {
  const double minutes = (wallClockSeconds() - passStartTime) * o.accuracy * factor / 60;
  shell().writeText(timeEstimateLine(minutes));
  channels().open(24, "time.txt");
  const double again = (wallClockSeconds() - passStartTime) * o.accuracy * factor / 60;
  channels().writeLine(24, timeEstimateLine(again));
  channels().close(24);
}

}  // namespace

StudPassSums runStudPass(const StudBoxTables& t, const StudPassOptions& po) {
  const StudSettings& o = t.setup.options;
  const std::vector<OpenCombo> combos = openCombos(o);
  const ChunkPlan plan = planChunks(o, combos.size());
  double estimateFactor = 0;
  const std::size_t estimateUnit = po.timeEstimate ? estimateUnitOf(o, combos, plan, estimateFactor) : SIZE_MAX;

  // Chunk results are kept for a batch of chunks and added in chunk order.
  StudPassSums total;
  constexpr std::size_t kBatch = 256;
  std::vector<ChunkResult> slots(std::min(kBatch, std::max<std::size_t>(plan.chunkCount, 1)));
  for (std::size_t first = 0; first < plan.chunkCount; first += kBatch) {
    const std::size_t count = std::min(kBatch, plan.chunkCount - first);
    runChunks(
        count, po.threads,
        [&](std::size_t local) {
          const std::size_t chunk = first + local;
          const std::size_t repeat = chunk / plan.chunksPerRepeat;
          const std::size_t inRepeat = chunk % plan.chunksPerRepeat;
          ChunkResult& out = slots[local];
          out.diagnostics.clear();
          // The sums grow on this thread's stack and are stored once.
          StudPassSums sums;
          for (std::size_t u = plan.chunkStart[inRepeat]; u < plan.chunkStart[inRepeat + 1]; ++u) {
            const OpenCombo& combo = combos[u / plan.unitsPerCombo];
            const int firstSlice = static_cast<int>(u % plan.unitsPerCombo) * plan.slicesPerUnit;
            if (repeat == 0 && u == estimateUnit) writeTimeEstimate(o, po.passStartTime, estimateFactor);
            Random random = Random::forChunk(po.seed, po.streamBase + repeat * plan.unitsPerRepeat + u);
            SituationWalker walker(t, po, combo, random, sums, out.diagnostics);
            for (int slice = firstSlice; slice < firstSlice + plan.slicesPerUnit; ++slice)
              walker.walkSlice(slice / 13, 2 + slice % 13);
          }
          out.sums = sums;
        },
        setFlushToZero);
    for (std::size_t i = 0; i < count; ++i) {
      total.add(slots[i].sums);
      for (const std::string& line : slots[i].diagnostics) shell().writeText(line);
    }
  }
  return total;
}

}  // namespace ps
