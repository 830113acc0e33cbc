// The journal's costs where a user waits, each against its floor in this one process, interleaved:
//   - View Encounter (22 terrains, click to painted) with the journal on, against the same window
//     with the journal off;
//   - opening the journal window (read, list, painted) on a journal of 10,000 entries, against one of
//     10 entries.
//
//   journal-bench [ROUNDS]
//
// Prints "<view on> <view off> <open 10000> <open 10>" (median milliseconds) on one line, and every
// round's figures on standard error.

#include "journal/JournalEntries.h"
#include "journal/JournalFile.h"
#include "window/Form1.h"
#include "window/JournalWindow.h"

#include "WindowTiming.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

namespace {

using namespace mirabolt;
using bench::Median;
using bench::Milliseconds;
using bench::Settle;

// One View Encounter of every terrain, click to painted.
double ViewAllTerrains(Form1& window) {
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    window.findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(4);
    window.List1_Click();
    for (int number = CheckNumber(Box::Beach); number <= CheckNumber(Box::Swamp); ++number) {
        window.findChild<QCheckBox*>(QStringLiteral("Check%1").arg(number))->setChecked(true);
    }
    Settle();
    auto* result = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    result->repaint();
    return Milliseconds(timer);
}

// Both figures, measured one after the other: first then second, or the other way round when flipped.
template <typename First, typename Second>
std::pair<double, double> TimedInTurn(First first, Second second, bool flipped) {
    if (flipped) {
        const double later = second();
        return {first(), later};
    }
    const double earlier = first();
    return {earlier, second()};
}

// A journal of this many entries, as a long evening of rolls leaves it: mostly people and rumours,
// every tenth an animal table.
void WriteJournal(const std::string& path, int entries) {
    std::ofstream file(path, std::ios::binary);
    const std::string animal(2400, 'x');
    for (int i = 0; i < entries; ++i) {
        const bool isAnimal = i % 10 == 0;
        const std::string object =
            std::string(R"({"seed":")") + std::to_string(1000 + i) + R"(","type":")" +
            (isAnimal ? "animal" : "patron-one") +
            R"(","modifiers":{"character":[],"skill":[],"terms":[],"world":[],"terrain":[]},"text":")" +
            (isAnimal ? animal : "Encounter: Starport Warden.\nReaction: Hostile. Attack on 5+.\n") + R"("})";
        char time[32];
        std::snprintf(time, sizeof time, "2026-12-%02dT%02d:%02d:00.000Z", 1 + i / 1440 % 28, i / 60 % 24,
                      i % 60);
        file << journal::EntryLine(object, journal::NewEntryId(), time, journal::OriginWindow) << '\n';
    }
}

double OpenJournalWindow(journal::JournalFile& file) {
    QElapsedTimer timer;
    timer.start();
    JournalWindow window(file);
    window.Reload();
    window.show();
    window.repaint();
    const double ms = Milliseconds(timer);
    window.close();
    Settle();
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The journal window remembers its size; a measurement must not change the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QTemporaryDir folder;

    Xoshiro256Source sourceOn;
    Xoshiro256Source sourceOff;
    Form1 on(&sourceOn, [] { return std::uint64_t{42}; });
    Form1 off(&sourceOff, [] { return std::uint64_t{42}; });
    on.SetJournal(folder.filePath(QStringLiteral("view/journal.jsonl")).toStdString());
    on.show();
    off.show();
    if (!QTest::qWaitForWindowExposed(&on) || !QTest::qWaitForWindowExposed(&off)) {
        std::fprintf(stderr, "journal-bench: the windows were not shown\n");
        return 1;
    }

    const std::string big = folder.filePath(QStringLiteral("big.jsonl")).toStdString();
    const std::string small = folder.filePath(QStringLiteral("small.jsonl")).toStdString();
    WriteJournal(big, 10000);
    WriteJournal(small, 10);
    journal::JournalFile bigFile(big);
    journal::JournalFile smallFile(small);

    std::vector<double> viewOn, viewOff, openBig, openSmall;
    for (int round = -1; round < rounds; ++round) {
        // Whichever of a pair runs first in a round finds the caches colder, so the order alternates.
        const bool flipped = round % 2 != 0;
        const auto [a, b] =
            TimedInTurn([&] { return ViewAllTerrains(on); }, [&] { return ViewAllTerrains(off); }, flipped);
        const auto [c, d] = TimedInTurn([&] { return OpenJournalWindow(bigFile); },
                                        [&] { return OpenJournalWindow(smallFile); }, flipped);
        if (round >= 0) {
            viewOn.push_back(a);
            viewOff.push_back(b);
            openBig.push_back(c);
            openSmall.push_back(d);
            std::fprintf(stderr, "round %d: view %.2f / %.2f ms, open %.2f / %.2f ms\n", round, a, b, c, d);
        }
    }
    std::printf("%.2f %.2f %.2f %.2f\n", Median(viewOn), Median(viewOff), Median(openBig), Median(openSmall));
    return 0;
}
