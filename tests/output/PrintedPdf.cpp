/*
 * Reads a printed PDF back through poppler's command-line tools, and turns both the printed text
 * and the expected result-box text into plain line lists that can be compared. ReadPdf runs
 * pdftotext twice (once as a fixed-pitch layout, once as word boxes), then pdffonts and pdfinfo,
 * all through RunTool. Every call writes into the same Error field, and only when it fails, so a
 * later failure replaces an earlier message. PrintedLines and ShownLines bring the two sides to
 * one form: the first takes off the shared left margin, the second expands tabs to eight-column
 * stops, and both drop blank lines and trailing spaces. AnimalTables writes result-box text for a
 * list of terrains, ready for ShownLines.
 */
#include "PrintedPdf.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace mirabolt::testing {

// A timeout of 60 seconds, a crash or a nonzero exit code all count as failure. The message then
// holds the command line, Qt's error string and whatever the tool wrote to standard error. On
// success *error is left as it was, which is why ReadPdf can pass one error string to every call.
QString RunTool(const QString& program, const QStringList& arguments, QString* error) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed: %3 %4")
                     .arg(program, arguments.join(QLatin1Char(' ')), process.errorString(),
                          QString::fromLocal8Bit(process.readAllStandardError()));
        // On failure callers get empty text, so the split, section and match steps after each call
        // just find nothing.
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

PrintedPdf ReadPdf(const QString& path, double advancePoints) {
    PrintedPdf pdf;
    // Physical layout with the character cell of the printed face: text in that face and size comes
    // back column for column; text in any other size would not.
    const QString layout =
        RunTool(QStringLiteral("pdftotext"),
                {"-layout", "-fixed", QString::number(advancePoints, 'f', 4), "-enc", "UTF-8", path, "-"},
                &pdf.Error);
    // An empty layout, as after a failed run, splits into one empty page, and the check below
    // removes it, which leaves no pages.
    pdf.Pages = layout.split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed as well.
    if (!pdf.Pages.isEmpty() && pdf.Pages.constLast().trimmed().isEmpty()) {
        pdf.Pages.removeLast();
    }
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {path}, &pdf.Error);
    // Two heading lines, then one font a line, its name first.
    for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2)) {
        if (!line.trimmed().isEmpty()) {
            // The font name is the text before the first space. The six capitals and '+' of a
            // subset tag are stripped, so the same face matches whatever tag it was given.
            pdf.Fonts << line.section(QLatin1Char(' '), 0, 0)
                             .remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
        }
    }
    // The pattern is static so it is built only once. captured(1) is empty when pdfinfo failed or
    // printed no size line.
    static const QRegularExpression pageSize(QStringLiteral("Page size: *([0-9.]+ x [0-9.]+)"));
    pdf.PageSize = pageSize.match(RunTool(QStringLiteral("pdfinfo"), {path}, &pdf.Error)).captured(1);
    // The word boxes are kept as the raw output of the tool; this function does no parsing of
    // them.
    pdf.WordBoxes = RunTool(QStringLiteral("pdftotext"), {"-bbox", "-enc", "UTF-8", path, "-"}, &pdf.Error);
    return pdf;
}

namespace {

// Only spaces are removed, not tabs, so ShownLines calls this after it has expanded the tabs.
QString WithoutTrailingBlanks(QString line) {
    while (line.endsWith(QLatin1Char(' '))) {
        line.chop(1);
    }
    return line;
}

} // namespace

// indent starts at the largest qsizetype, so the first kept line sets it. It ends as the smallest
// count of leading spaces over all kept lines of all pages, and that many characters are cut from
// every line. For example, lines indented 6 and 10 come out indented 0 and 4.
QStringList PrintedLines(const QStringList& pages) {
    QStringList lines;
    qsizetype indent = std::numeric_limits<qsizetype>::max();
    for (const QString& page : pages) {
        for (const QString& raw : page.split(QLatin1Char('\n'))) {
            const QString line = WithoutTrailingBlanks(raw);
            if (!line.isEmpty()) {
                const auto first =
                    std::find_if(line.cbegin(), line.cend(), [](QChar c) { return c != QLatin1Char(' '); });
                // A kept line is non-empty and has no trailing spaces, so find_if always stops on
                // a printed character before the end.
                indent = std::min<qsizetype>(indent, first - line.cbegin());
                lines << line;
            }
        }
    }
    for (QString& line : lines) {
        line = line.mid(indent);
    }
    return lines;
}

// A tab pads to the next multiple of eight, counted on the text already expanded. "DIE\t" has
// three characters, so it gets five spaces and the next field starts at column 8; a tab that falls
// at column 8 adds a full eight spaces.
QStringList ShownLines(const QString& boxText) {
    QStringList lines;
    for (const QString& line : boxText.split(QLatin1Char('\n'))) {
        QString shown;
        for (const QChar c : line) {
            if (c == QLatin1Char('\t')) {
                shown += QString(8 - shown.size() % 8, QLatin1Char(' '));
            } else {
                shown += c;
            }
        }
        shown = WithoutTrailingBlanks(shown);
        if (!shown.isEmpty()) {
            lines << shown;
        }
    }
    return lines;
}

QString AnimalTables(const QStringList& terrains) {
    // Field texts as the tables write them, trailing spaces included; the longest row they make
    // reaches column 114.
    static const QStringList rows{
        "1\t1 Grazer            \t            \t100kg  \t15/7\t9\tHooves        \tNone    \tA5  F2  S3",
        "2\t3 Carrion-Eater(s) \tFlyer     \t25kg\t5/4\t7\tTeeth          \tNone    \tA5  F2  S3",
        "3\t12 Chaser(s)        \tAmphibian \t44000kg\t86/41\t120\tStinger        \t4 Rigid \tMR  F9  S4",
        "4\t1 Pouncer           \tTriphibian\t1kg    \t3/0\t0\tAs Body Pistol\t1 Rigid \tSP  SP  S1",
        "5\t2 Filter(s)        \tSwimmer   \t3200kg \t41/18\t35\tAs Broadsword \t2       \tPS  F7  S0",
        "6\t1 Intermittent      \t            \t6kg    \t6/9\t2\tAs Dagger      \t3       \tA9  F9  S2",
    };
    // For each terrain: heading, empty line, column heading, the same six rows, then an empty
    // line. The final empty line makes the joined text end in "\n".
    QStringList lines;
    for (const QString& terrain : terrains) {
        lines << QStringLiteral("ENCOUNTER TABLE, %1 TERRAIN").arg(terrain) << QString()
              << QStringLiteral(
                     "DIE\tANIMAL\t\t\tATTRIBUTES      WEIGHT  HITS    WOUNDS  WEAPONS     \tARMOR       "
                     "\tCHARACTERISTICS");
        lines << rows;
        lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace mirabolt::testing
