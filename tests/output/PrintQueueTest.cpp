#include "printing/EncounterPrinter.h"

#include "PrintedPdf.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QtTest>

#include <cups/cups.h>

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
    void answerOfThePrintServiceIsTold_data();
    void answerOfThePrintServiceIsTold();

  private:
    // Waits for the job whose first page carries the marker in a queue's job folder, reads it and
    // removes it.
    static testing::PrintedPdf TakeJob(const QString& marker, const QStringList& before, const QDir& jobs);

    // Adds a capture queue of its own to the private service; returns the folder of its jobs.
    QDir AddQueue(const QString& name);

    QDir m_jobs;
    QString m_service;
};

QDir PrintQueueTest::AddQueue(const QString& name) {
    QString error;
    RunTool(qEnvironmentVariable("MIRABOLT_PRINT_SERVICE_SCRIPT"),
            {QStringLiteral("add-queue"), m_service, name}, &error);
    if (!error.isEmpty()) {
        qWarning("%s", qPrintable(error));
    }
    return QDir(QDir(m_service).filePath(QStringLiteral("jobs/") + name));
}

testing::PrintedPdf PrintQueueTest::TakeJob(const QString& marker, const QStringList& before,
                                            const QDir& jobs) {
    testing::PrintedPdf pdf;
    const auto arrived = [&] {
        for (const QString& name : Jobs(jobs)) {
            if (!before.contains(name)) {
                const QString path = jobs.filePath(name);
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
        pdf.Error = QStringLiteral("no job with \"%1\" arrived in %2").arg(marker, jobs.path());
    }
    return pdf;
}

void PrintQueueTest::initTestCase() {
    const QString service = qEnvironmentVariable("MIRABOLT_PRINT_SERVICE");
    m_service = service;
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

    const testing::PrintedPdf pdf = TakeJob(marker, before, m_jobs);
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
    QVERIFY2(
        warnings.constFirst().contains(
            QStringLiteral("\"%1\" is stopped; the encounter waits in its queue until the printer is resumed")
                .arg(Queue)),
        qPrintable(warnings.constFirst()));

    // Held by the queue, not printed.
    QTest::qWait(500);
    QCOMPARE(Jobs(m_jobs), before);
    const QString held = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), Queue}, &error);
    QVERIFY2(held.startsWith(Queue + QLatin1Char('-')), qPrintable(held + error));
    RunTool(QStringLiteral("cupsenable"), {Queue}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const testing::PrintedPdf pdf = TakeJob(marker, before, m_jobs);
    QVERIFY2(pdf.Error.isEmpty(), qPrintable(pdf.Error));
}

// Every answer the print service can give to a job: the job printed on the destination's own paper
// and nothing said, or a message that names the printer and the service's reason and nothing printed.
enum class Answer {
    AcceptsA4,
    AcceptsLetter,
    Rejects,
    DeletedBeforeSubmitting,
    AuthorisationRefused,
    ServiceStopped,
    NoPrinter
};

void PrintQueueTest::answerOfThePrintServiceIsTold_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QString>("message");
    QTest::newRow("accepting, A4 by default") << int(Answer::AcceptsA4) << true << QString();
    QTest::newRow("accepting, Letter by default") << int(Answer::AcceptsLetter) << true << QString();
    QTest::newRow("rejecting jobs") << int(Answer::Rejects) << false
                                    << "The encounter was not printed on \"mirabolt-answer\".\n"
                                       "The print service says: Destination \"mirabolt-answer\" is not "
                                       "accepting jobs.";
    QTest::newRow("deleted before submitting")
        << int(Answer::DeletedBeforeSubmitting) << false
        << "The printer \"mirabolt-answer\" is not available, so the encounter was not printed.\n"
           "The print service says: ";
    QTest::newRow("authorisation refused")
        << int(Answer::AuthorisationRefused) << false
        << "The encounter was not printed on \"mirabolt-answer\".\nThe print service says: Forbidden";
    QTest::newRow("service stopped")
        << int(Answer::ServiceStopped) << false
        << "The print service is not running, so the encounter was not printed on \"mirabolt-answer\".";
    QTest::newRow("no printer installed")
        << int(Answer::NoPrinter) << false << "No printer is installed, so the encounter was not printed.";
}

