// The street decisions of a hold'em pass: for every starting-hand class,
// the player's choice on each street from the river back to the preflop,
// the street files' rows and the task's sums.
#include "holdem/holdem_main_enumeration.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/record.h"
#include "holdem/holdem_dealing.h"
#include "holdem/holdem_exchange.h"
#include "common/binomial.h"
#include "common/stream_keys.h"

namespace ps {

using namespace holdem;

namespace {

// The value of an action a street does not offer: never the best.
// What the street files show for an action the street does not offer.
constexpr double kNoValue = -999.0;
// "Nothing chosen yet": below every real value, however large the stakes.
constexpr double kNothingChosen = -std::numeric_limits<double>::infinity();
// Sizes the `rivers` array in turnWithDecision, which stores one entry for each card
// drawStreetCard reports on one turn.
constexpr int kMaxRiverCards = 26;  // 13 ranks, at most two suit classes each

}  // namespace

// On a tie the later test wins, so check beats bet and bet beats fold: with bet 0.3, check 0.3 and
// fold -1 the word is "chec". "pas " remains only when the fold is strictly the best.
const char* DecisionWord(double bet, double check, double fold) {
  const double m = std::max({bet, check, fold});
  const char* word = "pas ";
  if (bet == m) word = "BET ";
  if (check == m) word = "chec";
  return word;
}

// Returns every weight, sum, row list and exchange line to empty.
void MainTaskSums::reset() {
  handWeight = valueSum = momentSum = 0;
  flopOptionGain = {};
  betTakenWeight = betOpportunityWeight = 0;
  flopBetAndChoice = {};
  for (ChunkLines& r : rows) r.clear();
  exchangeLines.clear();
}

namespace {

// A street's choice among its actions: each action's value, the best of
// them (with folding, when the street offers it) and its second moment.
struct StreetChoice {
  // Index 0 is the check and index 1 is the bet. This keeps each action's own value before folding
  // is weighed, which is what the street rows print.
  std::array<double, 2> value{kNoValue, kNoValue};  // by action: check, bet (kNoValue: not offered)
  // Starting at minus infinity, the first offered action always becomes `best`; `check` stays
  // there on streets without a check.
  double best = kNothingChosen, bestMoment = 0, check = kNothingChosen;

  // Action `a` with sums `v` on a street of mode `m`, where folding is worth `fold`.
  void offer(int a, const ValueSums& v, int m, double fold) {
    double V = v.mean(), M = v.secondMoment();
    value[a] = V;
    foldIfBetter(m, fold, V, M);
    take(a, V, M);
  }
  // Action `a` worth V, second moment M, once folding (and, on the flop, an
  // exchange) has been weighed; value[a] is set.
  void take(int a, double V, double M) {
    // The comparison is strict and callers offer the bet (a = 1) first, so the bet keeps `best`
    // when it ties the check.
    if (V > best) best = V, bestMoment = M;
    if (a == 0) check = V;
  }
  // A street of mode 1 lets the player fold when that loses less.
  static void foldIfBetter(int m, double fold, double& V, double& M) {
    // Only a BetOrFold street folds. A sure fold has no spread, so its second moment is fold².
    if (m == BetOrFold && fold > V) V = fold, M = fold * fold;
  }
  // Whether the best choice puts money in: a bet over a check, or over a fold.
  bool betTaken(int m, double fold) const { return m == BetCheckOrFold ? best > check : best > fold; }
};

// One repeat of one starting-hand class: the decisions from the river back
// to the preflop, its rows and its sums.
class TaskWalker {
 public:
  // The row stream uses key 4, apart from keys 1, 2 and 3 of the flop, showdown and situation
  // streams. fast_ = 1 lowers the row-sampling divisors below. prior_ is 0 with "only one bet",
  // which drops earlier streets' stakes from later stakes and fold values.
  TaskWalker(const HoldemSettings& s, const RankPatternValues& table, const HoldemPayoff& payoff, int boxes,
             std::uint64_t seed, std::size_t task, MainTaskSums& sums)
      : s_(s),
        table_(table),
        payoff_(payoff),
        boxes_(boxes),
        seed_(seed),
        task_(task),
        sums_(sums),
        rowSampling_(streamKey(seed, {4, task})),
        fast_(s.simplifiedAlgorithm ? 1.0 : 0.0),
        prior_(1.0 - s.onlyOneBet),
        firstBetStreet_(s.firstBetStreet()),
        flopBetOrFoldOnly_(s.flopBetOrFoldOnly()) {}

