#include "output/EncounterPrinter.h"

#include "PrintedPdf.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QtTest>

namespace mirabolt {
namespace {

using testing::AnimalTables;
using testing::PrintedLines;
using testing::ReadPdf;
using testing::RunTool;
using testing::ShownLines;

// The default queue of the private print service (print-service.sh): its backend keeps each job as the
// program sent it.
const QString Queue = QStringLiteral("mirabolt-capture");
const QString UriScheme = QStringLiteral("mirabolt-capture:");

QStringList Jobs(const QDir& folder) {
    return folder.entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
}

} // namespace

// Print Encounter through a print service, end to end: the private one that ctest starts for this test.
class PrintQueueTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void printedJobArrivesLinedUpAcrossPages();
    void stoppedPrinterIsReportedAndTheJobWaits();

  private:
    // Waits for the job whose first page carries the marker, reads it and removes it.
    testing::PrintedPdf TakeJob(const QString& marker, const QStringList& before);

    QDir m_jobs;
};

testing::PrintedPdf PrintQueueTest::TakeJob(const QString& marker, const QStringList& before) {
    testing::PrintedPdf pdf;
    const auto arrived = [&] {
        for (const QString& name : Jobs(m_jobs)) {
            if (!before.contains(name)) {
                const QString path = m_jobs.filePath(name);
                const auto candidate = ReadPdf(path);
                if (candidate.Pages.value(0).contains(marker)) {
                    pdf = candidate;
                    QFile::remove(path);
                    return true;
                }
            }
        }
        return false;
    };
    for (QDeadlineTimer deadline(30000); !arrived() && !deadline.hasExpired();) {
        QTest::qWait(100);
    }
    if (pdf.Pages.isEmpty() && pdf.Error.isEmpty()) {
        pdf.Error = QStringLiteral("no job with \"%1\" arrived in %2").arg(marker, m_jobs.path());
    }
    return pdf;
}

void PrintQueueTest::initTestCase() {
    const QString service = qEnvironmentVariable("MIRABOLT_PRINT_SERVICE");
    if (service.isEmpty()) {
        QSKIP("no private print service: run this test through ctest, which starts one");
    }
    QFile unavailable(QDir(service).filePath(QStringLiteral("unavailable")));
    if (unavailable.open(QIODevice::ReadOnly)) {
        QSKIP(qPrintable(QStringLiteral("the private print service could not start: %1")
                             .arg(QString::fromLocal8Bit(unavailable.readAll()).trimmed())));
    }
    // Started, it must work: a wrong default from here on is a failure, not a skip.
    QCOMPARE(QPrinterInfo::defaultPrinterName(), Queue);
    qputenv("LC_ALL", "C");
    QString error;
    const QString device = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-v"), Queue}, &error);
    const qsizetype at = device.lastIndexOf(UriScheme); // after "device for <queue>:"
    QVERIFY2(
        at >= 0,
        qPrintable(QStringLiteral("cannot tell where %1 keeps its jobs: %2 %3").arg(Queue, device, error)));
    m_jobs.setPath(device.mid(at + UriScheme.size()).trimmed());
    QVERIFY2(m_jobs.isReadable(),
             qPrintable(QStringLiteral("cannot read the job folder %1").arg(m_jobs.path())));
}

void PrintQueueTest::printedJobArrivesLinedUpAcrossPages() {
    const QString marker = QStringLiteral("Queue check %1").arg(QDateTime::currentMSecsSinceEpoch());
    const QString text = marker + QLatin1Char('\n') +
                         AnimalTables({"BEACH", "BROKEN", "BOTTOM", "CAVE", "CHASM", "CLEAR", "CRATER",
                                       "DEPTHS", "DESERT", "FOREST", "JUNGLE", "MARSH"});
    const QStringList before = Jobs(m_jobs);

    EncounterPrinter printer;
    QStringList warnings;
    printer.SetWarning([&](QWidget*, const QString&, const QString& message) { warnings << message; });
    QVERIFY(printer.Print(nullptr, text));
    QCOMPARE(warnings, QStringList());

    const testing::PrintedPdf pdf = TakeJob(marker, before);
    QVERIFY2(pdf.Error.isEmpty(), qPrintable(pdf.Error));

    // 121 lines at 8 points: two pages of A4 or Letter, every row on one line under its heading.
    QCOMPARE(pdf.Pages.size(), 2);
    QCOMPARE(PrintedLines(pdf.Pages), ShownLines(text));
    QCOMPARE(pdf.Fonts.size(), 1);
}

// A stopped printer keeps the job in its queue: the user is told, and the job prints once the
// printer is started again.
void PrintQueueTest::stoppedPrinterIsReportedAndTheJobWaits() {
    QString error;
    RunTool(QStringLiteral("cupsdisable"), {Queue}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("cannot stop %1: %2").arg(Queue, error)));
    const auto restart = qScopeGuard([] {
        QString ignored;
        RunTool(QStringLiteral("cupsenable"), {Queue}, &ignored);
    });
    const QString marker = QStringLiteral("Stopped check %1").arg(QDateTime::currentMSecsSinceEpoch());
    const QStringList before = Jobs(m_jobs);

    EncounterPrinter printer;
    QStringList warnings;
    printer.SetWarning([&](QWidget*, const QString&, const QString& message) { warnings << message; });
    QVERIFY(printer.Print(nullptr, marker));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.constFirst().contains(QStringLiteral("reports an error")),
             qPrintable(warnings.constFirst()));

    QTest::qWait(500);
    QCOMPARE(Jobs(m_jobs), before);
    RunTool(QStringLiteral("cupsenable"), {Queue}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const testing::PrintedPdf pdf = TakeJob(marker, before);
    QVERIFY2(pdf.Error.isEmpty(), qPrintable(pdf.Error));
}

} // namespace mirabolt

QTEST_MAIN(mirabolt::PrintQueueTest)
#include "PrintQueueTest.moc"
