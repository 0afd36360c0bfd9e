// The frame, its menu bar and text window, modal dialogs above one another,
// message boxes and program launches, through the real window shell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/parallel.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_shell.h"
#include "platform/shell.h"
#include "qt_support.h"

namespace {

using ps::Dialog;
using ps::qt::DialogWindow;
using qttest::shell;

void pressKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

// Runs `act` on the dialog window that the next modal run puts up, from
// inside its event loop.
void whenShown(std::function<void(DialogWindow&)> act) {
  QTimer::singleShot(0, [act] {
    ASSERT_FALSE(shell().openDialogs().empty());
    act(*shell().openDialogs().back());
  });
}

QString menuText(QAction* a) { return a->text(); }

TEST(QtFrame, MenuBarHasThreeItemsAndTheFrameIsPlaced) {
  QMenuBar* bar = shell().menuBar();
  ASSERT_NE(bar, nullptr);
  const QList<QAction*> items = bar->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(menuText(items[0]), QStringLiteral("&Правила"));
  EXPECT_EQ(menuText(items[1]), QStringLiteral("&Справка"));
  EXPECT_EQ(menuText(items[2]), QStringLiteral("&Выход"));
  ASSERT_NE(items[0]->menu(), nullptr);
  ASSERT_NE(items[1]->menu(), nullptr);
  EXPECT_EQ(items[2]->menu(), nullptr);  // a command, no drop-down
  QStringList rules, help;
  for (QAction* a : items[0]->menu()->actions()) rules << a->text();
  for (QAction* a : items[1]->menu()->actions()) help << a->text();
  EXPECT_EQ(rules, (QStringList{"&келво", "&покер с джокером", "&техас", "&омаха", "&3-карточный покер",
                                "&покерные бонусы"}));
  EXPECT_EQ(help, (QStringList{"&Описание", "&О программе"}));

  // The frame stands where the window layout puts it on its screen: the
  // whole width, down to the bottom, below the band of the dialogs.
  ps::qt::Frame* frame = shell().frame();
  ASSERT_TRUE(shell().layout().has_value());
  const ps::Rect placed = shell().layout()->frame;
  const QRect screen = frame->screen()->availableGeometry();
  EXPECT_EQ(frame->frameGeometry(), QRect(placed.x, placed.y, placed.w, placed.h));
  EXPECT_EQ(frame->frameGeometry().width(), screen.width());
  EXPECT_EQ(frame->frameGeometry().bottom(), screen.bottom());
  EXPECT_GE(frame->frameGeometry().top(), screen.top() + ps::qt::dialogMetrics().py(300));
  const QSize placedSize = frame->size();
  EXPECT_TRUE(frame->statusBar()->isHidden());
  // The text window asked for at -2,-2, 2000 x 2000 fills the client area.
  QMdiSubWindow* text = frame->area()->subWindowList().value(0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->windowTitle(), QStringLiteral("."));
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->geometry(), frame->area()->viewport()->rect());
  EXPECT_EQ(shell().textPane()->palette().color(QPalette::Base), QColor(128, 128, 128));
  EXPECT_TRUE(shell().textPane()->lines().isEmpty());

  // It follows the frame's size.
  frame->resize(640, 360);
  qttest::settle();
  EXPECT_EQ(text->geometry(), frame->area()->viewport()->rect());
  frame->resize(placedSize);
  qttest::settle();

  shell().clearText();
  shell().writeText("   0.25 minute (time to waite)");
  shell().writeText(" karaul 1 2 3");
  qttest::settle();
  EXPECT_TRUE(frame->grab().save(qttest::pngPath(QStringLiteral("frame"))));
  shell().clearText();
  qttest::settle();
}

TEST(QtFrame, AboutOpensFromTheMenuAndEscapeClosesIt) {
  QAction* about = shell().menuBar()->actions()[1]->menu()->actions()[1];
  bool seen = false;
  whenShown([&](DialogWindow& w) {
    seen = true;
    EXPECT_EQ(w.model().resid(), 113);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("О ПРОГРАММЕ"));
    EXPECT_EQ(w.parentWidget(), shell().frame());
    EXPECT_FALSE(shell().menuBar()->isEnabled());
    EXPECT_TRUE(w.widget(1000)->isVisible());
    EXPECT_FALSE(w.widget(2)->isVisible());  // the only button is hidden
    pressKey(&w, Qt::Key_Escape);
  });
  about->trigger();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(shell().openDialogs().empty());
  EXPECT_TRUE(shell().menuBar()->isEnabled());
}

