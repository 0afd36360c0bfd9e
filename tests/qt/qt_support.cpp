#include "qt_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <clocale>
#include <cstdlib>

#include "app/frame.h"
#include "platform/qt/qt_shell.h"
#include "platform/shell.h"

namespace qttest {

namespace {

QApplication* app = nullptr;
ps::qt::QtShell* theShell = nullptr;

// The application, the shell and the frame are made once, before the first
// test runs (listing the tests needs no window).
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Off screen unless the developer asks for a platform (to watch the tests).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // Closing the frame in a test must not end anything.
    QApplication::setQuitOnLastWindowClosed(false);
    theShell = new ps::qt::QtShell;
    ps::setShell(theShell);
    ps::BuildMenuBar();
    theShell->createFrame()->show();
    ps::RunMainProgram();
    settle();
    QDir().mkpath(QStringLiteral(PS_PNG_DIR));
  }
  void TearDown() override {
    ps::setShell(nullptr);
    delete theShell;
    theShell = nullptr;
    delete app;
    app = nullptr;
  }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

ps::qt::QtShell& shell() { return *theShell; }

QString pngPath(const QString& name) { return QStringLiteral(PS_PNG_DIR "/") + name + QStringLiteral(".png"); }

void typeOver(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  for (QChar ch : text) {
    const int key = ch.isLetterOrNumber() && ch.unicode() < 128 ? ch.toUpper().unicode() : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &release);
  }
}

void settle() {
  for (int k = 0; k < 3; ++k) QApplication::processEvents();
}

}  // namespace qttest
