// Every dialog the program defines, built as real widgets: its screenshot,
// its layout (texts fit, controls do not overlap) and the rule that widgets
// and model stay in step while only the user's own edits run routines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "layout_check.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_window.h"
#include "qt_support.h"

namespace {

using ps::ControlKind;
using ps::Dialog;
using ps::qt::DialogWindow;

std::string describe(int resid, const ps::ControlDef& c) {
  return "dialog " + std::to_string(resid) + " control " + std::to_string(c.id) + " (" +
         ps::controlKindName(c.kind) + " \"" + c.text + "\")";
}

QString plain(const QString& s) {
  QString out = s;
  out.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  out.remove(u'&');
  out.replace(u'\x01', u'&');
  return out;
}

// Empty when the widget shows its whole text (blanks around it do not
// count), else how much room the text lacks, in dialog units.
std::string textOverflow(const ps::ControlDef& def, QWidget* w) {
  const QFontMetrics fm(w->font());
  const ps::qt::DialogMetrics& m = ps::qt::dialogMetrics();
  auto check = [&](const QRect& r, int flags, const QString& text) -> std::string {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    const QRect need = fm.boundingRect(QRect(r.x(), r.y(), r.width(), 100000), flags, t);
    if (need.width() > r.width())
      return "its text needs " + std::to_string(static_cast<int>(std::ceil((need.width() - r.width()) / m.unitX))) +
             " more units of width";
    if (need.height() > r.height() + 2)
      return "its text needs " +
             std::to_string(static_cast<int>(std::ceil((need.height() - r.height()) / m.unitY))) +
             " more units of height (or more width)";
    return {};
  };
  switch (def.kind) {
    case ControlKind::Static: {
      auto* l = static_cast<QLabel*>(w);
      return check(l->contentsRect(), l->wordWrap() ? Qt::TextWordWrap : 0, l->text());
    }
    case ControlKind::Button:
      return check(w->rect().adjusted(3, 2, -3, -2), 0, plain(static_cast<QPushButton*>(w)->text()));
    case ControlKind::Check: {
      auto* b = static_cast<ps::qt::DialogCheckBox*>(w);
      return check(b->textRect(), b->textFlags() & Qt::TextWordWrap, plain(b->text()));
    }
    case ControlKind::Group:
      return check(w->rect().adjusted(6, 0, -6, 0), 0, plain(static_cast<QGroupBox*>(w)->title()));
    default:
      return {};
  }
}

TEST(QtDialogs, EveryDefinedDialogIsBuiltAndSaved) {
  const auto ids = ps::definedDialogIds();
  ASSERT_FALSE(ids.empty());
  for (int resid : ids) {
    SCOPED_TRACE("dialog " + std::to_string(resid));
    Dialog d;
    ASSERT_TRUE(d.init(resid));
    DialogWindow w(d, nullptr);
    w.show();
    qttest::settle();
    EXPECT_EQ(w.windowTitle().toStdString(), d.caption());
    const ps::qt::DialogMetrics& m = ps::qt::dialogMetrics();
    EXPECT_EQ(w.size(), QSize(m.px(d.definition()->w), m.py(d.definition()->h)));
    for (const auto& c : d.definition()->controls) {
      if (c.id < 0) continue;
      QWidget* widget = w.widget(c.id);
      ASSERT_NE(widget, nullptr) << describe(resid, c);
      EXPECT_EQ(widget->isVisibleTo(&w), !c.hidden) << describe(resid, c);
      EXPECT_EQ(widget->isEnabled(), !c.disabled) << describe(resid, c);
    }
    EXPECT_TRUE(w.grab().save(qttest::pngPath(QStringLiteral("dialog-%1").arg(resid))));
  }
}

// Every control, numbered or not, lies inside its dialog, shows its whole
// text and covers no other control (a group frame holds controls).
TEST(QtDialogs, EveryTextFitsAndNoControlsOverlap) {
  for (int resid : ps::definedDialogIds()) {
    SCOPED_TRACE("dialog " + std::to_string(resid));
    Dialog d;
    ASSERT_TRUE(d.init(resid));
    DialogWindow w(d, nullptr);
    w.show();
    std::vector<std::pair<const ps::ControlDef*, QRect>> shown;
    std::size_t k = 0;
    for (const auto& c : d.definition()->controls) {
      QWidget* widget = w.widgetAt(k++);
      ASSERT_NE(widget, nullptr) << describe(resid, c);
      if (c.hidden) continue;
      const QRect r = widget->geometry();
      EXPECT_TRUE(w.rect().adjusted(-1, -1, 1, 1).contains(r)) << describe(resid, c) << " lies outside the dialog";
      const std::string overflow = textOverflow(c, widget);
      EXPECT_EQ(overflow, "") << describe(resid, c) << " cuts its text";
      if (c.kind == ControlKind::Group) continue;
      for (const auto& [other, otherRect] : shown)
        EXPECT_FALSE(r.adjusted(1, 1, -1, -1).intersects(otherRect.adjusted(1, 1, -1, -1)))
            << describe(resid, c) << " overlaps " << describe(resid, *other);
      shown.emplace_back(&c, r);
    }
  }
}

// The fonts a desktop may lay the dialogs out with: the dialogs' own, a
// narrower cut of it, and the other common sans-serif families installed.
std::vector<ps::qt::DialogMetrics> desktopFonts() {
  const ps::qt::DialogMetrics& own = ps::qt::dialogMetrics();
  std::vector<ps::qt::DialogMetrics> fonts{own};
  QFont narrow = own.font;
  narrow.setStretch(QFont::Condensed);
  fonts.push_back(ps::qt::dialogMetricsFor(narrow));
  for (const char* family : {"Cantarell", "Noto Sans", "Liberation Sans", "Ubuntu", "Open Sans", "FreeSans"}) {
    if (!QFontDatabase::hasFamily(QString::fromLatin1(family)) || own.font.family() == QString::fromLatin1(family))
      continue;
    QFont f = own.font;
    f.setFamily(QString::fromLatin1(family));
    fonts.push_back(ps::qt::dialogMetricsFor(f));
  }
  return fonts;
}

// Every column heading of every dialog stands over its own field, and every
// row label beside its own row, in each of those fonts.
TEST(QtDialogs, HeadingsStandOverTheirFieldsAndLabelsBesideTheirRows) {
  const auto fonts = desktopFonts();
  for (int resid : ps::definedDialogIds())
    for (const auto& metrics : fonts)
      for (const std::string& problem : qttest::labelPlacementProblems(*ps::findDialogDef(resid), metrics))
        ADD_FAILURE() << problem;
}

// The check itself, on small dialogs: what it must let pass and what it must
// report.
TEST(QtDialogs, TheLabelCheckTellsPlacedFromMisplacedLabels) {
  struct Case {
    const char* what;
    const char* controls;  // below a dialog line of 240 x 80 units
    std::vector<std::string> problems;  // a part of each report, in order
  };
  const Case cases[] = {
      {"a heading centred over each column", R"(static -1 10 4 24 8 "пара" center
static -1 34 4 24 8 "2пары" center
edit 1 11 14 22 11 ""
edit 2 35 14 22 11 "")",
       {}},
      {"a heading drifted off its column", R"(static -1 30 4 30 8 "пара"
edit 1 10 14 22 11 ""
edit 2 70 14 22 11 "")",
       {"\"пара\" is not over its field"}},
      {"two headings in one text", R"(static -1 10 4 48 8 "тройка стрит"
edit 1 11 14 22 11 ""
edit 2 35 14 22 11 "")",
       {"heads 2 columns"}},
      {"two headings set apart by blanks over one field", R"(static -1 4 4 90 8 "обмен1           обмен2"
edit 1 4 14 90 11 "")",
       {"puts two headings over edit 1"}},
      {"a centred title over the columns, headings under it", R"(static -1 10 2 96 8 "Выплаты при игре" center
static -1 10 10 24 8 "пара" center
static -1 34 10 24 8 "флеш" center
static -1 58 10 24 8 "фул" center
static -1 82 10 24 8 "карэ" center
edit 1 11 20 22 11 ""
edit 2 35 20 22 11 ""
edit 3 59 20 22 11 ""
edit 4 83 20 22 11 ""
static -1 10 36 96 8 "Выплаты при \"нет игры\"" center
edit 5 11 46 22 11 ""
edit 6 35 46 22 11 ""
edit 7 59 46 22 11 ""
edit 8 83 46 22 11 "")",
       {}},
      {"a title over headings", R"(static -1 10 2 96 8 "число карт"
static -1 10 10 24 8 "игрока" center
static -1 34 10 24 8 "дилера" center
list 1 11 20 22 11 ""
list 2 35 20 22 11 "")",
       {}},
      {"a caption after its field, a row label far from its field", R"(list 1 4 4 22 12 ""
static -1 28 6 24 8 "боксы"
static -1 4 24 80 8 "Минимальная игра"
list 2 150 22 28 12 "")",
       {}},
      {"a title over the columns that is not centred", R"(static -1 10 4 96 8 "Выплаты при игре"
edit 1 11 14 22 11 ""
edit 2 35 14 22 11 ""
edit 3 59 14 22 11 "")",
       {"columns with \"Выплаты при игре\""}},
      {"a heading of two lines over a list, the upper one drifted", R"(static -1 100 2 36 8 "у дилера" center
static -1 100 10 36 8 "всегда" center
list 1 104 18 28 12 ""
static -1 160 2 36 8 "у игрока"
static -1 180 10 36 8 "всегда" center
list 2 184 18 28 12 "")",
       {"\"у игрока\" is not over its field (list 2"}},
      {"a row label of its own per row, the first cell empty", R"(static -1 4 14 60 9 "Наличие обмена"
check 1 110 14 10 10 ""
static -1 4 26 60 9 "Стоимость обмена"
edit 2 70 25 24 11 ""
edit 3 100 25 24 11 "")",
       {}},
      {"one label beside two rows", R"(static -1 4 14 52 20 "без обмена после обмена"
edit 1 60 13 22 11 ""
edit 2 60 25 22 11 "")",
       {"stands beside 2 rows of fields"}},
      {"a row label below its row's level", R"(static -1 4 23 52 9 "без обмена"
edit 1 60 14 22 11 "")",
       {"is not level with its field edit 1"}},
      {"a text larger than its box", R"(static -1 4 4 20 8 "Минимальная игра"
edit 1 4 14 22 11 "")",
       {"does not fit its box"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto def = ps::parseDialogDef(std::string("dialog 902 240 80 \"\"\n") + c.controls, &error);
    ASSERT_TRUE(def) << error;
    const auto problems = qttest::labelPlacementProblems(*def, ps::qt::dialogMetrics());
    ASSERT_EQ(problems.size(), c.problems.size()) << (problems.empty() ? std::string() : problems.front());
    for (std::size_t k = 0; k < problems.size(); ++k)
      EXPECT_NE(problems[k].find(c.problems[k]), std::string::npos) << problems[k];
  }
}