// Each menu routine opens its dialog through the real window: a screenshot
// of each (lists filled by the game's code), then the dialog is cancelled.
TEST(QtFrame, EveryMenuEntryOpensItsDialog) {
  QTemporaryDir dir;  // "&Описание" finds no viewer here and returns
  const QString home = QDir::currentPath();
  QDir::setCurrent(dir.path());
  std::vector<std::string> messages;
  shell().setMessageHook([&](const std::string& m) { messages.push_back(m); });
  shell().setDialogShownHook([](DialogWindow& w) {
    qttest::settle();
    EXPECT_TRUE(w.grab().save(qttest::pngPath(QStringLiteral("menu-%1").arg(w.model().resid()))));
    w.reject();
    if (!w.model().ended()) w.model().end(2);
  });
  for (QAction* top : shell().menuBar()->actions()) {
    if (!top->menu()) continue;
    for (QAction* entry : top->menu()->actions()) {
      SCOPED_TRACE(entry->text().toStdString());
      entry->trigger();
      EXPECT_TRUE(shell().openDialogs().empty());
    }
  }
  shell().setDialogShownHook({});
  shell().setMessageHook({});
  QDir::setCurrent(home);
  EXPECT_TRUE(shell().menuBar()->isEnabled());
}

// "РАСЧЕТ" in the real window: the solver's chunks run on worker threads
// while the window thread keeps the windows painted, and the results dialog
// opens above the settings dialog.
TEST(QtFrame, AStudComputationRunsFromTheWindowAndShowsItsResults) {
  QTemporaryDir dir;
  const QString home = QDir::currentPath();
  QDir::setCurrent(dir.path());
  std::string expectedValue;
  std::vector<int> shown;
  shell().setDialogShownHook([&](DialogWindow& w) {
    shown.push_back(w.model().resid());
    if (w.model().resid() == 101) {
      EXPECT_EQ(w.model().userCheck(1112, false), ps::UserResult::Ok);
      auto* compute = qobject_cast<QPushButton*>(w.widget(1006));
      ASSERT_NE(compute, nullptr);
      compute->click();
    } else if (w.model().resid() == 106) {
      w.model().get(1005, expectedValue);
    }
    w.reject();
    if (!w.model().ended()) w.model().end(2);
  });
  for (QAction* entry : shell().menuBar()->actions()[0]->menu()->actions())
    if (entry->text() == QStringLiteral("&келво")) entry->trigger();
  shell().setDialogShownHook({});
  QDir::setCurrent(home);
  EXPECT_EQ(shown, (std::vector<int>{101, 106}));
  EXPECT_EQ(expectedValue.rfind("-5.2", 0), 0u) << expectedValue;
  EXPECT_TRUE(shell().openDialogs().empty());
}

TEST(QtFrame, ExitClosesTheFrameAtOnceButNotUnderADialog) {
  ps::qt::Frame* frame = shell().frame();
  QAction* exit = shell().menuBar()->actions()[2];
  Dialog d;
  ASSERT_TRUE(d.init(113));
  whenShown([&](DialogWindow& w) {
    frame->close();  // the close box while a dialog is open
    EXPECT_TRUE(frame->isVisible());
    w.reject();
  });
  d.runModal();
  exit->trigger();
  EXPECT_FALSE(frame->isVisible());
  frame->show();
  qttest::settle();
}

TEST(QtDialogsModal, EscapeEndsWithTwoAndDialogsNest) {
  Dialog outer, inner;
  ASSERT_TRUE(outer.init(113));
  ASSERT_TRUE(inner.init(113));
  int innerExit = -1;
  whenShown([&](DialogWindow& first) {
    EXPECT_EQ(shell().openDialogs().size(), 1u);
    whenShown([&](DialogWindow& second) {
      // The inner dialog is owned by the outer one, which takes no input.
      EXPECT_EQ(shell().openDialogs().size(), 2u);
      EXPECT_EQ(second.parentWidget(), &first);
      EXPECT_EQ(QApplication::activeModalWidget(), &second);
      EXPECT_FALSE(shell().menuBar()->isEnabled());
      second.close();  // the close box
    });
    innerExit = inner.runModal();
    EXPECT_EQ(shell().openDialogs().size(), 1u);
    EXPECT_FALSE(shell().menuBar()->isEnabled());
    pressKey(&first, Qt::Key_Escape);
  });
  EXPECT_EQ(outer.runModal(), 2);
  EXPECT_EQ(innerExit, 2);
  EXPECT_TRUE(shell().menuBar()->isEnabled());
}

