#include "printing/EncounterPrinter.h"

#include "PrintedPdf.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPageSize>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace mirabolt {
namespace {

using testing::AnimalTables;
using testing::PrintedLines;
using testing::PrintedPdf;
using testing::ReadPdf;
using testing::ShownLines;

const QStringList AllTerrains{"BEACH",    "BROKEN",   "BOTTOM",  "CAVE",   "CHASM",  "CLEAR",
                              "CRATER",   "DEPTHS",   "DESERT",  "FOREST", "JUNGLE", "MARSH",
                              "MOUNTAIN", "PRAIRIE",  "RIVER",   "ROUGH",  "RUINS",  "SARGASSO",
                              "SEA CAVE", "SHALLOWS", "SURFACE", "SWAMP"};

// The faces a printout must hold its columns in: the one the program picks (which face stands in for
// "Courier" depends on the fonts installed; ctest runs this test once per candidate face through a
// private font configuration) and the platform's own fixed-pitch face.
enum class Face { Chosen, SystemFixed };

QFont FaceFor(Face face) {
    if (face == Face::Chosen) {
        return EncounterPrinter::PrintFont();
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(EncounterPrinter::PrintFont().pointSizeF());
    return font;
}

// The face's own advance at its point size, in points: 0.6 em in most fixed-pitch faces, a little
// more in some. Reading the printout column by column needs the exact figure.
double AdvanceInPoints(const QFont& face) {
    QRawFont raw = QRawFont::fromFont(face);
    raw.setPixelSize(face.pointSizeF());
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("M"));
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    return advances.isEmpty() ? 4.8 : advances.constFirst().x();
}

// Prints the text into a PDF through the same routine as the printer and reads it back.
PrintedPdf PrintToPdf(const QTemporaryDir& dir, const QString& text, QPageSize::PageSizeId size,
                      Face face = Face::Chosen) {
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(size));
    const QString failure = EncounterPrinter::PrintText(printer, text, FaceFor(face));
    if (!failure.isEmpty()) {
        PrintedPdf none;
        none.Error = failure;
        return none;
    }
    return ReadPdf(path, AdvanceInPoints(FaceFor(face)));
}

struct WordBox {
    double Left = 0;
    double Top = 0;
};

// The boxes of the words of the first page, in reading order.
QList<std::pair<QString, WordBox>> FirstPageWords(const QString& boxes) {
    QList<std::pair<QString, WordBox>> words;
    const QString firstPage = boxes.section(QStringLiteral("</page>"), 0, 0);
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(firstPage); it.hasNext();) {
        const auto match = it.next();
        words.append(
            {match.captured(3), WordBox{match.captured(1).toDouble(), match.captured(2).toDouble()}});
    }
    return words;
}

} // namespace

class EncounterPrinterTest : public QObject {
    Q_OBJECT

  private slots:
    void animalTableLinesUpAfterOneEmptyLine_data();
    void animalTableLinesUpAfterOneEmptyLine();
    void allTerrainsRunOntoFurtherPagesWithNoLineLost();
    void lineWiderThanThePageWraps();
    void lineWiderThanTheUsualMarginsNarrowsThem();
    void chosenFaceIsTheOneUnderTest();
    void printerThatCannotStartIsReported();
};

void EncounterPrinterTest::animalTableLinesUpAfterOneEmptyLine_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("face");
    QTest::newRow("A4") << int(QPageSize::A4) << int(Face::Chosen);
    QTest::newRow("Letter") << int(QPageSize::Letter) << int(Face::Chosen);
    QTest::newRow("A4, system fixed face") << int(QPageSize::A4) << int(Face::SystemFixed);
    QTest::newRow("Letter, system fixed face") << int(QPageSize::Letter) << int(Face::SystemFixed);
}

