// The texts of the stud dialogs as the game writes them, blanks included,
// and the side of each check box's caption.
#include <gtest/gtest.h>

#include <set>

#include "platform/dialog_def.h"

namespace {

// Collects the texts of controls with negative ids, which are the labels that have no number. The
// multiset counts repeated words such as "Bet" or "2" each time they appear. Empty texts are
// skipped.
std::multiset<std::string> unnumberedTexts(const ps::DialogDef& def) {
  std::multiset<std::string> r;
  for (const auto& c : def.controls)
    if (c.id < 0 && !c.text.empty()) r.insert(c.text);
  return r;
}

// Checks the caption, the full multiset of unnumbered labels, and the exact text of each listed
// numbered control. Numbered controls that are not listed are not checked.
void expectTexts(int resid, const std::string& caption, const std::multiset<std::string>& labels,
                 const std::map<int, std::string>& numbered) {
  const ps::DialogDef* def = ps::findDialogDef(resid);
  // ASSERT stops here so that a missing definition is never dereferenced below.
  ASSERT_NE(def, nullptr) << resid;
  EXPECT_EQ(def->caption, caption) << resid;
  EXPECT_EQ(unnumberedTexts(*def), labels) << resid;
  for (const auto& [id, text] : numbered) {
    // The control must exist before its text is read.
    ASSERT_NE(def->find(id), nullptr) << resid << " " << id;
    EXPECT_EQ(def->find(id)->text, text) << resid << " " << id;
  }
}

// Labels keep their trailing and leading blanks, such as in "состав колоды" and " Потери при пасе
// (антэ)", because the comparison is exact.
TEST(StudLabels, SettingsDialog) {
  // A heading stands over each column and a label beside each row: the
  // words of a heading over several columns, or of a label of two rows, are
  // split among them in their order.
  expectTexts(101, "КЕЛВО без джокера",
              {"стандарты", "правил", "число карт", "игрока", "дилера", "открытых", "карт дилера", "Mininum",
               "Maximum", "Bet", "Bet", "у дилера", "у игрока", "всегда", "всегда", "состав колоды                     ",
               "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "число колод", "-", "боксы",
               "допол.", "карты", "точность", "без", "обмена", "обмен1", "обмен2", "обмен3", "обмен4", "обмен5",
               "6-я", "2-й", "обмен", "3-й", "обмен", "выставить", "для всех", "Наличие обмена",
               "Стоимость обмена", "Минимальная игра", "Не платят антэ", "Втемную", "Наличие 2-ого обмена",
               "после покупки 6-й                     ", "Выплаты по Bet  при игре у дилера", "пустая", "А-К", "пара",
               "2пары", "тройка", "стрит", "флеш", "фул", "карэ", "с-флеш", "роял", "покер", "без обмена",
               "после обмена", "для всех", "Выплаты при \"нет игры\" (антэ)", "максимальная выплата (антэ)",
               " Потери при пасе (антэ)", "карта дилера        ", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J",
               "Q", "K", "A", "выставить", "для всех", "пас до обмена", "пас после обмена", "покупка      игры ",
               "стоимость покупки", "дилер сносит", "покупка 2-й раз", "стоимость 2-й покупки", "% выплаты",
               "начиная от", "стоимость", "либо страховка,       либо покупка", "АК на АК", "за", "антэ ",
               "(открытый      покер)", "обмен карт между боксами (свич)", "антэ        после свича"},
              {{2, "X"},
               {1006, "РАСЧЕТ"},
               {1333, "очистить файл"},
               {1119, "    Мин. игра    зависит от Bet"},
               {1275, "оптимизация обменов"},
               {1276, "упрощенный алгоритм"},
               {1334, "писать в файл"},
               {1115, " 6-я карта после обмена 1 "},
               {1271, "возврат сброшенных карт в колоду"},
               {1246, "оплата  без  антэ"},
               {1253, "оплата  без  антэ"},
               {1245, "втемную"},
               {1250, "страховка"},
               {1252, "безопасная"},
               {1257, ""},
               {1262, "двойные комбинации"},
               {1269, "круговой стрит"},
               {1272, "2-2 старше любой пары"},
               {1277, "при АК у дилера все выплаты 1:1"},
               {1270, "просмотр 4 карт дилера"},
               {1014, "дилер меняет 1-2 карты (дро-покер)"},
               {1179, "без блефа"},
               {1118, "не меняем на стрит с 1в. "}});
  // Captions show left of their boxes, except three; most edits centre
  // their text, the fold losses align it left.
  const ps::DialogDef* def = ps::findDialogDef(101);
  // These are the only three checks whose caption sits right of the box. All other captioned
  // checks keep textLeft.
  const std::set<int> captionRight{1275, 1276, 1334};
  // This list holds both fold rows together with their for-all edits 1222 and 1226. Every other
  // edit must be centred.
  const std::set<int> foldLosses{1219, 1211, 1212, 1213, 1214, 1208, 1207, 1206, 1205, 1204, 1215, 1216, 1218, 1222,
                                 102,  103,  104,  105,  106,  107,  1229, 1230, 1231, 1232, 1233, 1234, 1235, 1226};
  for (const auto& c : def->controls) {
    // Checks with empty text, such as 1257, are not checked for caption side.
    if (c.kind == ps::ControlKind::Check && !c.text.empty()) {
      EXPECT_EQ(c.textLeft, !captionRight.count(c.id)) << c.id;
    }
    if (c.kind == ps::ControlKind::Edit) {
      EXPECT_EQ(c.align, foldLosses.count(c.id) ? ps::Align::Left : ps::Align::Center) << c.id;
    }
  }
  // The "X" control 2 is hidden in the definition itself, and 1062 and 1009 start out disabled.
  EXPECT_TRUE(def->find(2)->hidden);
  EXPECT_TRUE(def->find(1062)->disabled);
  EXPECT_TRUE(def->find(1009)->disabled);
}

TEST(StudLabels, SideDialogs) {
  // 105 carries OK and CANCEL. Some labels repeat with different blanks, such as "  пара" and "
  // пара", and each must be present as written.
  expectTexts(105, "ДВОЙНЫЕ КОМБИНАЦИИ",
              {"выплата за вторую комбинацию в антэ", "  пара", "2 пары", "тройка", "стрит", "флеш", "фул", " карэ",
               "с-флеш", "Роял", "А-К на 5 картах", "А-К на 6 картах", " пара", "2пары", "стрит", "флеш", "фул",
               "с-флеш"},
              {{1006, "OK"}, {2, "CANCEL"}});
  // The bet sizes 1 to 10 are unnumbered labels in 126, added to its two headings.
  std::multiset<std::string> bets{"Размер ставки Bet", "Минимальная игра"};
  for (int b = 1; b <= 10; ++b) bets.insert(std::to_string(b));
  expectTexts(126, "МИНИМАЛЬНАЯ ИГРА ДИЛЕРА", bets, {{1006, "OK"}, {2, "CANCEL"}});
  // Dialog 128 has an empty caption and only an OK button among the numbered controls checked.
  expectTexts(128, "", {"если у дилера на открытых картах", "и выше, ", "обмен в светлую"}, {{1006, "OK"}});
  // 72 pay edits in 105, 28 of them open for input; ten lists in 126.
  int edits = 0, open = 0;
  // Every edit in 105 is counted, and the ones that are not disabled are counted separately.
  for (const auto& c : ps::findDialogDef(105)->controls)
    if (c.kind == ps::ControlKind::Edit) {
      ++edits;
      if (!c.disabled) ++open;
    }
  EXPECT_EQ(edits, 72);
  EXPECT_EQ(open, 28);
  // Each of the ten ids from 1531 to 1540 in dialog 126 must be a list. 1540 is also the list that
  // the threshold dialog dumps.
  for (int id = 1531; id <= 1540; ++id)
    EXPECT_EQ(ps::findDialogDef(126)->find(id)->kind, ps::ControlKind::List) << id;
}

}  // namespace
