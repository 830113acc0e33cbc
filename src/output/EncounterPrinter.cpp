#include "output/EncounterPrinter.h"

#include "output/ResultBoxLines.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace mirabolt {

namespace {

const QString Title = QStringLiteral("Print Encounter");
constexpr double PointSize = 8.0;
constexpr int TabWidthInCharacters = 8;
// Faces are drawn at a whole number of device pixels, so 8 points must be one: at the usual 1200 dots
// per inch they would be rounded to 7.98 and an animal row would drift by half a character. At 1152
// they are exactly 128 pixels. The page itself is vector drawing; the resolution only sets its grid.
constexpr int Resolution = 1152;

// The box's lines as they stand, without the empty piece that a final line break leaves behind.
QStringList LinesOf(const QString& boxText) {
    QStringList lines = ResultBoxLines(boxText);
    if (lines.size() > 1 && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// Keeps the printer's own printable area, but never prints closer to the paper's edge than the
// minimum margin (a PDF file, or a queue without a driver, reports no margin at all).
void UsePrintableArea(QPrinter& printer) {
    printer.setFullPage(false);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const double floor = EncounterPrinter::MinimumMarginMillimetres;
    const QMarginsF margins(std::max(least.left(), floor), std::max(least.top(), floor),
                            std::max(least.right(), floor), std::max(least.bottom(), floor));
    printer.setPageMargins(margins, QPageLayout::Millimeter);
}

// Tab stops every eight character widths. In a fixed-pitch face that is the next column that is a
// multiple of eight, so the TABs become spaces: the animal tables then line up on paper exactly as in
// the box, at any printer resolution.
QString WithTabsExpanded(const QString& line) {
    QString expanded;
    expanded.reserve(line.size());
    for (const QChar c : line) {
        if (c == QLatin1Char('\t')) {
            expanded +=
                QString(TabWidthInCharacters - expanded.size() % TabWidthInCharacters, QLatin1Char(' '));
        } else {
            expanded += c;
        }
    }
    return expanded;
}

} // namespace

EncounterPrinter::EncounterPrinter()
    : m_printerName(&QPrinterInfo::defaultPrinterName), m_warning(&ShowWarningBox) {}

QFont EncounterPrinter::PrintFont() {
    // Where "Courier" itself is missing the font configuration usually maps it onto a metric
    // equivalent; the checks below only make sure that whatever stands in really is fixed-pitch.
    for (const QString& family : {QStringLiteral("Courier"), QStringLiteral("Liberation Mono")}) {
        QFont font(family);
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSizeF(PointSize);
        if (QFontInfo(font).fixedPitch()) {
            return font;
        }
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(PointSize);
    return font;
}

QString EncounterPrinter::PrintText(QPrinter& printer, const QString& boxText) {
    printer.setResolution(Resolution);
    UsePrintableArea(printer);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return QStringLiteral("The printer could not start the document.");
    }
    const QFont font(PrintFont(), &printer);
    painter.setFont(font);

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const qreal width = page.width();
    const qreal height = page.height();

    // One empty line comes first, then the contents line by line.
    QStringList lines = LinesOf(boxText);
    lines.prepend(QString());

    qreal y = 0;
    for (const QString& line : std::as_const(lines)) {
        QTextLayout layout(WithTabsExpanded(line), font, &printer);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
        }
        layout.endLayout();

        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine row = layout.lineAt(i);
            // A row that does not fit below the last one starts the next page: none is lost at a
            // page's foot.
            if (y > 0 && y + row.height() > height) {
                if (!printer.newPage()) {
                    painter.end();
                    return QStringLiteral("The printer could not start a new page.");
                }
                y = 0;
            }
            row.draw(&painter, QPointF(0, y - row.y()));
            y += row.height();
        }
    }

    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return QStringLiteral("The printer could not finish the document.");
    }
    return {};
}

bool EncounterPrinter::Print(QWidget* parent, const QString& boxText) const {
    const QString name = m_printerName();
    if (name.isEmpty()) {
        m_warning(parent, Title,
                  QStringLiteral("No printer is installed, so the encounter was not printed."));
        return false;
    }

    // Without a usable device QPrinter quietly turns into a PDF writer with no file; that must not
    // pass for printing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != name) {
        m_warning(parent, Title,
                  QStringLiteral("The printer \"%1\" is not available, so the encounter was not printed.")
                      .arg(name));
        return false;
    }
    printer.setDocName(QStringLiteral("Encounter"));

    const QString failure = PrintText(printer, boxText);
    if (!failure.isEmpty()) {
        m_warning(parent, Title,
                  QStringLiteral("The encounter was not printed on \"%1\".\n%2").arg(name, failure));
        return false;
    }
    // The queue holds the job; a stopped printer or one with a fault prints it only once put right.
    if (QPrinterInfo(printer).state() == QPrinter::Error) {
        m_warning(
            parent, Title,
            QStringLiteral("The printer \"%1\" reports an error; the encounter waits in its queue until "
                           "the printer is ready.")
                .arg(name));
    }
    return true;
}

} // namespace mirabolt