// Enter presses the default button; a button without routine ends the run
// with its id; a routine's end() closes the window with its exit value.
TEST(QtDialogsModal, ButtonsEndTheRun) {
  for (int resid : ps::definedDialogIds()) {
    Dialog probe;
    ASSERT_TRUE(probe.init(resid));
    for (const auto& c : probe.controls()) {
      if (c.def.kind != ps::ControlKind::Button || c.def.id < 0 || c.def.hidden || c.def.disabled) continue;
      SCOPED_TRACE("dialog " + std::to_string(resid) + " button " + std::to_string(c.def.id));
      const int id = c.def.id;
      Dialog d;
      d.init(resid);
      whenShown([&](DialogWindow& w) { static_cast<QPushButton*>(w.widget(id))->click(); });
      EXPECT_EQ(d.runModal(), id);

      d.init(resid);
      d.bind(id, [](Dialog& dlg, int, int) { dlg.end(77); });
      whenShown([&](DialogWindow& w) { static_cast<QPushButton*>(w.widget(id))->click(); });
      EXPECT_EQ(d.runModal(), 77);

      if (c.def.isDefault) {
        d.init(resid);
        whenShown([&](DialogWindow& w) { pressKey(&w, Qt::Key_Return); });
        EXPECT_EQ(d.runModal(), id);
      }
    }
  }
}

// A routine that fails is reported to the user; the dialog stays open and
// takes the next command.
TEST(QtDialogsModal, ARoutineThatFailsIsReportedAndTheDialogGoesOn) {
  std::vector<std::string> messages;
  shell().setMessageHook([&](const std::string& m) { messages.push_back(m); });
  Dialog d;
  ASSERT_TRUE(d.init(113));
  d.bind(2, [](Dialog&, int, int) { throw std::runtime_error("сбой"); });
  bool stillOpen = false;
  whenShown([&](DialogWindow& w) {
    pressKey(&w, Qt::Key_Escape);
    stillOpen = w.isVisible() && !d.ended();
    d.bind(2, {});
    pressKey(&w, Qt::Key_Escape);
  });
  EXPECT_EQ(d.runModal(), 2);
  shell().setMessageHook({});
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(messages, std::vector<std::string>{"Внутренняя ошибка: сбой"});
  shell().clearText();
  qttest::settle();
}

// A solver clears the window, writes its time estimate and computes on
// without writing: each of these lines is drawn when it is written, without
// a return to the event loop.
TEST(QtTextWindow, LinesFromTheWindowThreadShowAtOnce) {
  ps::qt::TextPane* pane = shell().textPane();
  shell().writeText("old");
  qttest::settle();
  // The drawing budget by a clock that stands still after a long pause: the
  // budget is full and drawing takes nothing from it, however loaded the
  // machine is.
  const auto still = std::chrono::steady_clock::now() + std::chrono::hours(1);
  pane->setClock([still] { return still; });
  shell().clearText();
  EXPECT_TRUE(pane->lines().isEmpty());
  QStringList expected;
  for (int k = 0; k < 5; ++k) {
    const std::string line = "   0.0" + std::to_string(k) + " minute (time to waite)";
    shell().writeText(line);
    expected << QString::fromStdString(line);
    EXPECT_EQ(pane->lines(), expected);
  }
  pane->setClock([] { return std::chrono::steady_clock::now(); });
  shell().clearText();
  qttest::settle();
}

