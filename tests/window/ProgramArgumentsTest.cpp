// The window's program on the command line: --help and --version print and end without a display,
// anything else is a one-line error with status 2, and Qt's own options are Qt's.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class ProgramArgumentsTest : public QObject {
    Q_OBJECT

  private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display"); // whether a (headless) platform is set for the program
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output"); // pattern for standard output
        QTest::addColumn<QString>("errors"); // pattern for standard error
        const QString usage =
            "^Usage: \\S*quorvane-mirabolt \\[options\\]\n[^\\0]*\nOptions:\n[^\\0]*\n  -v, --version ";
        QTest::newRow("--help, no display") << QStringList{"--help"} << false << 0 << usage << "^$";
        QTest::newRow("-h") << QStringList{"-h"} << false << 0 << usage << "^$";
        QTest::newRow("--help-all names Qt's options")
            << QStringList{"--help-all"} << false << 0 << "\n  --platform <platformName"
            << "^$";
        QTest::newRow("--version, no display")
            << QStringList{"--version"} << false << 0 << "^quorvane-mirabolt 1\n$"
            << "^$";
        QTest::newRow("after Qt's own option")
            << QStringList{"-platform", "offscreen", "-v"} << false << 0 << "^quorvane-mirabolt 1\n$"
            << "^$";
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << true << 2 << "^$"
            << "^quorvane-mirabolt: Unknown option 'bogus'\\. \\(see quorvane-mirabolt --help\\)\n$";
        QTest::newRow("an argument") << QStringList{"encounter.txt"} << true << 2 << "^$"
                                     << "^quorvane-mirabolt: unexpected argument 'encounter\\.txt' \\(see "
                                        "quorvane-mirabolt --help\\)\n$";
    }

    void arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, errors);

        QTemporaryDir runtime; // a private runtime folder keeps Qt's notice about a missing one away
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        if (display) {
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(MIRABOLT_PROGRAM_PATH, arguments);
        // A window would stay open: these must all end by themselves.
        const bool ended = program.waitForFinished(10000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, "the program kept running");
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == status,
                 qPrintable(QString("status %1: %2").arg(program.exitCode()).arg(err)));
        QVERIFY2(QRegularExpression(output).match(out).hasMatch(), qPrintable(out));
        QVERIFY2(QRegularExpression(errors).match(err).hasMatch(), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(ProgramArgumentsTest)
#include "ProgramArgumentsTest.moc"
