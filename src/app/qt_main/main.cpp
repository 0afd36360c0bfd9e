// pokerstrat: the program in its real window.
#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "platform/channels.h"
#include "platform/interrupts.h"
#include "platform/qt/qt_shell.h"
#include "platform/runtime.h"

namespace {

constexpr const char* kUsage =
    "usage: pokerstrat [--help]\n"
    "\n"
    "Opens the pokerstrat window (a desktop session is needed). Run it in the\n"
    "folder that holds readme.rtf and the viewer resource/wordpad.exe, as\n"
    "tools/run.sh does; result files are written there.\n"
    "\n"
    "Without a window, pokerstrat-script [--seed N] [--threads N] [FILE] runs a\n"
    "script of user actions (see README.md).\n";

// The one line said when the window cannot open, with the reason.
void sayNoDesktop(const std::string& reason) {
  std::fprintf(stderr,
               "pokerstrat: the window needs a desktop session, and none can be reached (%s); "
               "without a window use pokerstrat-script (see pokerstrat --help)\n",
               reason.c_str());
}

bool hasArgument(int argc, char** argv, const char* name) {
  for (int k = 1; k < argc; ++k)
    if (std::strcmp(argv[k], name) == 0) return true;
  return false;
}

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Qt's messages while the window system is being reached: kept back, so that
// a failure to reach it is told in our one line instead of Qt's abort.
std::vector<std::string> startMessages;
QtMessageHandler qtHandler = nullptr;

void startMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt's own first complaint names the cause (the display it could not
    // reach, a plugin it could not load).
    const QString reason = startMessages.empty() ? text : QString::fromStdString(startMessages.front());
    sayNoDesktop(reason.section(u'\n', 0, 0).toStdString());
    std::_Exit(1);
  }
  startMessages.push_back(text.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  if (hasArgument(argc, argv, "--help") || hasArgument(argc, argv, "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Without a display Qt would abort; say what is missing instead.
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM") &&
      !hasArgument(argc, argv, "-platform")) {
    sayNoDesktop("DISPLAY and WAYLAND_DISPLAY are not set");
    return 1;
  }
  // Before Qt starts its threads: SIGINT, SIGTERM and SIGHUP (the end of the
  // session) stop a computation, take back its files and end the program
  // with status 128 + the signal; outside a computation they end it as
  // they always did.
  ps::watchInterruptingSignals(ps::SignalEnd::DefaultAction);
  qtHandler = qInstallMessageHandler(startMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  for (const std::string& m : startMessages) std::fprintf(stderr, "%s\n", m.c_str());
  startMessages.clear();

  // QApplication takes the user's locale; our number formatting and reading
  // must keep '.' as the decimal sign.
  std::setlocale(LC_NUMERIC, "C");
  ps::setFlushToZero();

  ps::qt::QtShell shell;
  ps::setShell(&shell);
  if (!ps::BuildMenuBar())
    QMessageBox::warning(nullptr, QStringLiteral("pokerstrat"), QStringLiteral("Меню не построено."));
  ps::qt::Frame* frame = shell.createFrame();
  frame->show();
  // Opens and arranges the text window, then returns: the event loop below
  // keeps the program alive.
  ps::RunMainProgram();

  const int status = app.exec();
  ps::channels().closeAll();
  ps::setShell(nullptr);
  return status;
}