// In a flood of lines on the window thread, drawing each line would slow the
// computation down: once the drawing has used its budget, the lines wait
// for the next drawing, and none is lost or out of order. The clock moves a
// millisecond each time it is read, so drawing a line costs a millisecond.
TEST(QtTextWindow, AFloodOnTheWindowThreadWaitsForTheBudget) {
  ps::qt::TextPane* pane = shell().textPane();
  shell().clearText();
  qttest::settle();
  auto t = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now() +
                                                                   std::chrono::hours(2));
  pane->setClock([t] { return *t += std::chrono::milliseconds(1); });
  constexpr int kLines = 200;
  int drawnAtOnce = 0;
  for (int k = 0; k < kLines; ++k) {
    shell().writeText(std::to_string(k));
    if (pane->lines().size() == k + 1) ++drawnAtOnce;
  }
  EXPECT_GE(drawnAtOnce, 10) << "a full budget draws the first lines at once";
  EXPECT_GE(kLines - drawnAtOnce, kLines / 2) << "an exhausted budget leaves most lines for later";
  pane->setClock([] { return std::chrono::steady_clock::now(); });
  qttest::settle();
  QStringList expected;
  for (int k = 0; k < kLines; ++k) expected << QString::number(k);
  EXPECT_EQ(pane->lines(), expected);
  shell().clearText();
  qttest::settle();
}

TEST(QtTextWindow, AFloodOfLinesStaysCheapAndComplete) {
  ps::qt::TextPane* pane = shell().textPane();
  shell().clearText();
  constexpr int kLines = 100000;
  QElapsedTimer timer;
  timer.start();
  for (int k = 0; k < kLines; ++k) shell().writeText(" proverka " + std::to_string(k));
  const qint64 ms = timer.elapsed();
  qttest::settle();
  const QStringList lines = pane->lines();
  ASSERT_EQ(lines.size(), kLines);
  EXPECT_EQ(lines.front(), QStringLiteral(" proverka 0"));
  EXPECT_EQ(lines.back(), QStringLiteral(" proverka %1").arg(kLines - 1));
  // Drawing each line (about a millisecond) would take well over a minute.
  EXPECT_LT(ms, 60000) << "writing " << kLines << " lines took " << ms << " ms";
  shell().clearText();
  qttest::settle();
}

TEST(QtTextWindow, LinesFromWorkerThreadsArriveInTheirOrder) {
  ps::qt::TextPane* pane = shell().textPane();
  shell().clearText();
  qttest::settle();
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([t] {
      for (int k = 0; k < 500; ++k) ps::shell().writeText(std::to_string(t) + " " + std::to_string(k));
    });
  for (auto& w : workers) w.join();
  qttest::settle();
  const QStringList lines = pane->lines();
  ASSERT_EQ(lines.size(), 2000);
  std::vector<int> next(4, 0);
  for (const QString& l : lines) {
    const QStringList parts = l.split(u' ');
    ASSERT_EQ(parts.size(), 2);
    const int t = parts[0].toInt();
    EXPECT_EQ(parts[1].toInt(), next[t]++);
  }
  // A clear from another thread drops what came before it.
  std::thread([] {
    ps::shell().writeText("old");
    ps::shell().clearText();
    ps::shell().writeText("new");
  }).join();
  qttest::settle();
  EXPECT_EQ(pane->lines(), QStringList{"new"});
  shell().clearText();
  qttest::settle();
}

// A computation's chunks run on worker threads while the window thread
// keeps the windows painted: a line written by a chunk shows before the
// computation ends.
TEST(QtTextWindow, LinesOfARunningComputationShowBeforeItEnds) {
  ps::qt::TextPane* pane = shell().textPane();
  shell().clearText();
  qttest::settle();
  bool shownWhileRunning = false;
  ps::runChunks(3, 2, [&](std::size_t chunk) {
    if (chunk == 0) ps::shell().writeText("estimate");
    if (chunk == 2) {
      // The last chunk waits until the window thread has drawn the line.
      // (a bound that only a line never drawn reaches: a minute)
      for (int k = 0; k < 3000 && !shownWhileRunning; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QMetaObject::invokeMethod(pane, [&] { shownWhileRunning = pane->lines().contains("estimate"); },
                                  Qt::BlockingQueuedConnection);
      }
    }
  });
  EXPECT_TRUE(shownWhileRunning);
  shell().clearText();
  qttest::settle();
}