  void run(int r1, int r2, bool suited);
  // One flop action of one flop situation (of weight 1), the later streets
  // decided: the sums the flop level divides into the action's value.
  ValueSums flopActionSums(HoldemCard h1, HoldemCard h2, const std::array<HoldemCard, 3>& flop, const DeckLeft& left,
                           int preflopAction, int flopAction, std::uint64_t situationKey) {
    // Weights of 1 and a three-card board let one flop situation be valued on its own, outside
    // run.
    h1_ = h1, h2_ = h2;
    handWeight_ = boardWeight_ = 1;
    board_ = {flop[0], flop[1], flop[2], {}, {}};
    triple_ = TripleIndex(flop[0].rank, flop[1].rank, flop[2].rank);
    preflopAction_ = preflopAction;
    CategoryTally tally;
    bool tallied = false;
    return flopActionSums(left, situationKey, flopAction, tally, tallied);
  }

 private:
  // The stake of an action on a street: nothing on a street without a bet.
  double staked(int street, int action) const {
    // Action 0 (check) stakes nothing and action 1 (bet) stakes betSize: a bet size of 2 stakes 2
    // antes.
    return s_.streetMode[street] != NoBet ? s_.betSize[street] * action : 0.0;
  }
  int mode(int street) const { return s_.streetMode[street]; }
  // What a street's actions are tried: the bet, and the check in mode 2.
  int lastAction(int street) const { return mode(street) == BetCheckOrFold ? 0 : 1; }
  // Each call draws from rowSampling_, so the rows written depend only on the seed, the task and
  // the order of the calls.
  bool rowDrawn(double threshold) { return rowSampling_.next() <= threshold; }
  // Counts a chance of weight `w` to make the first bet of the hand.
  void countFirstBet(int street, double w, const StreetChoice& c, double fold) {
    // firstBetStreet_ counts streets from 1. A chance is counted only on that street, as an
    // opportunity of weight w, and as taken when the best choice puts money in.
    if (firstBetStreet_ != street + 1) return;
    sums_.betOpportunityWeight += w;
    if (c.betTaken(mode(street), fold)) sums_.betTakenWeight += w;
  }

  ValueSums showdownEnumeration(int action);
  ValueSums flopEnumeration(int action);
  void removeOtherBoxes(DeckLeft& left, Random& random) const;
  std::pair<double, double> flopDecision(const DeckLeft& left, std::uint64_t situationKey);
  // The exchanges of hole cards for the flop actions valued at the showdown
  // (`actions`, with their stakes): V and M of each become those of the
  // best exchange when it is worth more; its line and gain are counted.
  void exchangeDecision(const DeckLeft& left, std::uint64_t situationKey, const ShowdownStakes& showdown,
                        const std::array<int, 2>& actions, double F, std::array<double, 2>& V,
                        std::array<double, 2>& M);
  // A flop action after which the player decides nothing more.
  bool showdownAfterFlop(int a) const {
    // Either a flop bet ends the betting because only one bet is allowed, or the turn and river
    // modes add up to 0.
    return (mode(Flop) != NoBet && a == 1 && s_.onlyOneBet) || mode(Tern) + mode(River) == 0;
  }
  ValueSums flopActionSums(const DeckLeft& left, std::uint64_t situationKey, int a, CategoryTally& tally,
                           bool& tallied);
  ValueSums turnWithDecision(const DeckLeft& left, std::uint64_t situationKey);
  ValueSums turnWithoutDecision(const DeckLeft& left, std::uint64_t situationKey);
  void riverDecision(const DealerTally& tally, double wv, double B, double statWeight, double outer, bool turnDecision,
                     ValueSums& into);

  void preflopRow(const std::array<double, 2>& value, double fold, double best);
  void streetRow(int street, int boardCards, const std::array<double, 2>& value, double fold);

  const HoldemSettings& s_;
  const RankPatternValues& table_;
  const HoldemPayoff& payoff_;
  const int boxes_;
  const std::uint64_t seed_;
  const std::size_t task_;
  MainTaskSums& sums_;
  Random rowSampling_;
  const double fast_;
  const double prior_;
  const int firstBetStreet_;
  const bool flopBetOrFoldOnly_;

