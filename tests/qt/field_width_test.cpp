// Every field the program writes into shows the widest text it can get, in
// the dialogs' own font, as the window lays the dialog out: a figure cut to
// its last digits ("4.33856" for 44.33814) reads as another figure.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "common/record.h"
#include "holdem/holdem_common.h"
#include "holdem/holdem_dialog.h"
#include "omaha/omaha_dialogs.h"
#include "joker_solver/joker_results_dialog.h"
#include "layout_check.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_shell.h"
#include "qt_support.h"
#include "stud_shared/exchange_details.h"
#include "stud_solver/results_dialog.h"
#include "threecard/threecard_dialogs.h"
#include "threecard/threecard_solver.h"

namespace {

using ps::ControlKind;
using ps::Dialog;
using ps::qt::DialogWindow;
using qttest::shell;

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The widest text each field of each dialog has been given, by dialog and
// control id.
class WidestTexts {
 public:
  WidestTexts() : metrics_(ps::qt::dialogMetrics().font) {}

  // Takes the texts of every edit and numbered static of the dialog now.
  void take(const Dialog& d) {
    auto& fields = byDialog_[d.resid()];
    for (const ps::ControlState& c : d.controls()) {
      if (c.def.id < 0 || (c.def.kind != ControlKind::Edit && c.def.kind != ControlKind::Static)) continue;
      if (!c.visible) continue;  // a hidden field shows nothing
      const QString text = fromUtf8(c.text).trimmed();
      if (text.isEmpty()) continue;
      QString& widest = fields[c.def.id];
      if (metrics_.horizontalAdvance(text) > metrics_.horizontalAdvance(widest)) widest = text;
    }
  }
  void take(int resid, int id, const std::string& text) {
    Dialog d;
    ASSERT_TRUE(d.init(resid));
    d.set(id, std::string_view(text));
    take(d);
  }
  const std::map<int, std::map<int, QString>>& byDialog() const { return byDialog_; }