TEST(QtShell, StdoutLinesGoToAWindowOfTheirOwn) {
  std::thread([] { ps::shell().writeStdout("12345"); }).join();
  qttest::settle();
  ASSERT_NE(shell().stdoutPane(), nullptr);
  EXPECT_EQ(shell().stdoutPane()->lines(), QStringList{"12345"});
  EXPECT_TRUE(shell().stdoutPane()->isVisible());
  // It opens beside the text window, not over it; between them they fill
  // the client area, and stay so when the frame is resized.
  ps::qt::Frame* frame = shell().frame();
  const QSize placedSize = frame->size();
  for (const QSize size : {placedSize, QSize(700, 400), placedSize}) {
    frame->resize(size);
    qttest::settle();
    const QList<QMdiSubWindow*> windows = frame->area()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    const QRect text = windows[0]->geometry(), out = windows[1]->geometry();
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    EXPECT_FALSE(text.intersects(out));
    EXPECT_EQ(text.united(out), frame->area()->viewport()->rect());
    EXPECT_GT(text.width(), out.width());
  }
}

TEST(QtShell, ReportFailureWritesAndShowsAMessage) {
  std::vector<std::string> messages;
  shell().setMessageHook([&](const std::string& m) { messages.push_back(m); });
  shell().clearText();
  ps::reportFailure("файл \"rezult.txt\" не открывается");
  shell().setMessageHook({});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "файл \"rezult.txt\" не открывается");
  EXPECT_EQ(shell().textPane()->lines(), QStringList{"файл \"rezult.txt\" не открывается"});
  shell().clearText();
  qttest::settle();
}

// Said just before the program ends (a signal stopped the computation): the
// line in the text window and a message box that is shown but not waited on.
TEST(QtShell, AReportBeforeTheEndShowsItsBoxWithoutWaiting) {
  const std::string text = "Расчет прерван сигналом SIGTERM; записанное им в файлы отменено.";
  shell().clearText();
  // A box that waited for the user would be closed here, at a turn of its
  // event loop, instead of hanging the test.
  bool waited = false;
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      waited = true;
      box->reject();
    }
  });
  guard.start(0);
  shell().reportBeforeEnd(text);
  guard.stop();
  EXPECT_FALSE(waited);
  EXPECT_EQ(shell().textPane()->lines(), QStringList{QString::fromStdString(text)});
  QMessageBox* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) shown = box;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), QString::fromStdString(text));
  shown->close();
  shell().clearText();
  qttest::settle();
}

// The window program blocks the interrupting signals in every thread; a
// program it launches (the viewer) takes them again.
TEST(QtShell, ALaunchedProgramTakesTheSignalsTheWindowBlocks) {
  sigset_t interrupting, before;
  sigemptyset(&interrupting);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupting, number);
  pthread_sigmask(SIG_BLOCK, &interrupting, &before);
  // Exits 0 when none of the three is blocked in the launched program.
  const int status = shell().launchAndWait(
      "/bin/sh", "-c \"mask=$(awk '/^SigBlk/ { print $2 }' /proc/$$/status); exit $(( (0x$mask & 0x4003) != 0 ))\"");
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  EXPECT_EQ(status, 0);
}

TEST(QtShell, LaunchWaitsForTheProgramAndGivesItsStatus) {
  struct Case {
    const char* program;
    const char* arguments;
    int status;
  };
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("resource")));
  QFile tool(dir.path() + QStringLiteral("/resource/tool.sh"));
  ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
  // Exits with the number of its arguments plus 10, and leaves its first
  // argument in a file: the arguments arrive one by one.
  tool.write("#!/bin/sh\nprintf '%s' \"$1\" > got.txt\nexit $(( $# + 10 ))\n");
  tool.close();
  tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
  const QString home = QDir::currentPath();
  QDir::setCurrent(dir.path());
  const Case cases[] = {
      {".\\resource\\tool.sh", "readme.rtf", 11},
      {"./resource/tool.sh", "\"a b\" c", 12},
      {".\\resource\\missing.exe", "readme.rtf", -1},
      {"/bin/sh", "-c \"exit 3\"", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(shell().launchAndWait(c.program, c.arguments), c.status);
  }
  QFile got(QStringLiteral("got.txt"));
  ASSERT_TRUE(got.open(QIODevice::ReadOnly));
  EXPECT_EQ(got.readAll(), QByteArray("a b"));
  QDir::setCurrent(home);
}

}  // namespace

namespace {

// The cursor shape the program's windows show now (the arrow when none is set).
Qt::CursorShape shownCursor() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c ? c->shape() : Qt::ArrowCursor;
}

