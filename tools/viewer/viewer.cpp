// pokerstrat-viewer FILE: shows a code page 1251 text file (a strategy table)
// or an RTF file (the description) in a read-only window.
// The run directory holds it as resource/wordpad.exe.
//
// pokerstrat-viewer --text FILE prints the text it would show (UTF-8) on
// standard output instead.
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <string>

#include "rtf_text.h"
#include "viewer_window.h"

namespace {

bool readFile(const QString& name, std::string& bytes) {
  QFile f(name);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = f.readAll();
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--text") {
    std::string bytes;
    if (!readFile(QString::fromLocal8Bit(argv[2]), bytes)) {
      std::fprintf(stderr, "pokerstrat-viewer: cannot read %s\n", argv[2]);
      return 1;
    }
    const std::string text = psview::fileText(bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }

  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 2) {
    QMessageBox::information(nullptr, QStringLiteral("Просмотр"),
                             QStringLiteral("Запуск: pokerstrat-viewer ИМЯ_ФАЙЛА"));
    return 2;
  }
  // The program names its files with '\' as the separator.
  QString name = args[1];
  name.replace(u'\\', u'/');
  std::string bytes;
  if (!readFile(name, bytes)) {
    QMessageBox::warning(nullptr, QStringLiteral("Просмотр"),
                         QStringLiteral("Файл \"%1\" не открывается.").arg(name));
    return 1;
  }
  psview::ViewerWindow window(name, bytes);
  // On the screen the user works on (where the mouse is).
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) window.placeOn(screen->availableGeometry());
  window.show();
  return app.exec();
}
