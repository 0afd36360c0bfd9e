#pragma once
// Blocks of the strategy files' legend ("Обозначения:") that both stud games
// print word for word.
#include <span>

#include "common/strategy_table.h"

namespace ps::legend {

// The signs of the table cells.
inline constexpr const char* kCellSigns[] = {
    "+ - меняем всегда;",
    "- пасуем всегда, не меняем никогда, либо невозможная ситуация;",
    "* - невозможная ситуация;",
    "x - любая карта (карты, комбинации карт);",
};

// The counts of matching cards in exchange tables.
inline constexpr const char* kMatchCounts[] = {
    "A* - карта, нужная для образования стрита;",
    "ka1 - число совпадений с картами, нужными для образования комбинаций:",
    "  при обмене на флеш из 4 карт ka1 - число совпадений с мастью флеша,",
    "  при обмене на стрит из 4 карт ka1 - число совпадений с A*,",
    "  при обмене без пары ka1 - число совпадений с картами, остающимися на руке;",
    "  при обмене к паре ka1 - число совпадений с парными картами;",
    "ka2 - число совпадений с непарными картами при обмене к паре;",
};

// Suits and the sum of card points.
inline constexpr const char* kSuitsAndPoints[] = {
    "s,c,d,h - масти карт;",
    "o - разномастные карты;",
    "s - одномастные карты;",
    "При подсчете суммы карт считаем, что A - 14 очков,K-13,Q-12,J-11,10-10,...2-2;",
};

// The three-card combinations (after their heading) and the notes on what
// the pair and one- or two-card tables show.
inline constexpr const char* kThreeCardCombinationsAndNotes[] = {
    "strit3 - стрит с 3 вариантами (QJ10, J109,543);",
    "strit2 - стрит с 2 вариантами (KQJ, KQ10, QJ9, Q109, 432);",
    "strit1 - стрит с 1 вариантом (AKQ, AQJ, AJ10, QJ8, Q108, Q98, 632, A42);",
    "flush - флеш (Ad Jd 5d);",
    "s-flush3 - стрит-флеш с 3 вариантами (Qd Jd 10d);",
    "s-flush2 - стрит-флеш с 2 вариантами (Qd Jd 9d);",
    "s-flush1 - стрит-флеш с 1 вариантом (Qd Jd 8d);",
    "nothing - отсутствие комбинаций (K J 8).",
    "",
    "В таблицах обмена к паре указана максимальная пара, к которой покупаем",
    " (или разбиваем).",
    "В таблицах обмена 1-2 карт без пары указана минимальная сумма очков карт,",
    " составляющих комбинацию.",
};

// With one open dealer card: what the tables of three to five cards show.
inline constexpr const char* kOneOpenCardRanges[] = {
    "В таблицах обмена 3-5 карт без пары указаны карты дилера (нижняя и верхняя",
    " границы диапазона), против которых обмен целесообразен.",
};

// How to read the tables, in order.
inline constexpr const char* kExchangeAlgorithm[] = {
    "",
    "  Алгоритм действий:",
    "1) В соответствии с таблицами оцениваем возможность обмена 1 карты",
    " (покупки 6-й карты). Если такой обмен не целесообразен:",
    "2) Оцениваем возможность обмена 2 карт. Если обмен не целесообразен:",
    "  ...",
    "5) Оцениваем возможность обмена 5 карт. Если обмен не целесообразен:",
    "6) Забиваем bet, или уходим в соответствии с таблицей минимальных комбинаций.",
};

// Adds the block's lines as free-format lines.
inline void add(TextLines& out, std::span<const char* const> block) {
  for (const char* text : block) freeLine(out, text);
}

}  // namespace ps::legend