// Every field under its heading, every row on one line, in a fixed-pitch face of 8 points.
void EncounterPrinterTest::animalTableLinesUpAfterOneEmptyLine() {
    QFETCH(int, paper);
    QFETCH(int, face);
    QTemporaryDir dir;
    const QString text = AnimalTables({QStringLiteral("CLEAR")});
    const PrintedPdf pdf = PrintToPdf(dir, text, QPageSize::PageSizeId(paper), Face(face));
    QVERIFY2(pdf.Error.isEmpty(), qPrintable(pdf.Error));

    QCOMPARE(pdf.Pages.size(), 1);
    QCOMPARE(PrintedLines(pdf.Pages), ShownLines(text));

    // One face, embedded, the one asked for.
    QCOMPARE(pdf.Fonts.size(), 1);
    const QString family = QFontInfo(FaceFor(Face(face))).family().section(QStringLiteral(" ["), 0, 0);
    QVERIFY2(pdf.Fonts.constFirst().startsWith(QString(family).remove(QLatin1Char(' '))),
             qPrintable(pdf.Fonts.constFirst() + QStringLiteral(" / ") + family));

    // Fixed pitch at 8 points with the face's own advance (0.6 em, 4.8 pt, give or take the face's
    // design): "ATTRIBUTES" starts at column 32 and "CHARACTERISTICS" at column 104, so both stand a
    // whole number of equal advances right of "DIE" at column 0, with no drift along the row.
    const auto words = FirstPageWords(pdf.WordBoxes);
    const auto find = [&](const QString& name) {
        const auto it =
            std::find_if(words.cbegin(), words.cend(), [&](const auto& w) { return w.first == name; });
        return it == words.cend() ? WordBox{-1000, -1000} : it->second;
    };
    const WordBox die = find(QStringLiteral("DIE"));
    const double advance = (find(QStringLiteral("CHARACTERISTICS")).Left - die.Left) / 104;
    QVERIFY2(advance > 4.78 && advance < 4.84, qPrintable(QString::number(advance)));
    QVERIFY(qAbs(find(QStringLiteral("ATTRIBUTES")).Left - die.Left - 32 * advance) < 0.2);

    // The empty line first: the heading stands one line (about 9 to 10 pt at 8 points) below the top
    // margin.
    const double margin = EncounterPrinter::MinimumMarginMillimetres * 72 / 25.4;
    const double headingTop = words.constFirst().second.Top;
    QCOMPARE(words.constFirst().first, QStringLiteral("ENCOUNTER"));
    QVERIFY2(headingTop > margin + 8 && headingTop < margin + 8 + 9, qPrintable(QString::number(headingTop)));
}

void EncounterPrinterTest::allTerrainsRunOntoFurtherPagesWithNoLineLost() {
    QTemporaryDir dir;
    const QString text = AnimalTables(AllTerrains);
    const PrintedPdf pdf = PrintToPdf(dir, text, QPageSize::A4);
    QVERIFY2(pdf.Error.isEmpty(), qPrintable(pdf.Error));

    // 220 lines and the empty one at 8 points: three A4 pages.
    QCOMPARE(pdf.Pages.size(), 3);
    QCOMPARE(PrintedLines(pdf.Pages), ShownLines(text));
}

void EncounterPrinterTest::lineWiderThanThePageWraps() {
    QTemporaryDir dir;
    QStringList words;
    for (int i = 1; i <= 40; ++i) {
        words << QStringLiteral("word%1").arg(i);
    }
    const QString wide = words.join(QLatin1Char(' ')) + QStringLiteral(" ") + QString(150, QLatin1Char('x'));
    const PrintedPdf pdf = PrintToPdf(dir, wide, QPageSize::A4);
    QVERIFY2(pdf.Error.isEmpty(), qPrintable(pdf.Error));

    const QStringList lines = PrintedLines(pdf.Pages);
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join(QLatin1Char('\n'))));
    // Nothing cut off: the pieces make up the whole line again.
    QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')), QString(wide).remove(QLatin1Char(' ')));
}

// A line of 122 characters (about 586 pt) does not fit between the usual margins on A4 (about
// 573 pt), but fits on the paper: the side margins give way and it stays one line.
void EncounterPrinterTest::lineWiderThanTheUsualMarginsNarrowsThem() {
    QTemporaryDir dir;
    const QString wide = QStringLiteral("DIE") + QString(116, QLatin1Char('-')) + QStringLiteral("END");
    const PrintedPdf pdf = PrintToPdf(dir, wide, QPageSize::A4);
    QVERIFY2(pdf.Error.isEmpty(), qPrintable(pdf.Error));

    QCOMPARE(PrintedLines(pdf.Pages), QStringList{wide});
    const auto words = FirstPageWords(pdf.WordBoxes);
    QVERIFY(!words.isEmpty());
    const double usualMargin = EncounterPrinter::MinimumMarginMillimetres * 72 / 25.4;
    QVERIFY2(words.constFirst().second.Left < usualMargin - 1,
             qPrintable(QString::number(words.constFirst().second.Left)));
}

// Under a private font configuration ctest names the face that must stand in for "Courier"; the
// layout checks above then hold for that face, whatever the machine has installed besides.
void EncounterPrinterTest::chosenFaceIsTheOneUnderTest() {
    const QString expected = qEnvironmentVariable("MIRABOLT_EXPECTED_FACE");
    if (expected.isEmpty()) {
        QSKIP("runs under a private font configuration only");
    }
    const QFontInfo chosen(EncounterPrinter::PrintFont());
    QCOMPARE(chosen.family().section(QStringLiteral(" ["), 0, 0), expected);
    QVERIFY(chosen.fixedPitch());
}

void EncounterPrinterTest::printerThatCannotStartIsReported() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/proc/mirabolt-encounter.pdf"));
    QVERIFY(!EncounterPrinter::PrintText(printer, QStringLiteral("Lost?")).isEmpty());
}

} // namespace mirabolt

QTEST_MAIN(mirabolt::EncounterPrinterTest)
#include "EncounterPrinterTest.moc"