 private:
  QFontMetrics metrics_;
  std::map<int, std::map<int, QString>> byDialog_;
};

// A settings dialog as its routines fill it: opened from the menu, then every
// item of every list chosen (the rule standards among them), every check box
// turned over and back, and every field with a routine given a text that does
// not read. Side dialogs it opens are taken as they open.
void takeMenuDialogs(WidestTexts& widest) {
  int depth = 0;
  shell().setDialogShownHook([&](DialogWindow& w) {
    Dialog& d = w.model();
    widest.take(d);
    if (depth++ == 0) {
      for (std::size_t k = 0; k < d.controls().size(); ++k) {
        const ps::ControlState c = d.controls()[k];
        if (c.def.id < 0) continue;
        if (c.def.kind == ControlKind::List) {
          for (int item = 1; item <= static_cast<int>(d.controls()[k].items.size()); ++item) {
            d.userSelect(c.def.id, item);
            widest.take(d);
          }
        } else if (c.def.kind == ControlKind::Check) {
          d.userCheck(c.def.id, !c.checked);
          widest.take(d);
          d.userCheck(c.def.id, c.checked);
          widest.take(d);
        } else if (c.def.kind == ControlKind::Edit && c.routine) {
          d.userText(c.def.id, "?");
          widest.take(d);
          d.userText(c.def.id, c.text);
          widest.take(d);
        }
      }
    }
    --depth;
    w.reject();
    if (!d.ended()) d.end(2);
  });
  for (QAction* top : shell().menuBar()->actions()) {
    if (!top->menu()) continue;
    for (QAction* entry : top->menu()->actions()) entry->trigger();
  }
  shell().setDialogShownHook({});
}

// The figures a pass can come to, at the ends of their ranges: a share of
// hands is 0 .. 100 %, an expected value or a gain -100 .. 100 % of the ante
// (every bet can be lost; standing may be barred), a deviation below 1000
// antes, a computation shorter than 10 000 minutes.
constexpr double kLoss = -1.0;  // of the ante
constexpr double kDeviation = 999.999;
constexpr double kMinutes = 9999.99;

void takeStudResults(WidestTexts& widest) {
  // A grid row is a share of hands: one cell (and the sum) reaches 100 %.
  for (int category = 0; category < 11; ++category) {
    ps::StudFigures f;
    f.expectedValue = kLoss;
    f.standardDeviation = kDeviation;
    f.noGameProbability = 1;
    f.switchProbability = 1;
    for (auto& row : f.tables.resultTable) row[category] = 1;
    for (int k = 1; k <= 8; ++k) f.tables.kindOfPlayGain[k] = 100 * kLoss;
    for (int shares : {0, 1}) {
      for (int k = 1; k <= 8; ++k) f.tables.kindOfPlayShare[k] = shares * (k == category % 8 + 1 ? 100 : 0);
      for (int mode : {0, 1}) {
        Dialog d;
        ps::FillStudResults(d, {f, kMinutes, mode, 1});
        widest.take(d);
      }
      Dialog j;
      ps::FillJokerResults(j, {f, kMinutes, true});
      widest.take(j);
    }
  }
  ps::ExchangeStats stats;
  for (auto& row : stats.share) row.fill(100);
  for (auto& row : stats.gain) row.fill(100 * kLoss);
  for (int resid : {ps::kStudShareDetails, ps::kStudGainDetails, ps::kJokerShareDetails, ps::kJokerGainDetails}) {
    Dialog d;
    ps::FillExchangeDetails(d, resid, stats);
    widest.take(d);
  }
}

void takeShowdownResults(WidestTexts& widest) {
  for (int category = 0; category < ps::kHandCategories; ++category) {
    ps::ShowdownFigures f;
    f.expectedValue = kLoss;
    f.standardDeviation = kDeviation;
    f.betProbability = 1;
    f.noGameProbability = 1;
    f.dealerCategoryShare[category] = 1;
    for (int street = 1; street <= ps::holdem::kStreets; ++street) {
      Dialog d;
      ASSERT_TRUE(d.init(ps::holdem::kResultsDialog));
      ps::FillHoldemResults(d, f, street, kMinutes);
      widest.take(d);
    }
    Dialog omaha;
    ASSERT_TRUE(omaha.init(ps::omaha::kResultsDialog));
    ps::FillShowdownResults(omaha, f, kMinutes);
    widest.take(omaha);
  }
}

void takeThreeCardResults(WidestTexts& widest) {
  for (int category = 1; category <= 7; ++category) {
    ps::ThreeCardPassFigures f;
    f.expectedValue = 100 * kLoss;
    f.standardDeviation = kDeviation;
    f.noGameShare = 1;
    f.playerCategoryShare[category] = 1;
    for (int k = 1; k <= 3; ++k) {
      f.kindOfPlayShare.fill(0);
      f.kindOfPlayShare[k] = 100;
      f.kindOfPlayGain[k] = 100 * kLoss;
    }
    Dialog d;
    ASSERT_TRUE(d.init(ps::kThreeCardResultsDialog));
    ps::FillThreeCardResults(d, f, kMinutes);
    widest.take(d);
    f.kindOfPlayShare.fill(0);
    ps::FillThreeCardResults(d, f, kMinutes);
    widest.take(d);
  }
}

// The bonus calculator fills its fields from its own tables; what its
// formats can show is a probability of 100 % (F11.4) and a value of a pay
// table of -100 % of the ante (F10.3).
void takeBonusBounds(WidestTexts& widest) {
  for (int id : {1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1022, 1021, 1024})
    widest.take(121, id, ps::fieldText(ps::formatF(100, 11, 4)));
  widest.take(121, 1005, ps::fieldText(ps::formatF(100 * kLoss, 10, 3)));
}

TEST(QtFieldWidths, EveryFieldShowsTheWidestTextTheProgramWritesIntoIt) {
  QTemporaryDir dir;  // "очистить файл" and "&Описание" act here
  const QString home = QDir::currentPath();
  QDir::setCurrent(dir.path());
  std::vector<std::string> messages;
  shell().setMessageHook([&](const std::string& m) { messages.push_back(m); });
  WidestTexts widest;
  takeMenuDialogs(widest);
  takeStudResults(widest);
  takeShowdownResults(widest);
  takeThreeCardResults(widest);
  takeBonusBounds(widest);
  shell().setMessageHook({});
  QDir::setCurrent(home);

  const auto& byDialog = widest.byDialog();
  for (int resid : ps::definedDialogIds()) {
    SCOPED_TRACE("dialog " + std::to_string(resid));
    const auto found = byDialog.find(resid);
    if (found == byDialog.end()) {
      ADD_FAILURE() << "no routine filled this dialog here: add its filling to the test";
      continue;
    }
    Dialog d;
    ASSERT_TRUE(d.init(resid));
    DialogWindow w(d, nullptr);
    const ps::qt::DialogMetrics& m = ps::qt::dialogMetrics();
    for (const auto& [id, text] : found->second) {
      QWidget* widget = w.widget(id);
      ASSERT_NE(widget, nullptr) << id;
      int shortfall = 0;
      if (auto* edit = qobject_cast<QLineEdit*>(widget))
        shortfall = qttest::lineEditShortfall(*edit, text);
      else if (auto* label = qobject_cast<QLabel*>(widget))
        shortfall = qttest::labelShortfall(*label, text);
      EXPECT_EQ(shortfall, 0) << "field " << id << " cuts \"" << text.toStdString() << "\": "
                              << static_cast<int>(std::ceil(shortfall / m.unitX)) << " more units of width needed";
    }
  }
}

// The measure itself: a text as wide as the room fits, a pixel more does not.
TEST(QtFieldWidths, TheMeasureTellsAWholeTextFromACutOne) {
  std::string error;
  const auto def = ps::parseDialogDef("dialog 903 200 40 \"\"\nedit 1 4 4 27 15 \"\" center\n"
                                      "edit 2 40 4 80 15 \"\" center\n",
                                      &error);
  ASSERT_TRUE(def) << error;
  Dialog d;
  d.init(*def);
  DialogWindow w(d, nullptr);
  auto* narrow = static_cast<QLineEdit*>(w.widget(1));
  auto* wide = static_cast<QLineEdit*>(w.widget(2));
  EXPECT_GT(qttest::lineEditShortfall(*narrow, QStringLiteral("44.33814")), 0);
  EXPECT_EQ(qttest::lineEditShortfall(*wide, QStringLiteral("44.33814")), 0);
  EXPECT_EQ(qttest::lineEditShortfall(*narrow, QStringLiteral("0")), 0);
}

}  // namespace
