// The window program started from a command line: its usage, and a clear
// one-line refusal (not Qt's abort) where no desktop session can be reached.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace {

#ifdef PS_APP_EXE

struct Started {
  int status;
  QProcess::ExitStatus how;
  QString out, err;
};

// Runs the program at PS_APP_EXE with these arguments and environment for up to 120 seconds; past
// that it kills the process and returns status -1, CrashExit and "did not end", so a hang fails
// the test instead of stalling it.
Started start(const QStringList& arguments, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(PS_APP_EXE), arguments);
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return {-1, QProcess::CrashExit, {}, QStringLiteral("did not end")};
  }
  return {p.exitCode(), p.exitStatus(), QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// The test's own environment less the variables Qt reads to reach or choose a display, so the
// program starts with no desktop it can find.
QProcessEnvironment withoutDesktop() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
  return env;
}

// Even with no desktop, --help must end normally with status 0, with the usage on standard output
// and nothing on standard error.
TEST(AppStart, HelpPrintsTheUsageAndOpensNoWindow) {
  const Started r = start({QStringLiteral("--help")}, withoutDesktop());
  EXPECT_EQ(r.how, QProcess::NormalExit);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: pokerstrat"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("pokerstrat-script"))) << r.out.toStdString();
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST(AppStart, WithoutADesktopItSaysSoInOneLine) {
  struct Case {
    const char* what;
    const char* display;  // nullptr: none set
  };
  // The first case leaves DISPLAY unset; the second sets one the program must fail to reach.
  const Case cases[] = {{"no display set", nullptr}, {"a display that cannot be reached", ":4711"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment env = withoutDesktop();
    if (c.display) env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
    const Started r = start({}, env);
    EXPECT_EQ(r.how, QProcess::NormalExit) << "no abort";
    EXPECT_NE(r.status, 0);
    // Exactly one newline in standard error means the refusal is a single line.
    EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("pokerstrat: the window needs a desktop session")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("pokerstrat-script"))) << r.err.toStdString();
  }
}

#endif

}  // namespace
