// The value of six cards after the sixth card is bought: four of a kind
// beside a pair counts the four, whichever rank is higher, with and without
// a joker among the six.
#include <gtest/gtest.h>

#include "joker_solver/joker_six_cards.h"

namespace {

using ps::JokerHandRules;

struct SixCase {
  const char* what;
  int cards[6];  // 10 x rank + suit, a joker 150
  double expected;
  void (*tweak)(JokerHandRules&) = nullptr;
};

void jokerNoCard(JokerHandRules& h) { h.jokerHasSuitAndRank = 0; }
void tripsToQuads(JokerHandRules& h) { h.rules.plusTrips = 2; }  // "карэ"
void tripsToQuadsNoCard(JokerHandRules& h) {
  tripsToQuads(h);
  jokerNoCard(h);
}

TEST(JokerSixCards, FourOfAKindBesideAPairCountsTheFour) {
  const SixCase cases[] = {
      {"four kings beside a pair of aces", {141, 142, 131, 132, 133, 134}, 813},
      {"four kings beside a pair of fives", {51, 52, 131, 132, 133, 134}, 813},
      {"four fives beside a pair of aces", {141, 142, 51, 52, 53, 54}, 805},
      // The joker makes four kings of three under "карэ"; as the ace it
      // stands for, three aces and three kings are only a full house.
      {"joker, three kings and a pair of aces, \"карэ\"", {150, 131, 132, 133, 142, 143}, 813, tripsToQuads},
      {"the same, the joker no card of its own", {150, 131, 132, 133, 142, 143}, 813, tripsToQuadsNoCard},
      {"joker, three kings and a pair of aces, a full house", {150, 131, 132, 133, 142, 143}, 714, jokerNoCard},
  };
  for (const SixCase& c : cases) {
    JokerHandRules rules;
    if (c.tweak) c.tweak(rules);
    EXPECT_DOUBLE_EQ(ps::jokerSixCardValue(rules, c.cards, 2, 1, 14), c.expected) << c.what;
  }
}

}  // namespace
