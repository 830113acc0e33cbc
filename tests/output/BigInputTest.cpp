// Ten megabytes pasted into the result box: Save writes them byte for byte and printing lays them out
// on a PDF without a crash, each in time that grows in step with the text. Times are compared with a
// tenth of the text in the same run, never with a clock figure; the test's own time limit is ctest's.

#include "printing/EncounterPrinter.h"
#include "window/Form1.h"

#include "PrintedPdf.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace mirabolt {
namespace {

constexpr qsizetype TenMegabytes = 10 * 1024 * 1024;

// Mixed text of about the given size in UTF-8: words, TABs, runs of blanks, accented Latin, Greek,
// Cyrillic, CJK, a dash and a character beyond the BMP; short lines, lines of a few hundred characters
// and now and then one of 60,000; one line in ten ends in CR LF, as if copied from another system's
// file; no line break at the very end.
QString MixedText(qsizetype utf8Bytes, std::uint64_t seed) {
    static const QStringList pieces{QStringLiteral("encounter"),
                                    QStringLiteral("Grazer"),
                                    QStringLiteral("\t"),
                                    QStringLiteral("   "),
                                    QStringLiteral("caf\u00e9"),
                                    QStringLiteral("Stra\u00dfe"),
                                    QStringLiteral("\u03bb\u03cc\u03b3\u03bf\u03c2"),
                                    QStringLiteral("\u0432\u043e\u043b\u043a"),
                                    QStringLiteral("\u65e5\u672c\u8a9e"),
                                    QStringLiteral("\u2014"),
                                    QStringLiteral("\U0001F642"),
                                    QStringLiteral("15/7"),
                                    QStringLiteral("A5  F2  S3"),
                                    QStringLiteral("5\u00a0000")};
    std::mt19937_64 rng(seed);
    QString text;
    text.reserve(utf8Bytes);
    qsizetype bytes = 0;
    while (bytes < utf8Bytes) {
        const int kind = static_cast<int>(rng() % 100);
        const qsizetype length = kind < 2 ? 60'000 : (kind < 30 ? 300 : static_cast<qsizetype>(rng() % 90));
        QString line;
        while (line.size() < length) {
            line += pieces[static_cast<qsizetype>(rng() % static_cast<std::uint64_t>(pieces.size()))];
            line += QLatin1Char(' ');
        }
        if (!text.isEmpty()) {
            text += rng() % 10 == 0 ? QLatin1String("\r\n") : QLatin1String("\n");
            ++bytes;
        }
        text += line;
        bytes += line.toUtf8().size();
    }
    return text;
}

// What the box shows of pasted text: a pasted CR LF is one line break.
QString InTheBox(QString pasted) {
    return pasted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The file Save must write: every line break as CR LF and one after the last line, UTF-8.
QByteArray SavedBytes(const QString& boxText) {
    QByteArray bytes = boxText.toUtf8();
    bytes.replace("\n", "\r\n");
    return bytes + "\r\n";
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text with every run of blanks and line breaks as one space, as a PDF's text reads back.
QString Collapsed(const QString& text) {
    return text.simplified();
}

struct Timing {
    qint64 pasteMs = 0;
    qint64 saveMs = 0;
};

} // namespace

class BigInputTest : public QObject {
    Q_OBJECT

  private:
    QString m_big;
    QString m_tenth;
    QTemporaryDir m_dir;

    // Pastes the text into the result box of a fresh window showing a rumour (Save is then enabled),
    // saves it through the window and checks the file.
    Timing PasteAndSave(const QString& text, const QString& path) {
        Timing timing;
        Xoshiro256Source source(3);
        Form1 form(&source, [] { return std::uint64_t{7}; });
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            // Showing a tool window asks for it to be raised, which this platform cannot do.
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        }
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) {
            qWarning("window not exposed");
        }
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        auto* list = form.findChild<QListWidget*>(QStringLiteral("List1"));
        const QRect rumour =
            list->visualItemRect(list->findItems(QStringLiteral("Rumor"), Qt::MatchExactly).front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rumour.center());
        auto* box = form.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));

        QElapsedTimer clock;
        clock.start();
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        timing.pasteMs = clock.restart();
        if (form.ResultBoxText() != InTheBox(text)) {
            qWarning("the box does not hold the pasted text");
            return {};
        }

        QStringList warnings;
        form.Saver().SetFileNameSource([&](QWidget*, const QString&) { return path; });
        form.Saver().SetWarning(
            [&](QWidget*, const QString&, const QString& message) { warnings << message; });
        clock.restart();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
        timing.saveMs = clock.elapsed();
        if (!warnings.isEmpty()) {
            qWarning("%s", qPrintable(warnings.join(QLatin1Char('\n'))));
        }
        return timing;
    }

    qint64 Print(const QString& text, const QString& path) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QElapsedTimer clock;
        clock.start();
        const QString failure = EncounterPrinter::PrintText(printer, text);
        const qint64 ms = clock.elapsed();
        return failure.isEmpty() ? ms : -1;
    }

  private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_big = MixedText(TenMegabytes, 1);
        m_tenth = MixedText(TenMegabytes / 10, 2);
        QVERIFY(!m_big.endsWith(QLatin1Char('\n')));
        QVERIFY(m_big.toUtf8().size() >= TenMegabytes);
        // The offscreen platform keeps its own clipboard, so the text really goes through a paste.
        QApplication::clipboard()->setText(QStringLiteral("probe"));
        QVERIFY2(QApplication::clipboard()->text() == QLatin1String("probe"), "no clipboard to paste from");
    }

    void pastedTextSavesByteExactly() {
        const QString tenthPath = m_dir.filePath(QStringLiteral("tenth.txt"));
        const QString bigPath = m_dir.filePath(QStringLiteral("big.txt"));
        const Timing tenth = PasteAndSave(m_tenth, tenthPath);
        QCOMPARE(ReadAll(tenthPath), SavedBytes(InTheBox(m_tenth)));
        const Timing big = PasteAndSave(m_big, bigPath);
        const QByteArray saved = ReadAll(bigPath);
        const QByteArray expected = SavedBytes(InTheBox(m_big));
        QCOMPARE(saved.size(), expected.size());
        QVERIFY(saved == expected);                                    // QCOMPARE would print ten megabytes
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), 2); // nothing left beside them

        qInfo("paste: %lld ms for a tenth, %lld ms for 10 MB; save: %lld ms and %lld ms", tenth.pasteMs,
              big.pasteMs, tenth.saveMs, big.saveMs);
        // Ten times the text may take ten times as long and then some for a busy machine; a step that
        // grew with the square of the size would take a hundred times as long.
        QVERIFY2(big.pasteMs + big.saveMs <= 40 * std::max<qint64>(tenth.pasteMs + tenth.saveMs, 50),
                 "paste and save grow faster than the text");
    }

    void printsToPdfWithTheEndOnTheLastPage() {
        const QString tenthPath = m_dir.filePath(QStringLiteral("tenth.pdf"));
        const QString bigPath = m_dir.filePath(QStringLiteral("big.pdf"));
        const qint64 tenthMs = Print(m_tenth, tenthPath);
        QVERIFY(tenthMs >= 0);
        const qint64 bigMs = Print(m_big, bigPath);
        QVERIFY(bigMs >= 0);

        QString error;
        const QString info = testing::RunTool(QStringLiteral("pdfinfo"), {bigPath}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const int pages =
            info.section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
        QVERIFY(pages > 100);
        qInfo("print: %lld ms for a tenth, %lld ms for 10 MB (%d pages, %lld bytes of PDF)", tenthMs, bigMs,
              pages, QFileInfo(bigPath).size());
        QVERIFY2(bigMs <= 40 * std::max<qint64>(tenthMs, 50), "printing grows faster than the text");

        // Nothing lost at the end: the last page ends with the text's last words.
        const QString last = testing::RunTool(
            QStringLiteral("pdftotext"),
            {"-f", QString::number(pages), "-l", QString::number(pages), "-enc", "UTF-8", bigPath, "-"},
            &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString tail = Collapsed(m_big.right(40)).section(QLatin1Char(' '), 1); // whole words only
        QVERIFY2(Collapsed(last).endsWith(tail), qPrintable(Collapsed(last).right(80) + " / " + tail));
    }
};

} // namespace mirabolt

QTEST_MAIN(mirabolt::BigInputTest)
#include "BigInputTest.moc"
