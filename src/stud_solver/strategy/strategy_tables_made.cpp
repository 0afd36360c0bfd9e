// The tables of made hands: the sixth card and exchanges of one or two cards
// with two pairs to quads, and with a made straight or flush.
#include <array>

#include "common/record.h"
#include "stud_eval/cards.h"
#include "stud_shared/kinds_of_play.h"
#include "stud_solver/strategy/strategy_files.h"
#include "stud_solver/stud_settings.h"

namespace ps {

namespace {

// Codes of one block by dealer class 1..4, each a value per kb.
using ClassCodes = std::array<std::vector<int>, 5>;

// The dealer-card table of a block: one row per dealer class the case
// shows, a cell per kb ("-", "1", "2", "+").
void writeDealerCardTable(const StrategyTableContext& c, const ClassCodes& codes, TextLines& out) {
  const int q = c.qualifier, n = c.openCards();
  TableLayout t;
  t.columns = c.columns();
  t.filter = RowFilter::sumAbove(0);
  t.format = [](int code) { return std::string(1, "-12+"[code]); };
  auto row = [&](const char* label, int width, int d) { t.rows.push_back({{{label, width}}, codes[d], {}}); };
  if (q < 200 && n == 2) {
    t.header = {{"kb", 9}};
    row("B1=2..Q", 9, 1);
    row("B1=A(K)", 9, 2);
    row("B1=A,B2=K", 9, 3);
    row("B1=B2", 9, 4);
  } else if (q < 200 && n == 1) {
    t.header = {{"kb", 7}};
    row("B=2..Q", 7, 1);
    row("B=A(K)", 7, 2);
  } else if (n == 2) {
    t.header = {{"kb", 7}};
    row("B1/=B2", 7, 1);
    row("B1=B2", 7, 4);
  } else {
    if (n == 1) t.header = {{"kb", 2}};
    row("", 2, 1);
  }
  writeTable(out, t);
}

bool anyCode(const ClassCodes& codes) {
  for (const auto& kbs : codes)
    for (int v : kbs)
      if (v > 0) return true;
  return false;
}

}  // namespace

// Two pairs, trips, a full house or quads: when the sixth card or an
// exchange of one or two cards beats standing, by the cards of the hand's
// ranks seen (ka1), the dealer's cards and kb; "1" for a hand whose first
// card is 2..Q, "2" for one with K or A (with double-combination pays), "+"
// for both.
void writeMadeHandTables(const StrategyTableContext& c, StrategySection& s) {
  const StudSettings& o = c.settings;
  const int cols = c.columns();
  TextLines& out = s.main;
  struct Slot {
    int slot, kind;
    const char* titles[4];  // two pairs, trips, full house, quads
  };
  // Two pairs under the two-card exchange are gathered but left out of the
  // file: the block has no title of its own.
  static const Slot kSlots[3] = {
      {2, Exchange2, {nullptr, "    Обмен 2 карт, тройная.", "    Обмен 2 карт, фул-хаус.", "    Обмен 2 карт, карэ."}},
      {1, Exchange1,
       {"    Обмен 1 карты, 2 пары.", "    Обмен 1 карты, тройная.", "    Обмен 1 карты, фул-хаус",
        "    Обмен 1 карты, карэ."}},
      {0, SixthCard,
       {"    Покупка 6-й карты, 2 пары.", "    Покупка 6-й карты, тройная.", "    Покупка 6-й карты, фул-хаус.",
        "    Покупка 6-й карты, карэ."}},
  };
  static const int kCategories[4] = {TwoPairs, Trips, FullHouse, Quads};
  for (const Slot& slot : kSlots) {
    if (!c.available(slot.kind)) continue;
    const bool sixth = slot.kind == SixthCard;
    for (int k = 0; k < 4; ++k) {
      const int category = kCategories[k];
      if (!slot.titles[k]) continue;
      std::array<ClassCodes, 3> codes;  // by ka1 0..2
      int noteFlag = 0;
      for (int ka1 = 0; ka1 <= 2; ++ka1)
        for (int d = 1; d <= 4; ++d)
          for (int kb = 0; kb < cols; ++kb) {
            auto fav = [&](int high) {
              return kExchangeRule.favours(c.sums(statKey(StatTable::MadeHand, slot.slot, category, ka1, d, kb, high)));
            };
            const int code = fav(1) ? (fav(2) ? 3 : 1) : (o.doubleCombinations && fav(2) ? 2 : 0);
            if (code == 1 || code == 2) noteFlag = std::max(noteFlag, code);
            codes[ka1][d].push_back(code);
          }
      if (!anyCode(codes[0]) && !anyCode(codes[1]) && !anyCode(codes[2])) continue;

      freeLine(out, slot.titles[k]);
      for (int ka1 = 0; ka1 <= 2; ++ka1) {
        if (!anyCode(codes[ka1])) continue;
        out.push_back(Record().A("           ka1=", 15).I(ka1, 1).str());
        writeDealerCardTable(c, codes[ka1], out);
      }
      if (sixth && o.doubleCombinations) {
        if (noteFlag >= 1) freeLine(out, " 1 - покупаем, если на руке нет ни туза ни короля.");
        if (noteFlag == 2) freeLine(out, " 2 - покупаем, если на руке есть туз или король.");
      } else if (noteFlag >= 1) {
        static const char* const kNotes[2][2][3] = {
            // Exchange: two pairs, trips, full house or quads; note 1 then note 2.
            {{" 1 - меняем, если A1=2..Q (напр. JJ883 - меняем, KK883 - не меняем).",
              " 1 - меняем, если A1=2..Q (напр. JJJ52 - меняем, KKK52 - не меняем).", " 1 - меняем, если A1=2..Q."},
             {" 2 - меняем, если A1=A(K) (напр. KK883 - меняем, JJ883 - не меняем).",
              " 2 - меняем, если A1=A(K) (напр. KKK52 - меняем, JJJ52 - не меняем).", " 2 - меняем, если A1=A(K)."}},
            // Sixth card.
            {{" 1 - покупаем, если A1=2..Q (напр. JJ883 - покупаем, KK883 - не покупаем).",
              " 1 - покупаем, если A1=2..Q (напр. JJJ52 - покупаем, KKK52 - не покупаем).",
              " 1 - покупаем, если A1=2..Q."},
             {" 2 - покупаем, если A1=A(K) (напр. KK883 - покупаем, JJ883 - не покупаем).",
              " 2 - покупаем, если A1=A(K) (напр. KKK52 - покупаем, JJJ52 - не покупаем).",
              " 2 - покупаем, если A1=A(K)."}},
        };
        const int text = category == TwoPairs ? 0 : category == Trips ? 1 : 2;
        freeLine(out, kNotes[sixth][0][text]);
        if (noteFlag == 2) freeLine(out, kNotes[sixth][1][text]);
      }
      freeLine(out, "");
    }
  }
}

// A made straight or flush: when the one-card exchange or the sixth card
// beats standing, by the straight-flush draw the hand holds.
void writeMadeDrawHandTables(const StrategyTableContext& c, StrategySection& s) {
  const int cols = c.columns();
  TextLines& out = s.main;
  for (int slot : {1, 2}) {
    const int kind = slot == 1 ? Exchange1 : SixthCard;
    if (!c.available(kind)) continue;
    for (int category : {Straight, Flush}) {
      ClassCodes codes;
      bool note = false;
      for (int d = 1; d <= 4; ++d)
        for (int kb = 0; kb < cols; ++kb) {
          int code = 0;
          for (int draw = 1; draw <= 3; ++draw)
            if (kExchangeRule.favours(c.sums(statKey(StatTable::MadeDrawHand, slot, category, draw, d, kb))))
              code = draw;  // the highest favourable draw code stands
          note = note || code == 1 || code == 2;
          codes[d].push_back(code);
        }
      if (!anyCode(codes)) continue;
      const bool exchange = kind == Exchange1;
      if (category == Straight)
        freeLine(out, exchange ? "    Обмен 1 карты, готовый стрит." : "    Покупка 6-й карты, готовый стрит.");
      else
        freeLine(out, exchange ? "    Обмен 1 карты, готовый флеш." : "    Покупка 6-й карты, готовый флеш.");
      writeDealerCardTable(c, codes, out);
      if (note)
        freeLine(out, exchange ? " 2 - меняем на стрит-флеш с 1-2в., 1 - меняем только на стрит-флеш с 2в."
                               : " 2 - покупаем на стрит-флеш с 1-2в., 1 - покупаем только на стрит-флеш с 2в.");
      freeLine(out, "");
    }
  }
}

}  // namespace ps