void PrintQueueTest::answerOfThePrintServiceIsTold() {
    QFETCH(int, answer);
    QFETCH(bool, printed);
    QFETCH(QString, message);
    const QString name = QStringLiteral("mirabolt-answer");
    const QDir jobs = AddQueue(name);
    for (const QString& earlier : Jobs(jobs)) {
        QFile::remove(jobs.filePath(earlier));
    }
    const auto removeQueue = qScopeGuard([&] {
        QString ignored;
        RunTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}, &ignored);
        cupsSetServer(nullptr); // back to the private service that the environment names
    });
    QString error;
    const auto queueCommand = [&](const QString& tool, const QStringList& arguments) {
        RunTool(tool, arguments, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    };

    EncounterPrinter printer;
    printer.SetPrinterNameSource([&] { return name; });
    switch (Answer(answer)) {
    case Answer::AcceptsA4:
        queueCommand(QStringLiteral("lpadmin"), {"-p", name, "-o", "media-default=iso_a4_210x297mm"});
        break;
    case Answer::AcceptsLetter:
        queueCommand(QStringLiteral("lpadmin"), {"-p", name, "-o", "media-default=na_letter_8.5x11in"});
        break;
    case Answer::Rejects:
        queueCommand(QStringLiteral("cupsreject"), {name});
        break;
    case Answer::DeletedBeforeSubmitting:
        // Gone between being chosen as the destination and the job going to it.
        printer.SetPrinterNameSource([&] {
            QString ignored;
            RunTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}, &ignored);
            return name;
        });
        break;
    case Answer::AuthorisationRefused:
        // Its jobs need a password nobody has (a policy of the private service); no prompt may block.
        queueCommand(QStringLiteral("lpadmin"), {"-p", name, "-o", "printer-op-policy=password"});
        break;
    case Answer::ServiceStopped:
        // A socket where no service listens: as if the scheduler had stopped.
        cupsSetServer(qPrintable(QDir(m_service).filePath(QStringLiteral("stopped.sock"))));
        break;
    case Answer::NoPrinter:
        printer.SetPrinterNameSource([] { return QString(); });
        break;
    }
    if (QTest::currentTestFailed()) {
        return;
    }

    const QString marker = QStringLiteral("Answer check %1").arg(QDateTime::currentMSecsSinceEpoch());
    QStringList warnings;
    printer.SetWarning([&](QWidget*, const QString& title, const QString& text) {
        QCOMPARE(title, QStringLiteral("Print Encounter"));
        warnings << text;
    });
    QCOMPARE(printer.Print(nullptr, marker), printed);

    if (printed) {
        QCOMPARE(warnings, QStringList());
        const testing::PrintedPdf pdf = TakeJob(marker, {}, jobs);
        QVERIFY2(pdf.Error.isEmpty(), qPrintable(pdf.Error));
        // The page is the destination's default paper, in points.
        QCOMPARE(pdf.PageSize, Answer(answer) == Answer::AcceptsLetter ? QStringLiteral("612 x 792")
                                                                       : QStringLiteral("595 x 842"));
    } else {
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.constFirst().startsWith(message), qPrintable(warnings.constFirst()));
        // Nothing claims the job: no job was kept, and none waits in the queue.
        QTest::qWait(300);
        QCOMPARE(Jobs(jobs), QStringList());
        const QString waiting = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &error);
        QVERIFY2(!waiting.contains(name), qPrintable(waiting));
    }
}

} // namespace mirabolt

QTEST_MAIN(mirabolt::PrintQueueTest)
#include "PrintQueueTest.moc"
