// Random use of the real window: long random sequences of what a person can do with mouse and
// keyboard, whether the control is enabled or not, each step checked against a small model of the
// window's states (RandomUseModel) by a driver that acts on the window (RandomUseDriver). A failure is
// shrunk to a short sequence that still fails and printed with the seed that found it
// (RandomUseShrinker).
//
//   random_use_tests [--steps N] [--seed S] [QtTest options]
//
// By default ten fixed seeds share 20,000 steps; --steps sets the total (a soak), --seed runs one seed.

#include "RandomUseShrinker.h"

#include <QApplication>
#include <QTest>

#include <optional>

namespace mirabolt::random_use {
namespace {

struct Options {
    int steps = 20'000;
    std::optional<std::uint64_t> seed;
};

} // namespace

class RandomUseTest : public QObject {
    Q_OBJECT

  public:
    explicit RandomUseTest(Options options) : m_options(options) {}

  private:
    Options m_options;

  private slots:
    void randomUse_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("steps");
        if (m_options.seed) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(*m_options.seed)))
                << quint64(*m_options.seed) << m_options.steps;
            return;
        }
        constexpr int seeds = 10;
        for (int s = 1; s <= seeds; ++s) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s)))
                << quint64(s) << (m_options.steps / seeds + (s <= m_options.steps % seeds ? 1 : 0));
        }
    }

    void randomUse() {
        QFETCH(quint64, seed);
        QFETCH(int, steps);
        Driver::Coverage coverage;
        const std::optional<Failure> failure = Run(seed, steps, false, &coverage);
        if (failure) {
            QFAIL(qPrintable(Report(seed, *failure, Shrink(seed, *failure, false), false)));
        }
        QStringList reached;
        for (auto it = coverage.cbegin(); it != coverage.cend(); ++it) {
            reached << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        }
        qInfo().noquote() << "took effect:" << reached.join(QLatin1String(", "));
        if (steps >= 1000) {
            for (const char* what :
                 {"chose Patron One", "chose Patron Two", "chose Random", "chose Rumor", "chose Animal",
                  "chose by mouse", "chose by keyboard", "moved the highlight", "viewed Patron One",
                  "viewed Patron Two", "viewed Random", "viewed Animal", "ticked or unticked", "saved",
                  "save cancelled", "print refused", "typed into a result", "quit", "closed"}) {
                QVERIFY2(coverage.value(QLatin1String(what)) > 0, what);
            }
        }
    }

    // The shrinker at work on a fault planted in the model (View leaving Check17 ticked): the random
    // run finds it after many steps, and the shrunk sequence is the few acts that show it, none of
    // which can be left out.
    void shrinkerFindsAShortSequence() {
        const std::uint64_t seed = 5;
        const std::optional<Failure> failure = Run(seed, 20'000, true);
        QVERIFY(failure);
        QVERIFY2(failure->what.startsWith(QLatin1String("ticks:")), qPrintable(failure->what));
        const std::vector<Action> shortest = Shrink(seed, *failure, true);
        const QString report = Report(seed, *failure, shortest, true);
        qInfo().noquote() << report;
        QVERIFY(shortest.size() < failure->actions.size());
        // New Encounter, a type that offers Check17, the tick, View Encounter: four acts at the least.
        QVERIFY2(shortest.size() >= 4 && shortest.size() <= 6, qPrintable(report));
        QVERIFY(Replay(seed, failure->window, shortest, true).startsWith(QLatin1String("ticks:")));
        QVERIFY(Replay(seed, failure->window, shortest, false).isEmpty());
        for (std::size_t i = 0; i < shortest.size(); ++i) {
            std::vector<Action> fewer = shortest;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            QVERIFY2(!Replay(seed, failure->window, fewer, true).startsWith(QLatin1String("ticks:")),
                     qPrintable(QStringLiteral("action %1 can be left out").arg(i + 1)));
        }
    }
};

} // namespace mirabolt::random_use

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    mirabolt::random_use::Options options;
    QStringList rest{QString::fromLocal8Bit(argv[0])};
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        bool ok = true;
        if (argument == QLatin1String("--steps") && i + 1 < arguments.size()) {
            options.steps = arguments[++i].toInt(&ok);
            ok = ok && options.steps > 0;
        } else if (argument == QLatin1String("--seed") && i + 1 < arguments.size()) {
            options.seed = arguments[++i].toULongLong(&ok);
        } else {
            rest << argument;
        }
        if (!ok) {
            qCritical("random_use_tests: bad value for %s", qPrintable(arguments[i - 1]));
            return 2;
        }
    }
    mirabolt::random_use::RandomUseTest test(options);
    return QTest::qExec(&test, rest);
}

#include "RandomUseTest.moc"