// Counts the routine calls per control.
struct Calls {
  std::map<int, int> count;
  void bindAll(Dialog& d) {
    for (const auto& c : d.controls())
      if (c.def.id >= 0) d.bind(c.def.id, [this](Dialog&, int id, int) { ++count[id]; });
  }
  int total() const {
    int n = 0;
    for (const auto& [id, k] : count) n += k;
    return n;
  }
};

// A value the program sets shows in the widget and runs no routine; the
// user's own edit of the widget reaches the model and runs its routine once.
// Done for every numbered control of the dialog.
void checkMirror(Dialog& d) {
  const int resid = d.resid();
  Calls calls;
  calls.bindAll(d);
  DialogWindow w(d, nullptr);
  w.show();
  for (const auto& state : d.controls()) {
    const ps::ControlDef c = state.def;
    if (c.id < 0 || c.kind == ControlKind::Group || c.kind == ControlKind::Static) continue;
    SCOPED_TRACE(describe(resid, c));
    const int id = c.id;
    QWidget* widget = w.widget(id);
    ASSERT_NE(widget, nullptr);
    // The user can act on the control only when it is shown and enabled.
    d.set(id, true, ps::Attr::Visible);
    d.set(id, true, ps::Attr::Enabled);
    EXPECT_TRUE(widget->isVisibleTo(&w));
    EXPECT_TRUE(widget->isEnabled());
    calls.count.clear();
    switch (c.kind) {
      case ControlKind::Edit: {
        auto* e = static_cast<QLineEdit*>(widget);
        d.set(id, "12.5");
        EXPECT_EQ(e->text(), QStringLiteral("12.5"));
        EXPECT_EQ(calls.total(), 0);
        qttest::typeOver(e, QStringLiteral("7"));
        std::string text;
        d.get(id, text);
        EXPECT_EQ(text, "7");
        break;
      }
      case ControlKind::Check: {
        auto* b = static_cast<QCheckBox*>(widget);
        d.set(id, true);
        EXPECT_TRUE(b->isChecked());
        d.set(id, false);
        EXPECT_FALSE(b->isChecked());
        EXPECT_EQ(calls.total(), 0);
        b->click();
        bool on = false;
        d.get(id, on);
        EXPECT_TRUE(on);
        break;
      }
      case ControlKind::List: {
        auto* box = static_cast<QComboBox*>(widget);
        d.set(id, 3, ps::Attr::ItemCount);
        d.set(id, "10", 1);
        d.set(id, "20", 2);
        d.set(id, "30", 3);
        d.set(id, "20");
        EXPECT_EQ(box->count(), 3);
        EXPECT_EQ(box->currentText(), QStringLiteral("20"));
        d.set(id, "25");  // not an item: refused, the selection stays
        EXPECT_EQ(box->currentText(), QStringLiteral("20"));
        EXPECT_EQ(calls.total(), 0);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(box, &down);
        int k = 0;
        d.get(id, k);
        EXPECT_EQ(k, 3);
        break;
      }
      case ControlKind::Scroll: {
        auto* s = static_cast<QScrollBar*>(widget);
        d.set(id, 1, ps::Attr::RangeMin);
        d.set(id, 50, ps::Attr::RangeMax);
        d.set(id, 5, ps::Attr::BigStep);
        d.set(id, 10, ps::Attr::Position);
        EXPECT_EQ(s->maximum(), 50);
        EXPECT_EQ(s->value(), 10);
        EXPECT_EQ(calls.total(), 0);
        s->triggerAction(QAbstractSlider::SliderPageStepAdd);
        int position = 0;
        d.get(id, position);
        EXPECT_EQ(position, 15);
        EXPECT_EQ(s->value(), 15);
        break;
      }
      case ControlKind::Button: {
        auto* b = static_cast<QPushButton*>(widget);
        d.set(id, "Нажать");
        EXPECT_EQ(b->text(), QStringLiteral("Нажать"));
        EXPECT_EQ(calls.total(), 0);
        b->click();
        EXPECT_FALSE(d.ended());
        break;
      }
      default:
        break;
    }
    EXPECT_EQ(calls.count[id], 1);
    EXPECT_EQ(calls.total(), 1);
    // Hidden and disabled by the program: the widget follows, no routine runs.
    d.set(id, false, ps::Attr::Enabled);
    EXPECT_FALSE(widget->isEnabled());
    d.set(id, false, ps::Attr::Visible);
    EXPECT_FALSE(widget->isVisibleTo(&w));
    EXPECT_EQ(calls.total(), 1);
    d.set(id, true, ps::Attr::Visible);
    d.set(id, true, ps::Attr::Enabled);
  }
}