TEST(QtBusy, TheWaitCursorShowsWhileComputationsRunAndNests) {
  ps::Shell& sh = ps::shell();
  EXPECT_EQ(shownCursor(), Qt::ArrowCursor);
  sh.setBusy(true);
  EXPECT_EQ(shownCursor(), Qt::WaitCursor);
  sh.setBusy(true);
  sh.setBusy(false);
  EXPECT_EQ(shownCursor(), Qt::WaitCursor);
  sh.setBusy(false);
  EXPECT_EQ(shownCursor(), Qt::ArrowCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // An end without a start is ignored and leaves nothing owed.
  sh.setBusy(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  sh.setBusy(true);
  EXPECT_EQ(shownCursor(), Qt::WaitCursor);
  sh.setBusy(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // From a computing thread too, while the window thread waits for chunks.
  ps::runChunks(2, 2, [](std::size_t chunk) {
    if (chunk == 1) ps::shell().setBusy(true);
  });
  qttest::settle();
  EXPECT_EQ(shownCursor(), Qt::WaitCursor);
  sh.setBusy(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A results dialog or a message that opens during a computation waits for
// the user: it has the normal cursor; the wait cursor comes back after it.
TEST(QtBusy, DialogsAndMessagesOfAComputationHaveTheNormalCursor) {
  std::vector<Qt::CursorShape> seen;
  shell().setMessageHook([&](const std::string&) { seen.push_back(shownCursor()); });
  ps::shell().setBusy(true);
  Dialog results;
  ASSERT_TRUE(results.init(113));
  whenShown([&](DialogWindow& w) {
    seen.push_back(shownCursor());
    // A computation started from that dialog shows the wait cursor again.
    ps::shell().setBusy(true);
    seen.push_back(shownCursor());
    ps::shell().setBusy(false);
    seen.push_back(shownCursor());
    w.reject();
  });
  results.runModal();
  seen.push_back(shownCursor());
  ps::reportFailure("файл \"strateg.txt\" не записан");
  seen.push_back(shownCursor());
  ps::shell().setBusy(false);
  seen.push_back(shownCursor());
  shell().setMessageHook({});
  EXPECT_EQ(seen, (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::WaitCursor, Qt::ArrowCursor, Qt::WaitCursor,
                                                Qt::ArrowCursor, Qt::WaitCursor, Qt::ArrowCursor}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  shell().clearText();
  qttest::settle();
}

// A computation that fails leaves no wait cursor behind, whether it ends its
// busy time itself or the failure escapes its routine.
TEST(QtBusy, AFailedComputationLeavesTheNormalCursor) {
  std::vector<std::string> messages;
  shell().setMessageHook([&](const std::string& m) { messages.push_back(m); });
  Dialog d;
  ASSERT_TRUE(d.init(106));
  Qt::CursorShape during = Qt::ArrowCursor;
  d.bind(1308, [&](Dialog&, int, int) {
    ps::shell().setBusy(true);
    during = shownCursor();
    throw std::runtime_error("сбой расчета");
  });
  d.bind(1309, [&](Dialog&, int, int) {
    ps::shell().setBusy(true);
    try {
      throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
      ps::shell().setBusy(false);
      ps::reportFailure("не хватает памяти");
    }
  });
  std::vector<Qt::CursorShape> after;
  whenShown([&](DialogWindow& w) {
    static_cast<QPushButton*>(w.widget(1308))->click();
    after.push_back(shownCursor());
    static_cast<QPushButton*>(w.widget(1309))->click();
    after.push_back(shownCursor());
    w.reject();
  });
  d.runModal();
  shell().setMessageHook({});
  EXPECT_EQ(during, Qt::WaitCursor);
  EXPECT_EQ(after, (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
  EXPECT_EQ(messages, (std::vector<std::string>{"Внутренняя ошибка: сбой расчета", "не хватает памяти"}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  shell().clearText();
  qttest::settle();
}

TEST(QtPlacement, ADialogOpensBesideTheFrameWhereTheScreenHasRoom) {
  struct Case {
    const char* what;
    QRect screen;
    QSize dialog;
    QPoint expected;
  };
  // The frame where the program puts it, its text window inside it.
  const QRect frame(145, 145, 800, 330);
  const QRect text(147, 200, 796, 270);
  const Case cases[] = {
      {"room below", QRect(0, 0, 1920, 1080), QSize(1081, 570), QPoint(145, 475)},
      {"room below and right: below", QRect(0, 0, 2560, 1440), QSize(1081, 570), QPoint(145, 475)},
      {"room right only", QRect(0, 0, 2200, 700), QSize(1081, 570), QPoint(945, 130)},
      {"a pixel short below: over the frame's border only", QRect(0, 0, 1920, 1044), QSize(1081, 570),
       QPoint(145, 474)},
      {"small screen: as far right as it goes, the lines' starts stay visible", QRect(0, 0, 1366, 768),
       QSize(1081, 570), QPoint(285, 145)},
      {"a small dialog below", QRect(0, 0, 1024, 768), QSize(250, 140), QPoint(145, 475)},
      {"larger than the screen: its top left corner", QRect(0, 0, 800, 500), QSize(1081, 570), QPoint(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ps::qt::positionClearOf(frame, text, c.dialog, c.screen), c.expected);
  }
}

// Through the real window: a dialog of the frame opens clear of the text
// window, wholly on the screen; a dialog above it is left to Qt (centred on
// its owner).
TEST(QtPlacement, ADialogOfTheFrameLeavesTheTextWindowVisible) {
  ps::qt::Frame* frame = shell().frame();
  QMdiSubWindow* text = frame->area()->subWindowList().value(0);
  ASSERT_NE(text, nullptr);
  Dialog about;
  ASSERT_TRUE(about.init(113));
  QRect placed, textRect, screen;
  whenShown([&](DialogWindow& w) {
    placed = w.frameGeometry();
    textRect = QRect(text->mapToGlobal(QPoint(0, 0)), text->size());
    screen = frame->screen()->availableGeometry();
    w.reject();
  });
  about.runModal();
  SCOPED_TRACE("dialog " + std::to_string(placed.x()) + "," + std::to_string(placed.y()) + " text " +
               std::to_string(textRect.x()) + "," + std::to_string(textRect.y()) + " screen " +
               std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
  EXPECT_TRUE(screen.contains(placed));
  EXPECT_FALSE(placed.intersects(textRect));
}

// Through the real window: every dialog of the menu opens above the frame
// and leaves every line of the text window in sight.
TEST(QtPlacement, EveryDialogOfTheMenuLeavesTheTextWindowsLinesInSight) {
  QTemporaryDir dir;
  const QString home = QDir::currentPath();
  QDir::setCurrent(dir.path());
  ps::qt::Frame* frame = shell().frame();
  QWidget* lines = shell().textPane()->viewport();
  std::vector<int> seen;
  shell().setDialogShownHook([&](DialogWindow& w) {
    seen.push_back(w.model().resid());
    const QRect text(lines->mapToGlobal(QPoint(0, 0)), lines->size());
    SCOPED_TRACE("dialog " + std::to_string(w.model().resid()));
    EXPECT_FALSE(w.frameGeometry().intersects(text));
    // On the screen from top to bottom (the test screen is narrower than
    // the widest dialogs).
    const QRect screen = frame->screen()->availableGeometry();
    EXPECT_GE(w.frameGeometry().top(), screen.top());
    EXPECT_LE(w.frameGeometry().bottom(), screen.bottom());
    w.reject();
    if (!w.model().ended()) w.model().end(2);
  });
  for (QAction* entry : shell().menuBar()->actions()[0]->menu()->actions()) entry->trigger();
  shell().setDialogShownHook({});
  QDir::setCurrent(home);
  EXPECT_EQ(seen, (std::vector<int>{101, 111, 115, 116, 123, 121}));
}

TEST(QtTextWindow, ALongLineWrapsInsteadOfScrolling) {
  ps::qt::TextPane* pane = shell().textPane();
  shell().clearText();
  std::string line = "Ошибка:";
  for (int k = 0; k < 40; ++k) line += " файл \"kb=" + std::to_string(k % 7) + "\\11(NoHand).txt\"";
  shell().writeText(line);
  qttest::settle();
  EXPECT_EQ(pane->horizontalScrollBar()->maximum(), 0);
  const QTextBlock block = pane->document()->firstBlock();
  ASSERT_TRUE(block.isValid());
  EXPECT_GT(block.layout()->lineCount(), 1);
  EXPECT_EQ(pane->lines(), QStringList{QString::fromStdString(line)});
  shell().clearText();
  qttest::settle();
}

}  // namespace

namespace {

// A click of the mouse on `w` at `at`, as the window system hands it on.
void postClick(QWidget* w, QPoint at) {
  const QPointF local(at), global(w->mapToGlobal(at));
  QCoreApplication::postEvent(
      w, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      w, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// What the window looked like while the program waited, and what became of
// a click on "&Правила" made meanwhile.
struct DuringTheWait {
  Qt::CursorShape cursor = Qt::ArrowCursor;
  bool menuEnabled = true;
};

// Clicks "&Правила" of the menu bar now (the click waits in the queue), and
// notes the window's look; `then` runs once the click has been handled.
DuringTheWait clickTheMenu(std::function<void()> then) {
  DuringTheWait seen;
  seen.cursor = shownCursor();
  seen.menuEnabled = shell().menuBar()->isEnabled();
  QMenuBar* bar = shell().menuBar();
  postClick(bar, bar->actionGeometry(bar->actions()[0]).center());
  QMetaObject::invokeMethod(qApp, std::move(then), Qt::QueuedConnection);
  return seen;
}

void expectNoMenuOpen() {
  qttest::settle();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  for (QAction* top : shell().menuBar()->actions()) {
    if (top->menu()) {
      EXPECT_FALSE(top->menu()->isVisible()) << top->text().toStdString();
    }
  }
}

// "&Описание" waits for the viewer; a click on the menu bar made while it
// is open is dropped, and the wait shows. The viewer here ends when the
// test has made its click and the window has handled it.
TEST(QtWait, AClickWhileTheViewerIsOpenIsDroppedAndTheWaitShows) {
  // The click reaches the menu bar when nothing waits: the menu opens.
  {
    QMenuBar* bar = shell().menuBar();
    postClick(bar, bar->actionGeometry(bar->actions()[0]).center());
    qttest::settle();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "a posted click does not reach the menu bar";
    QApplication::activePopupWidget()->close();
    qttest::settle();
  }

  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("resource")));
  QFile viewer(dir.path() + QStringLiteral("/resource/wordpad.exe"));
  ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
  // Ends when the file "close" appears (the user closes it).
  viewer.write("#!/bin/sh\nwhile [ ! -e close ]; do sleep 0.02; done\n");
  viewer.close();
  viewer.setPermissions(viewer.permissions() | QFileDevice::ExeOwner);
  const QString home = QDir::currentPath();
  QDir::setCurrent(dir.path());

  DuringTheWait seen;
  bool clicked = false;
  // Runs inside the wait, once the viewer has started.
  QTimer::singleShot(0, [&] {
    seen = clickTheMenu([&] {
      clicked = true;
      QFile close(QStringLiteral("close"));
      ASSERT_TRUE(close.open(QIODevice::WriteOnly));
    });
  });
  QAction* description = shell().menuBar()->actions()[1]->menu()->actions()[0];
  ASSERT_EQ(description->text(), QStringLiteral("&Описание"));
  description->trigger();
  QDir::setCurrent(home);

  EXPECT_TRUE(clicked);
  EXPECT_EQ(seen.cursor, Qt::WaitCursor);
  EXPECT_FALSE(seen.menuEnabled);
  expectNoMenuOpen();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(shell().menuBar()->isEnabled());
}

// The same during a computation whose chunks run on workers: a click made
// while the window thread waits for them is dropped.
TEST(QtWait, AClickDuringAComputationIsDropped) {
  std::mutex m;
  std::condition_variable cv;
  bool handled = false;
  DuringTheWait seen;
  ps::shell().setBusy(true);
  qttest::settle();
  ps::runChunks(2, 2, [&](std::size_t chunk) {
    if (chunk != 0) return;
    // Made on the window thread while it waits for this chunk.
    QMetaObject::invokeMethod(qApp, [&] {
      seen = clickTheMenu([&] {
        std::lock_guard<std::mutex> lock(m);
        handled = true;
        cv.notify_all();
      });
    }, Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return handled; });
  });
  ps::shell().setBusy(false);
  qttest::settle();
  EXPECT_EQ(seen.cursor, Qt::WaitCursor);
  expectNoMenuOpen();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
