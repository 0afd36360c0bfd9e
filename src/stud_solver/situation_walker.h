#pragma once
// The situation walker: the work state of one unit of a pass (one
// combination of the dealer's open ranks and one or more slices of player
// rank patterns, with the unit's own random stream). For each rank pattern
// it weighs the card combinations, deals the suits, the open cards, the
// deck's missing cards and the other boxes' cards (drawing in a fixed
// order, so a unit's stream gives the same situations on any thread), values
// standing and the kinds of play, and adds the situation into the sums.
//
// Files: situation_walker.cpp (the rank patterns, their weights, suit
// patterns and each situation's steps), situation_deal.cpp (the deal and
// the card pools), play_standing.cpp (standing and the sums). The kinds of
// play beyond standing (the exchanges, the sixth card) are valued by the
// chunk's ExchangeSearch (exchange_candidates.h), called from situation()
// after standingValue(); any draw it makes comes from a stream of its own
// keyed by the situation and the option, never from the unit's stream, so
// that adding a kind of play moves no other draw.
#include <cstdint>
#include <string>

#include "common/parallel.h"
#include "common/random.h"
#include "common/stream_keys.h"
#include "stud_eval/dealer_outcomes.h"
#include "stud_solver/box_tables.h"
#include "stud_solver/enumeration.h"
#include "stud_shared/pass_results.h"
#include "stud_solver/class_files/class_lines.h"
#include "stud_solver/exchange/exchange_candidates.h"
#include "stud_solver/stud_pass.h"
#include "stud_shared/unit_diagnostics.h"

namespace ps {

// The work state of one unit of the enumeration (one combination of open
// ranks and one or more slices, with the unit's own random stream).
class SituationWalker {
 public:
  // `unit` is the number of the unit's stream (Random::forChunk(seed, unit)).
  // `exchanges` values the kinds of play beyond standing (the chunk's).
  // `lastRepeat`: the unit belongs to the pass's last accuracy repeat (a
  // switch phase's one-box pass records its hands there).
  SituationWalker(const StudBoxTables& t, const StudPassOptions& po, const OpenCombo& combo, std::uint64_t unit,
                  StudPassSums& sums, DiagnosticLines& diagnostics, ExchangeSearch& exchanges, StudChunkOutput& out,
                  bool lastRepeat = false)
      : t_(t), s_(t.setup), o_(t.setup.options), po_(po), combo_(combo), unit_(unit),
        rnd_(Random::forChunk(po.seed, unit)), sums_(sums), diag_(diagnostics), exchanges_(exchanges), out_(out),
        lineRnd_(classLineStream(po.seed, unit)), recordsHands_(lastRepeat && po.switchHands != nullptr) {
    b1_ = combo.ranks[1];
    b2_ = combo.ranks[2];
    p_ = o_.playerCards;
    ctx_.rules = &t.dealerRules;
    ctx_.situation.dealerOpenRanks = {combo.sorted[1], combo.sorted[2], combo.sorted[3], combo.sorted[4],
                                      combo.sorted[5]};
    ctx_.situation.aceKingPartnerRank = b1_ == 13 ? 14 : 13;
    for (int k = 0; k < 11; ++k) noGamePays_[k] = o_.noGamePayTable[k];
    for (int r = 0; r < 16; ++r) foldBefore_[r] = o_.foldLossBeforeExchange[r];
    dealerOpenValue_ = openCardsValue();
  }

  // Every rank pattern of shape s whose first rank is r1.
  void walkSlice(int s, int r1);

 private:
  // The streams of the options valued in the current situation (an
  // exchange candidate, a purchase, ...): keyed by the unit, the
  // situation's number in it and the option, so that an option's draws move
  // no other draw.
  SituationStreams optionStreams() const {
    return {unitOptionsKey(po_.seed, unit_), situations_};
  }
  void rankPattern(const int* ranks);
  double rankPatternWeight() const;
  void situation(int f, int x);
  bool dealPlayerSuits(int f, int x);
  bool dealOpenCards();
  bool removeMissingCards();
  void dealOtherBoxes();
  void setDealerPools();
  double openCardsValue() const;
  void standingValue();
  const ExchangeSearchResult* searchExchanges();
  void accumulate(const ExchangeSearchResult* exchanges);
  void recordForSwitch(double value, double m2);
  HandShape handShape() const;
  // The sample line of the decision on the dealt hand (class_line_record.cpp).
  void classLine(const ExchangeSearchResult* exchanges);
  KbLineTail openCardsTail() const;
  // Logs the strategy statistics of the situation (strategy/strategy_records.h).
  void strategyStatistics(const ExchangeSearchResult* exchanges);
  void diagnostic(const std::string& line) { diag_.add(line); }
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
  std::uint64_t unit_;
  Random rnd_;                    // the unit's stream: the deal of every situation
  std::uint64_t situations_ = 0;  // situations of the unit so far
  StudPassSums& sums_;
  UnitDiagnostics diag_;
  ExchangeSearch& exchanges_;
  StudChunkOutput& out_;          // the chunk's per-class lines and statistics
  Random lineRnd_;                // the unit's stream for sampling the per-class lines
  bool recordsHands_;             // records the value of each dealt hand for the switch
  DealerOutcomeContext ctx_;
  CategoryPays noGamePays_{};
  FoldLosses foldBefore_{};

  int b1_ = 0, b2_ = 0, p_ = 5;
  double dealerOpenValue_ = 0;  // integral code of the open cards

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
  int offSuitPosition_ = -1;      // pattern 2 of five cards: the card off the common suit
  CardCounts suitCounts_{};
  RankCounts unseenRanks_{};
  int unseenTotal_ = 0;
  double dealerSuitUnseen_ = 0;
  int dealerOpenSuit_ = 0;
  int openSuits_[6] = {};         // 1..openDealerCards: the suit of each open card
  double openDealerHandValue_ = 0;  // five open cards: their HandValue
  int openRankSeen1_ = 0, openRankSeen2_ = 0, otherCardsSeen_ = 0;

  // Standing.
  double standValue_ = 0, standM2_ = 0;
  double standBetEv_ = 0;         // the best Bet's value, before the fold comparison
  double standInsurance_ = 0, standPurchase_ = 0;  // of the best Bet's call
  double standWin_ = 0, standLoss_ = 0, standNoGame_ = 0, standFold_ = 0;
  double noGameAtBetPlayed_ = 0;
  ExchangeSituation exchangeSituation_;
};

}  // namespace ps