// Every kind of control, with every style, in one dialog of its own.
constexpr const char* kAllKinds = R"(dialog 900 200 120 "  ВСЕ ВИДЫ"
group -1 4 4 192 60 "рамка"
static 10 10 14 60 9 "надпись"
edit 11 72 12 40 12 "1.0" right
check 12 10 28 60 10 "слева" textleft
check 13 72 28 60 10 "справа"
list 14 10 44 60 14 ""
scroll 15 72 44 60 10 ""
scroll 16 180 70 10 40 "" vertical
button 1 10 90 40 14 "OK" default
button 2 60 90 40 14 "Отмена"
button 17 110 90 40 14 "скрыта" hidden
edit 18 150 12 40 12 "" disabled
)";

TEST(QtDialogs, WidgetsMirrorTheModelAndOnlyUserEditsRunRoutines) {
  std::string error;
  const auto def = ps::parseDialogDef(kAllKinds, &error);
  ASSERT_TRUE(def) << error;
  {
    SCOPED_TRACE("every kind");
    Dialog d;
    d.init(*def);
    checkMirror(d);
  }
  for (int resid : ps::definedDialogIds()) {
    Dialog d;
    ASSERT_TRUE(d.init(resid));
    checkMirror(d);
  }
}

TEST(QtDialogs, CheckBoxCaptionsStandOnTheirSideAndTakeClicks) {
  std::string error;
  const auto def = ps::parseDialogDef(kAllKinds, &error);
  ASSERT_TRUE(def) << error;
  Dialog d;
  d.init(*def);
  int calls = 0;
  d.bind(12, [&](Dialog&, int, int) { ++calls; });
  DialogWindow w(d, nullptr);
  w.show();
  auto* left = static_cast<ps::qt::DialogCheckBox*>(w.widget(12));
  auto* right = static_cast<ps::qt::DialogCheckBox*>(w.widget(13));
  // The box takes the right end of a caption-left control, the left end of
  // the other.
  EXPECT_EQ(left->textRect().left(), 0);
  EXPECT_LE(left->textRect().right() + 10, left->width());
  EXPECT_GE(right->textRect().left(), 10);
  EXPECT_EQ(right->textRect().right() + 1, right->width());
  // A click on the caption is a click on the box.
  const QPoint caption = left->textRect().center();
  QMouseEvent press(QEvent::MouseButtonPress, caption, left->mapToGlobal(caption), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, caption, left->mapToGlobal(caption), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(left, &press);
  QApplication::sendEvent(left, &release);
  EXPECT_EQ(calls, 1);
  bool on = false;
  d.get(12, on);
  EXPECT_TRUE(on);
  EXPECT_TRUE(w.grab().save(qttest::pngPath(QStringLiteral("all-kinds"))));
}

// A routine that sets other controls runs none of their routines, and the
// widgets show what it set.
TEST(QtDialogs, ValuesSetByARoutineShowButRunNoRoutine) {
  for (int resid : ps::definedDialogIds()) {
    Dialog d;
    ASSERT_TRUE(d.init(resid));
    std::vector<int> edits;
    for (const auto& c : d.controls())
      if (c.def.id >= 0 && c.def.kind == ControlKind::Edit) edits.push_back(c.def.id);
    if (edits.size() < 2) continue;
    SCOPED_TRACE("dialog " + std::to_string(resid));
    Calls calls;
    calls.bindAll(d);
    const int source = edits.front();
    d.bind(source, [&](Dialog& dlg, int id, int) {
      ++calls.count[id];
      std::string text;
      dlg.get(id, text);
      for (int other : edits)
        if (other != id) dlg.set(other, ("=" + text).c_str());
    });
    DialogWindow w(d, nullptr);
    w.show();
    for (int id : edits) {
      d.set(id, true, ps::Attr::Enabled);
      d.set(id, true, ps::Attr::Visible);
    }
    qttest::typeOver(static_cast<QLineEdit*>(w.widget(source)), QStringLiteral("4"));
    EXPECT_EQ(calls.total(), 1);
    for (int other : edits) {
      if (other == source) continue;
      EXPECT_EQ(static_cast<QLineEdit*>(w.widget(other))->text(), QStringLiteral("=4"));
    }
  }
}

// A routine that re-initialises its dialog: the widgets show the fresh state.
TEST(QtDialogs, AReinitialisedDialogIsShownAnew) {
  for (int resid : ps::definedDialogIds()) {
    Dialog d;
    ASSERT_TRUE(d.init(resid));
    int edit = -1;
    for (const auto& c : d.controls())
      if (c.def.id >= 0 && c.def.kind == ControlKind::Edit && !c.def.hidden && !c.def.disabled) edit = c.def.id;
    if (edit < 0) continue;
    SCOPED_TRACE("dialog " + std::to_string(resid));
    const std::string original = d.control(edit)->text;
    d.bind(edit, [resid](Dialog& dlg, int, int) { dlg.init(resid); });
    DialogWindow w(d, nullptr);
    w.show();
    qttest::typeOver(static_cast<QLineEdit*>(w.widget(edit)), QStringLiteral("99"));
    // The first key brought the definition's text back (and unbound the
    // routine); the second key is typed after it.
    EXPECT_EQ(d.control(edit)->text, original + "9");
    EXPECT_EQ(static_cast<QLineEdit*>(w.widget(edit))->text().toStdString(), original + "9");
  }
}

}  // namespace
