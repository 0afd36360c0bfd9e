#pragma once
// Which cards of the dealt hand a candidate keeps: an exchange of one or two
// cards throws the positions `first` (and `second`), an exchange of three or
// four keeps them, the exchange of five keeps none and the sixth card keeps
// all (positions 1..5 of the hand in hand order).
#include "stud_shared/kinds_of_play.h"

namespace ps {

inline bool keepsPosition(int kind, int first, int second, int pos) {
  switch (kind) {
    case Exchange1: return pos != first;
    case Exchange2: return pos != first && pos != second;
    case Exchange3: return pos == first || pos == second;
    case Exchange4: return pos == first;
    case Exchange5: return false;
    default: return true;
  }
}

}  // namespace ps
