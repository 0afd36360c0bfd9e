// Standing, the play without exchange: the dealer's count against the dealt
// hand, the bet's value with insurance and the purchase of a game, the fold;
// then the kinds of play that may beat it, and the situation's share of the
// pass's sums.
#include <algorithm>
#include <vector>

#include "joker_solver/joker_class_files.h"
#include "joker_solver/joker_class_lines.h"
#include "joker_solver/joker_options.h"
#include "joker_solver/joker_strategy_records.h"
#include "joker_solver/joker_walker.h"

namespace ps {

// Values standing for the dealt situation in three steps: the unseen-card figures, then the
// dealer's count against playerValue_, then the bet with insurance and purchase, set against the
// fold. The results land in figures_, outcome_, betValue_ and the stand fields, which
// describeDealt, exchanges, accumulate and strategySums read afterwards.
void JokerWalker::standing() {
  JokerUnseenInputs in;
  in.openRank = openRank_;
  in.jokerRank = jokerRank_;
  in.dealerDeck = dealerDeck_;
  in.deckComposition = o_.deckComposition.data();
  in.deckSize = s_.deckSize;
  in.fiftyThirdCard = o_.fiftyThirdCard;
  in.jokerCount = o_.jokerCount;
  in.showdownsAndJokers = o_.showdownsAndJokers;
  in.jokerRankMatchesJoker = t_.jokerRankMatchesJoker;
  in.informationExchange = o_.informationExchange == 1;
  in.boxes = s_.boxes;
  in.additionalCards = s_.additionalCards;
  in.openCardMayBeJoker = openCardMayBeJoker_;
  in.openRankSeen = openRankSeen_;
  in.otherSeen = otherSeen_;
  in.jokersSeen = jokersSeen_;
  in.unseen = unseenNow_;
  in.playerRanks = sorted_;
  // The figures function returns its check lines here, and each one is passed on to diag_.
  std::vector<std::string> checks;
  figures_ = jokerUnseenFigures(in, &checks);
  const JokerUnseenFigures& figures = figures_;
  for (const std::string& line : checks) diag_.add(line);

  JokerDealerQuery q;
  q.playerValue = playerValue_;
  q.qualifier = o_.noExchangeQualifier;
  q.openRank = openRank_;
  q.jokerRank = jokerRank_;
  q.deck = dealerDeck_;
  q.suits = suits_;
  setFlushSuits(q, openSuit_, o_.rules.plusFourToFlush);
  q.matchingRanks = matchingRanks(openRank_, jokerRank_, o_.showdownsAndJokers, t_.jokerRankMatchesJoker);
  // The other boxes' ratio is used only when the dealer shows a card and the players exchange
  // information.
  q.otherBoxesRatio = openRank_ != 0 && o_.informationExchange == 1;
  q.dealerOtherCards = figures.dealerOther;
  q.unseenOtherCards = figures.unseenOther;
  counter_.count(t_.dealer, q);
  outcome_ = counter_.outcome(playerValue_, o_.noExchangeQualifier, s_.kickerWeight);

  const JokerBet bet = jokerBet(o_, playerValue_, jokers_ > 0, outcome_);
  const double pNG = outcome_.dealerNoGame, pW = outcome_.winShare(), pL = outcome_.lossShare();
  // E is the expected result in antes and Q its second moment. Insurance and the purchase of a
  // game adjust both in place, and only when either option is switched on.
  double E = bet.value, Q = bet.moment;
  if (o_.insurance == 1 || o_.buyGame == 1) {
    const JokerOptionHand h = jokerOptionHand(playerValue_, bet, outcome_, dealerDeck_, figures, openRank_,
                                              openCardMayBeJoker_, o_.noExchangeQualifier, o_.buyWithoutAnte);
    addInsuranceAndPurchase(s_, h, E, Q);
  }

  // Keeps the bet's value before the fold is weighed, so the strategy sums still see it after a
  // fold.
  betValue_ = E;
  const double foldLoss = o_.foldLossBeforeExchange[openRank_];
  // The fold loss is read by the open card's rank and is negative. With a fold loss of -1 and E of
  // -1.3 the player folds, giving value -1 and moment 1, and a tie also folds. A set
  // blind-exchange flag for standing keeps the bet.
  if (foldLoss >= E && o_.blindExchange[NoExchange] == 0) {
    standValue_ = foldLoss;
    standMoment_ = foldLoss * foldLoss;
    standFold_ = 1;
    // A fold leaves no win, loss or dealer-no-game share.
    standWin_ = standLoss_ = standNoGame_ = 0;
  } else {
    standValue_ = E;
    standMoment_ = Q;
    standFold_ = 0;
    standWin_ = pW;
    standLoss_ = pL;
    standNoGame_ = pNG;
  }
}

// Copies the hand and standing's figures into dealt_ for the exchange search and the strategy
// sums, so it must run after standing has filled figures_.
void JokerWalker::describeDealt() {
  JokerExchangeSituation& x = dealt_;
  std::copy(hand_, hand_ + 5, x.hand);
  std::copy(sorted_, sorted_ + 5, x.sorted);
  x.value = playerValue_;
  x.offPosition = offPosition_;
  x.openRank = openRank_;
  x.openSuit = openSuit_;
  x.jokerRank = jokerRank_;
  x.openCardMayBeJoker = openCardMayBeJoker_;
  x.dealerDeck = dealerDeck_;
  x.suits = suits_;
  x.unseen = unseenNow_;
  x.figures = figures_;
}

// Both pointers are cleared first, so a previous situation's search is never reused when no kind
// of play is available.
void JokerWalker::exchanges() {
  played_ = nullptr;
  searched_ = nullptr;
  if (!exchange_.anyKind()) return;
  const JokerExchangeResult& r = exchange_.search(dealt_, streams_, diag_);
  searched_ = &r;
  // A tie stands.
  if (r.best.value > standValue_) played_ = &r.best;
}

void JokerWalker::accumulate() {
  SituationResult r;
  r.weight = weight_;
  // The category is the hundreds of the value, clamped to 0..10: 914 gives 9 and 1000 gives 10.
  r.category = std::clamp(static_cast<int>(playerValue_ / 100), 0, 10);
  r.shape = shape_;
  r.dealerNoGame = outcome_.dealerNoGame;
  r.standing = {standValue_, standMoment_, standWin_, standLoss_, standNoGame_, standFold_};
  // The dealer's count for standing, and those of the exchange search.
  r.evaluatorCalls = 1 + (searched_ ? searched_->evaluatorCalls : 0);
  PlayedOutcome played;
  if (played_) {
    const JokerPlay& p = *played_;
    // The pointers refer into the exchange search's result, so addSituation must read them before
    // the next search.
    played = {p.kind, p.value, p.moment, &p.category, &p.win, &p.loss, &p.noGame, &p.fold, {}, {}};
    r.played = &played;
  }
  sums_.addSituation(r);
}

// The stream of the class files' sampling, apart from every draw that
// values the situation.
constexpr std::uint64_t kClassLineSampling = 0x100;

// Sets shape_, which accumulate reads, so it has to run before accumulate. Class lines are written
// only when an exchange beats standing and class files are open.
void JokerWalker::classify() {
  JokerDealtHand h;
  h.hand = hand_;
  h.sorted = sorted_;
  h.value = playerValue_;
  h.suitClass = suitClass_;
  h.offPosition = offPosition_;
  h.openRank = openRank_;
  h.sixthCardOffered = o_.exchangeAvailable[SixthCard] == 1;
  const JokerHandClass cls = jokerHandClass(h);
  shape_ = cls.shape;
  if (played_ && classLines_) classLine(cls.classCode);
}

void JokerWalker::classLine(int classCode) {
  // Every hand of suit class 1 is written; other hands are sampled with a draw from their own
  // stream, which leaves the valuation draws unchanged.
  if (suitClass_ != 1) {
    const double u = streams_.of(kClassLineSampling).next();
    if (!jokerClassLineSampled(suitClass_, playerValue_, u)) return;
  }
  // Jokers out of the dealer's deck: the set count minus those still in it.
  const int jokersOut = o_.jokerCount - dealerDeck_[kJokerCode];
  const int kb = jokerClassLineKb(o_, openRank_, openRankSeen_, jokersOut, openCardMayBeJoker_);
  const int channel = jokerKbChannel(classCode, kb);
  const JokerPlay& p = *played_;
  JokerClassLine line;
  line.hand = hand_;
  // The kind is stored relative to NoExchange.
  line.kind = p.kind - NoExchange;
  line.first = p.first;
  line.second = p.second;
  line.openCard = openRank_ != 0;
  line.openCardCode = 10 * openRank_ + openSuit_;
  line.kb = kb;
  line.playValue = p.value;
  line.standValue = standValue_;
  line.jokerRank = jokerRank_;
  appendJokerClassLine(classLines_->begin(channel), line);
  classLines_->end();
  // The line of remaining ranks is added only without information exchange and with more than one
  // box.
  if (o_.informationExchange == 0 && s_.boxes > 1) {
    appendRemainingRanks(classLines_->begin(channel), dealerDeck_);
    classLines_->end();
  }
}

void JokerWalker::strategySums() {
  JokerStrategySituation x;
  x.dealt = &dealt_;
  x.weight = weight_;
  x.jokers = jokers_;
  x.suitClass = suitClass_;
  x.naturalSuit = naturalSuit_;
  x.openRankSeen = openRankSeen_;
  x.betValue = betValue_;
  x.standValue = standValue_;
  x.exchange = searched_;
  // searched_ is null when no kind of play was searched, and the recorder receives it as it
  // stands.
  recordJokerStrategySums(s_, *strategy_, x, *strategyLog_, diag_);
}

}  // namespace ps