  HoldemCard h1_, h2_;
  double handWeight_ = 0;
  DeckLeft afterHole_;
  int preflopAction_ = 1, flopAction_ = 1;
  std::array<HoldemCard, 5> board_{};
  int triple_ = 1;
  double boardWeight_ = 0;
};

void TaskWalker::run(int r1, int r2, bool suited) {
  DeckLeft& left = afterHole_;
  for (int r = 2; r <= 14; ++r) {
    left.count[r] = s_.deckComposition[r];
    left.free[r] = kAllSuits;
  }
  const int c1 = left.count[r1], c2 = left.count[r2];
  // With four cards a rank, a pair weighs C(4,2) = 6, suited cards 0.25·16 = 4 and offsuit cards
  // 0.75·16 = 12. The suits 0 and 0 or 1 stand for every suit choice of that weight.
  handWeight_ = r1 == r2 ? binomial(c1, 2) : (suited ? 0.25 : 0.75) * c1 * c2;
  --left.count[r1];
  --left.count[r2];
  h1_ = {r1, 0};
  h2_ = {r2, suited ? 0 : 1};
  left.free[r1] = static_cast<SuitMask>(left.free[r1] & ~(1u << h1_.suit));
  left.free[r2] = static_cast<SuitMask>(left.free[r2] & ~(1u << h2_.suit));
  // The deck has already lost the two cards. A class the deck cannot deal, such as a pair of a
  // rank with one card, adds nothing to the sums.
  if (handWeight_ <= 0) return;
  sums_.handWeight += handWeight_;

  const int m = mode(Preflop);
  const int later = mode(Flop) + mode(Tern) + mode(River);
  // A preflop fold loses the ante and the blind.
  const double F = -1.0 - s_.payoff.blindStake;
  StreetChoice choice;
  for (int a = 1; a >= lastAction(Preflop); --a)
    choice.offer(a,
                 (m != NoBet && a == 1 && s_.onlyOneBet) || later == 0 ? showdownEnumeration(a) : flopEnumeration(a),
                 m, F);
  countFirstBet(Preflop, handWeight_, choice, F);
  if (s_.writeFiles) preflopRow(choice.value, F, choice.best);
  sums_.valueSum += handWeight_ * choice.best;
  sums_.momentSum += handWeight_ * choice.bestMoment;
}

ValueSums TaskWalker::showdownEnumeration(int action) {
  const double stake = staked(Preflop, action);
  // Key 2 gives each task and action its own suit stream, so valuing one action moves no draw of
  // the other.
  Random random(streamKey(seed_, {2, task_, static_cast<std::uint64_t>(action)}));
  ValueSums out;
  ForEachBoardRankPattern([&](const std::array<int, 5>& b, int triple) {
    DeckLeft left = afterHole_;
    const double bw = rankPatternWeight(left.count, b);
    if (bw <= 0) return;
    for (int r : b) --left.count[r];
    // The board's suits are drawn afresh for every sample; every dealer
    // hand is then counted against it.
    for (int sample = 0; sample < s_.suitSamples(); ++sample) {
      DeckLeft afterBoard = left;
      std::array<HoldemCard, 5> board;
      bool dealt = true;
      for (int i = 0; i < 5 && dealt; ++i) {
        const int suit = PickFreeSuit(afterBoard.free[b[i]], random);
        dealt = suit >= 0;
        // Taking each suit out as it is drawn keeps two board cards of one rank from sharing a
        // suit.
        if (dealt) afterBoard.free[b[i]] = static_cast<SuitMask>(afterBoard.free[b[i]] & ~(1u << suit));
        board[i] = {b[i], suit};
      }
      if (dealt) out.add(TallySums(DealerShowdown(table_, afterBoard, h1_, h2_, board, triple), payoff_, stake), bw);
    }
  });
  return out;
}

void TaskWalker::removeOtherBoxes(DeckLeft& left, Random& random) const {
  int pool = 0;
  for (int r = 2; r <= 14; ++r) pool += std::max(0, left.count[r]);
  // Takes 2·(boxes−1) cards for the other boxes, by rank only. k picks a card uniformly, counting
  // down from the aces: with 3 aces, 4 kings and k = 5, the aces take 3 and k = 2 falls on a king.
  for (int card = 0; card < 2 * (boxes_ - 1) && pool > 0; ++card) {
    int k = random.below(pool);
    int r = 14;
    for (; r > 2; --r) {
      const int c = std::max(0, left.count[r]);
      if (k < c) break;
      k -= c;
    }
    --left.count[r];
    --pool;
    const int suit = PickFreeSuit(left.free[r], random);
    if (suit >= 0) left.free[r] = static_cast<SuitMask>(left.free[r] & ~(1u << suit));
  }
}

ValueSums TaskWalker::flopEnumeration(int action) {
  preflopAction_ = action;
  Random random(streamKey(seed_, {1, task_, static_cast<std::uint64_t>(action)}));
  const bool suited = h1_.suit == h2_.suit;
  // The simplified algorithm values each rank triple once, with every suit drawn at random.
  // Otherwise the triple is split into suit cases whose weights flopCase gives, each case taking
  // from the weight left over by the earlier ones.
  const int cases = s_.simplifiedAlgorithm ? 1 : suited ? kSuitedFlopCases : kOffsuitFlopCases;
  ValueSums out;
  int triple = 0;
  std::array<int, 3> f;
  for (f[0] = 2; f[0] <= 14; ++f[0])
    for (f[1] = f[0]; f[1] <= 14; ++f[1])
      for (f[2] = f[1]; f[2] <= 14; ++f[2]) {
        // The counter rises before the zero-weight skip, so `triple` numbers every rank triple in
        // order, dealt or not.
        ++triple;
        std::array<int, 15> counts = afterHole_.count;
        const double fw = rankPatternWeight(counts, f);
        if (fw <= 0) continue;
        for (int r : f) --counts[r];
        double remainder = fw;
        for (int k = 1; k <= cases; ++k) {
          DeckLeft left{counts, afterHole_.free};
          FlopCase c;
          if (s_.simplifiedAlgorithm) {
            c.weight = fw;
            c.random = {kAllSuits, kAllSuits, kAllSuits};
          } else {
            c = flopCase(k, f, h1_.rank, h2_.rank, suited, afterHole_, remainder);
            remainder -= std::max(0.0, c.weight);
          }
          if (c.weight <= 0 || !dealFlopCase(c, f, suited, left, random, board_)) continue;
          triple_ = triple;
          boardWeight_ = c.weight;
          out.weight += c.weight;
          if (boxes_ >= 2) removeOtherBoxes(left, random);
          // The situation key combines key 3, the task, the preflop action, the triple and the
          // case, so each flop situation has draws of its own.
          const auto [best, moment] =
              flopDecision(left, streamKey(seed_, {3, task_, static_cast<std::uint64_t>(action),
                                                   static_cast<std::uint64_t>(triple), static_cast<std::uint64_t>(k)}));
          out.value += c.weight * best;
          out.moment += c.weight * moment;
        }
      }
  return out;
}

std::pair<double, double> TaskWalker::flopDecision(const DeckLeft& left, std::uint64_t situationKey) {
  const int m = mode(Flop);
  const double w = handWeight_ * boardWeight_;
  // With prior_ = 0 the preflop stake is neither lost on a fold nor added to the showdown stakes.
  const double preflopStake = prior_ * staked(Preflop, preflopAction_);
  const double F = -1.0 - s_.payoff.blindStake - preflopStake;
  StreetChoice choice;
  CategoryTally tally;
  bool tallied = false;
  std::array<double, 2> V{}, M{};
  ShowdownStakes showdown;  // the actions after which the player decides nothing more
  std::array<int, 2> showdownAction{};
  for (int a = 1; a >= lastAction(Flop); --a) {
    // `tally` and `tallied` carry one flop showdown tally across both actions, so
    // FlopShowdownTally runs at most once per situation.
    const ValueSums sums = flopActionSums(left, situationKey, a, tally, tallied);
    V[a] = choice.value[a] = sums.mean();
    M[a] = sums.secondMoment();
    StreetChoice::foldIfBetter(m, F, V[a], M[a]);
    if (!showdownAfterFlop(a)) continue;
    // The gain from folding after the flop: the folded value minus the action's raw value,
    // weighted by the hand and the board.
    if (V[a] > choice.value[a]) sums_.flopOptionGain[0] += w * (V[a] - choice.value[a]);
    showdownAction[showdown.count] = a;
    showdown.stake[showdown.count++] = prior_ * staked(Preflop, preflopAction_) + staked(Flop, a);
  }
  // An exchange is weighed only for actions that go straight to the showdown, and only when some
  // exchange size is offered.
  if (showdown.count > 0 && (s_.exchangeAvailable[0] || s_.exchangeAvailable[1]))
    exchangeDecision(left, situationKey, showdown, showdownAction, F, V, M);
  // Taken after folding and exchanges are weighed, so best holds the better of both. choice.value
  // keeps the raw values for the rows and for flopBetAndChoice.
  for (int a = 1; a >= lastAction(Flop); --a) choice.take(a, V[a], M[a]);
  if (flopBetOrFoldOnly_) sums_.flopBetAndChoice.add(w, choice.value[1], V[1]);
  countFirstBet(Flop, w, choice, F);
  // About one flop row in five is kept; with the simplified algorithm 5 − 4 = 1, so every row is
  // kept.
  if (s_.writeFiles && m != NoBet && rowDrawn(1.0 / (5 - 4 * fast_))) streetRow(Flop, 3, choice.value, F);
  return {choice.best, choice.bestMoment};
}

void TaskWalker::exchangeDecision(const DeckLeft& left, std::uint64_t situationKey, const ShowdownStakes& showdown,
                                  const std::array<int, 2>& actions, double F, std::array<double, 2>& V,
                                  std::array<double, 2>& M) {
  const std::array<HoldemCard, 3> flop{board_[0], board_[1], board_[2]};
  std::array<double, 2> best{}, bestMoment{};
  std::array<int, 2> winner{};
  // Standing, folding included, is the mark to beat. A candidate replaces it only when strictly
  // better, so ties keep standing and the earlier candidate. winner 0 means standing.
  for (int i = 0; i < showdown.count; ++i) best[i] = V[actions[i]], bestMoment[i] = M[actions[i]];
  for (int c = ReplaceFirst; c <= kExchangeCandidates; ++c) {
    if (!ExchangeCandidateTried(s_, c, h1_, h2_, flop)) continue;
    const CandidateValue e =
        ExchangeCandidateValue(s_, table_, payoff_, left, h1_, h2_, flop, c, showdown, F, situationKey);
    if (e.weight <= 0) continue;
    for (int i = 0; i < showdown.count; ++i)
      if (e.value[i] > best[i]) best[i] = e.value[i], bestMoment[i] = e.moment[i], winner[i] = c;
  }
  const double w = handWeight_ * boardWeight_;
  for (int i = 0; i < showdown.count; ++i) {
    if (winner[i] == 0) continue;
    double& value = V[actions[i]];
    // The line records the best exchange against the value of standing, before that value is
    // overwritten.
    if (s_.writeFiles) sums_.exchangeLines.add(ExchangeLine(winner[i], h1_, h2_, flop, best[i], value));
    // The gain goes to slot 1 or 2 by the number of cards exchanged; slot 0 holds the folding
    // gain.
    sums_.flopOptionGain[ExchangeSize(winner[i])] += w * (best[i] - value);
    value = best[i];
    M[actions[i]] = bestMoment[i];
  }
}

ValueSums TaskWalker::flopActionSums(const DeckLeft& left, std::uint64_t situationKey, int a, CategoryTally& tally,
                                     bool& tallied) {
  // flopAction_ feeds the stakes of the turn and river levels.
  flopAction_ = a;
  if (showdownAfterFlop(a)) {
    if (!tallied) {
      tally = FlopShowdownTally(table_, left, h1_, h2_, {board_[0], board_[1], board_[2]}, situationKey);
      tallied = true;
    }
    // This stake is the one flopDecision records for the exchanges, so a candidate and standing
    // are valued on the same stake.
    return tally.sums(payoff_, prior_ * staked(Preflop, preflopAction_) + staked(Flop, a));
  }
  return mode(Tern) != NoBet ? turnWithDecision(left, situationKey) : turnWithoutDecision(left, situationKey);
}

ValueSums TaskWalker::turnWithDecision(const DeckLeft& left, std::uint64_t situationKey) {
  const int m = mode(Tern);
  // Earlier stakes are scaled by prior_. The turn's own stake is scaled by it only when a river
  // bet follows.
  const double earlier = prior_ * (staked(Preflop, preflopAction_) + staked(Flop, flopAction_));
  const double F = -1.0 - s_.payoff.blindStake - earlier;
  ValueSums flopSums;
  struct RiverCard {
    double weight;
    HoldemCard card;
    DealerTally tally;
  };
  std::array<RiverCard, kMaxRiverCards> rivers;
  forEachTurn(
      left, h1_, h2_, board_, situationKey,
      [&](double wt, const DeckLeft& afterTurn, FlushSuit turnFlush, std::uint64_t rkey) {
        flopSums.weight += wt;
        // The river cards and their showdowns serve every turn action.
        Random random(rkey);
        int riverCount = 0;
        for (int v = 2; v <= 14; ++v)
          drawStreetCard(
              afterTurn, v, turnFlush, 1.0, random, [&](double wv, HoldemCard river, const DeckLeft& afterRiver) {
                board_[4] = river;
                rivers[riverCount++] = {wv, river, DealerShowdown(table_, afterRiver, h1_, h2_, board_, triple_)};
              });
        StreetChoice choice;
        for (int a = 1; a >= lastAction(Tern); --a) {
          ValueSums turnSums;
          // A turn bet that ends the betting, or a river without a bet, goes straight to the
          // stored showdown tallies.
          if ((a == 1 && s_.onlyOneBet) || mode(River) == NoBet) {
            const double stake = staked(Tern, a) + earlier;
            for (int i = 0; i < riverCount; ++i)
              turnSums.add(TallySums(rivers[i].tally, payoff_, stake), rivers[i].weight);
          } else {
            const double B = earlier + prior_ * staked(Tern, a);
            for (int i = 0; i < riverCount; ++i) {
              // board_[4] is reset for each river because riverDecision's row prints the board.
              board_[4] = rivers[i].card;
              riverDecision(rivers[i].tally, rivers[i].weight, B, handWeight_ * boardWeight_ * wt, 1.0, true, turnSums);
            }
          }
          choice.offer(a, turnSums, m, F);
        }
        countFirstBet(Tern, handWeight_ * boardWeight_ * wt, choice, F);
        // Turn rows are kept at 1 in 50, or 1 in 10 with the simplified algorithm.
        if (s_.writeFiles && rowDrawn(1.0 / (50 - 40 * fast_))) streetRow(Tern, 4, choice.value, F);
        flopSums.value += wt * choice.best;
        flopSums.moment += wt * choice.bestMoment;
      });
  return flopSums;
}

ValueSums TaskWalker::turnWithoutDecision(const DeckLeft& left, std::uint64_t situationKey) {
  const double B = prior_ * (staked(Preflop, preflopAction_) + staked(Flop, flopAction_));
  ValueSums flopSums;
  forEachTurnAndRiver(left, h1_, h2_, board_, situationKey, [&](double wt, double wv, const DeckLeft& afterRiver) {
    const DealerTally tally = DealerShowdown(table_, afterRiver, h1_, h2_, board_, triple_);
    // outer = wt folds the turn card's weight into each river's weight, since no turn choice
    // stands between them.
    riverDecision(tally, wv, B, handWeight_ * boardWeight_ * wt, wt, false, flopSums);
  });
  return flopSums;
}

void TaskWalker::riverDecision(const DealerTally& tally, double wv, double B, double statWeight, double outer,
                               bool turnDecision, ValueSums& into) {
  const int m = mode(River);
  // A river fold loses the ante, the blind and everything staked before (B).
  const double F = -1.0 - s_.payoff.blindStake - B;
  StreetChoice choice;
  for (int a = 1; a >= lastAction(River); --a) choice.offer(a, TallySums(tally, payoff_, staked(River, a) + B), m, F);
  countFirstBet(River, statWeight * wv, choice, F);
  // River rows are kept at 1 in 100 under a turn decision and 1 in 500 without one; with the
  // simplified algorithm these become 1 in 20 and 1 in 100.
  if (s_.writeFiles && rowDrawn(turnDecision ? 1.0 / (100 - 80 * fast_) : 1.0 / (500 - 400 * fast_)))
    streetRow(River, 5, choice.value, F);
  into.weight += outer * wv;
  into.value += outer * wv * choice.best;
  into.moment += outer * wv * choice.bestMoment;
}

void TaskWalker::preflopRow(const std::array<double, 2>& value, double fold, double best) {
  Record row;
  // The preflop row names h2_ before h1_, while streetRow names h1_ first. Values are printed in
  // percent of the ante.
  row.A(HoldemCardName(h2_), 3).A(HoldemCardName(h1_), 3);
  const int m = mode(Preflop);
  if (m == NoBet) {
    row.F(best * 100, 8, 2);
  } else {
    row.A("", 2).A(DecisionWord(value[1], m == BetCheckOrFold ? value[0] : kNothingChosen, fold), 6).F(value[1] * 100, 8, 2);
    if (m == BetCheckOrFold) row.F(value[0] * 100, 8, 2);
    row.F(fold * 100, 8, 2);
  }
  sums_.rows[Preflop].add(row.str());
}

void TaskWalker::streetRow(int street, int boardCards, const std::array<double, 2>& value, double fold) {
  Record row;
  row.A(HoldemCardName(h1_), 3).A(HoldemCardName(h2_), 3).A("|", 3);
  for (int i = 0; i < boardCards; ++i) row.A(HoldemCardName(board_[i]), 3);
  const int m = mode(street);
  // A street without a check passes minus infinity, so DecisionWord can never print "chec" there.
  row.A(" ", 1).A(DecisionWord(value[1], m == BetCheckOrFold ? value[0] : kNothingChosen, fold), 6).F(value[1] * 100, 9, 2);
  if (mode(street) == BetCheckOrFold) row.F(value[0] * 100, 9, 2);
  row.F(fold * 100, 9, 2);
  sums_.rows[street].add(row.str());
}

}  // namespace

ValueSums FlopActionSums(const HoldemSettings& settings, const RankPatternValues& table, const HoldemPayoff& payoff,
                         const DeckLeft& left, HoldemCard h1, HoldemCard h2, const std::array<HoldemCard, 3>& flop,
                         int preflopAction, int flopAction, std::uint64_t situationKey) {
  // Files are switched off, so no row stream is drawn. The tally sums are discarded, and one box
  // with seed 0 and task 0 serves.
  MainTaskSums unused;
  HoldemSettings s = settings;
  s.writeFiles = false;
  return TaskWalker(s, table, payoff, 1, 0, 0, unused)
      .flopActionSums(h1, h2, flop, left, preflopAction, flopAction, situationKey);
}

HoldemMainEnumeration::HoldemMainEnumeration(const HoldemSettings& settings, const RankPatternValues& table,
                                             const HoldemPayoff& payoff, int boxes, std::uint64_t seed)
    : s_(settings), table_(table), payoff_(payoff), boxes_(boxes), seed_(seed) {}

std::size_t HoldemMainEnumeration::taskCount() const {
  // A negative accuracy gives no tasks.
  return static_cast<std::size_t>(kHoleClasses) * static_cast<std::size_t>(std::max(0, s_.accuracy));
}

void HoldemMainEnumeration::runTask(std::size_t task, MainTaskSums& sums) const {
  // The tasks of one class are consecutive: with accuracy 3, tasks 0 .. 2 are class 0 and 3 .. 5
  // are class 1. The task number keys the streams, so the repeats draw differently.
  const HoleClass& c = kHoleClassList[task / static_cast<std::size_t>(s_.accuracy)];
  TaskWalker(s_, table_, payoff_, boxes_, seed_, task, sums).run(c.r1, c.r2, c.suited);
}

std::string HoldemMainEnumeration::headerLine(const HoldemSettings& s, int street) {
  const int m = s.streetMode[street];
  if (street == Preflop) {
    Record r;
    r.A("A1 A2", 6);
    if (m == NoBet) return r.A("MO", 8).str();
    r.A("", 7).A("MObet", 8);
    if (m == BetCheckOrFold) r.A("MOchek", 8);
    return r.A("MOpas", 8).str();
  }
  if (m == NoBet) return "";
  static constexpr std::array<const char*, kStreets> kCards{"", "A3 A4 A5", "A3 A4 A5 A6", "A3 A4 A5 A6 A7"};
  // The river header is padded with one space less, matching its extra board card.
  std::string text = std::string("A1 A2  | ") + kCards[street] + (street == River ? "         " : "          ");
  text += m == BetCheckOrFold ? "MObet    MOchek    MOpas" : "MObet    MOpas";
  return (FreeLine() << text).str();
}

}  // namespace ps
