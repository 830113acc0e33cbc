// Times View Encounter with all 22 terrains ticked, from the click on the button until the result box
// has been painted, against its floor: the same text set into a bare result box (the same kind of
// box, size, font and tab stops, alone in a window) and that box painted. Both paint their box at
// once (QWidget::repaint) rather than whenever the event loop gets to it, so that the time does not
// depend on when the platform asks for the next frame. Both run in this one process, interleaved,
// and the medians are compared.
//
//   view-encounter [ROUNDS]
//
// Prints "<median milliseconds of the window> <median milliseconds of the floor>" on one line, and
// every round's figures on standard error.

#include "window/Form1.h"

#include "WindowTiming.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace mirabolt;
using bench::Median;
using bench::Milliseconds;
using bench::Settle;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    // The same seed every round, so that every round shows the same text.
    Xoshiro256Source source;
    Form1 window(&source, [] { return std::uint64_t{42}; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "view-encounter: the window was not shown\n");
        return 1;
    }
    auto* newEncounter = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* view = window.findChild<QPushButton*>(QStringLiteral("Command2"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* result = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));

    // The floor: a bare box like the result box, alone in a window of its own.
    QPlainTextEdit bare;
    bare.setWindowTitle(QStringLiteral("Bare result box"));
    bare.setFont(result->font());
    bare.setLineWrapMode(result->lineWrapMode());
    bare.setHorizontalScrollBarPolicy(result->horizontalScrollBarPolicy());
    bare.setVerticalScrollBarPolicy(result->verticalScrollBarPolicy());
    bare.setTabStopDistance(result->tabStopDistance());
    bare.setFixedSize(result->size());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) {
        std::fprintf(stderr, "view-encounter: the bare box was not shown\n");
        return 1;
    }

    std::vector<double> windowMs;
    std::vector<double> floorMs;
    QString shown;
    // One unmeasured round first, so that both find the same warm caches.
    for (int round = -1; round < rounds; ++round) {
        QTest::mouseClick(newEncounter, Qt::LeftButton);
        list->setCurrentRow(4); // "Animal", highlighted
        window.List1_Click();   // and chosen, as Enter or a click chooses it
        for (int number = CheckNumber(Box::Beach); number <= CheckNumber(Box::Swamp); ++number) {
            window.findChild<QCheckBox*>(QStringLiteral("Check%1").arg(number))->setChecked(true);
        }
        bare.setPlainText(QString());
        Settle();

        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(view, Qt::LeftButton);
        result->repaint();
        const double windowTime = Milliseconds(timer);
        shown = result->toPlainText();

        timer.start();
        bare.setPlainText(shown);
        bare.repaint();
        const double floorTime = Milliseconds(timer);

        if (shown.count(QStringLiteral("ENCOUNTER TABLE, ")) != 22 || bare.toPlainText() != shown) {
            std::fprintf(stderr, "view-encounter: round %d did not show the 22 tables\n", round);
            return 1;
        }
        if (round >= 0) {
            windowMs.push_back(windowTime);
            floorMs.push_back(floorTime);
            std::fprintf(stderr, "round %d: %.2f ms / %.2f ms\n", round, windowTime, floorTime);
        }
    }
    std::printf("%.2f %.2f\n", Median(windowMs), Median(floorMs));
    return 0;
}
