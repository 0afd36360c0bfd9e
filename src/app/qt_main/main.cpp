// pokerstrat: the program in its real window.
#include <QApplication>
#include <QMessageBox>
#include <clocale>

#include "app/frame.h"
#include "platform/channels.h"
#include "platform/qt/qt_shell.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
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
