#include "joker_solver/joker_settings.h"

#include <numeric>

namespace ps {

int JokerSettings::deckSize() const {
  return std::accumulate(deckComposition.begin() + 2, deckComposition.begin() + 15, 0);
}

}  // namespace ps
