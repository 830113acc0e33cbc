#include "printing/EncounterPrinter.h"

#include "output/ResultBoxLines.h"
#include "printing/PrintService.h"

#include <QBuffer>
#include <QCoreApplication>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace mirabolt {

namespace {

const QString Title = QStringLiteral("Print Encounter");
const QString DocumentName = QStringLiteral("Encounter");
constexpr double PointSize = 8.0;
constexpr int TabWidthInCharacters = 8;
// Faces are drawn at a whole number of device pixels, so 8 points must be one: at the usual 1200 dots
// per inch they would be rounded to 7.98 and an animal row would drift by half a character. At 1152
// they are exactly 128 pixels. The page itself is vector drawing; the resolution only sets its grid.
constexpr int Resolution = 1152;
constexpr qreal PointsPerMillimetre = 72.0 / 25.4;
constexpr qreal RoundingSlackPoints = 0.5;

// The box's lines as they stand, without the empty piece that a final line break leaves behind.
QStringList LinesOf(const QString& boxText) {
    QStringList lines = ResultBoxLines(boxText);
    if (lines.size() > 1 && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// Keeps the printer's own printable area, but never prints closer to the paper's edge than the
// minimum margin (a PDF file, or a queue without a driver, reports no margin at all) unless the widest
// line needs it: then the side margins give way, never past what the printer can reach, so that a
// table row stays one row whichever fixed-pitch face stands in and however wide its advance is.
void UsePrintableArea(QPagedPaintDevice& device, qreal widestLinePoints) {
    QPageLayout layout = device.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF least = layout.minimumMargins();
    const qreal floor = EncounterPrinter::MinimumMarginMillimetres * PointsPerMillimetre;
    QMarginsF margins(std::max(least.left(), floor), std::max(least.top(), floor),
                      std::max(least.right(), floor), std::max(least.bottom(), floor));

    // A page layout keeps margins in whole points, so the narrowed ones are rounded down; the slack
    // covers the page's rounding to whole device pixels.
    const qreal room = layout.fullRect(QPageLayout::Point).width() - widestLinePoints - RoundingSlackPoints;
    if (margins.left() + margins.right() > room) {
        const qreal left = std::max(least.left(), std::floor(std::min(margins.left(), room / 2)));
        margins.setLeft(left);
        margins.setRight(std::max(least.right(), std::floor(std::min(margins.right(), room - left))));
    }
    device.setPageMargins(margins, QPageLayout::Point);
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
    : m_printerName(&PrintService::DefaultDestination), m_warning(&ShowWarningBox) {}

QPageSize EncounterPrinter::UsualPaper() {
    return PrintService::UsualPaper();
}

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
    return PrintText(printer, boxText, PrintFont());
}

QString EncounterPrinter::PrintText(QPrinter& printer, const QString& boxText, const QFont& face) {
    printer.setResolution(Resolution);
    printer.setFullPage(false);
    QString failure = DrawPages(printer, boxText, face);
    if (failure.isEmpty() && printer.printerState() == QPrinter::Error) {
        return QStringLiteral("The printer could not finish the document.");
    }
    return failure;
}

QByteArray EncounterPrinter::PdfDocument(const QString& boxText, const QPageSize& pageSize,
                                         QString* failure) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        writer.setPageSize(pageSize);
        writer.setTitle(DocumentName);
        writer.setCreator(QCoreApplication::applicationName());
        *failure = DrawPages(writer, boxText, PrintFont());
    }
    return failure->isEmpty() ? buffer.data() : QByteArray();
}

QString EncounterPrinter::DrawPages(QPagedPaintDevice& device, const QString& boxText, const QFont& face) {
    // Laid out with the face's own unhinted advances: rounding each advance to the device's pixel
    // grid would make a row's width depend on the face and the resolution, and could push the widest
    // table row over the page's edge.
    QFont unhinted(face);
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    unhinted.setKerning(false);
    const QFont font(unhinted, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);

    // One empty line comes first, then the contents line by line.
    QStringList lines = LinesOf(boxText);
    lines.prepend(QString());
    const QFontMetricsF metrics(font, &device);
    qreal widest = 0;
    for (QString& line : lines) {
        line = WithTabsExpanded(line);
        widest = std::max(widest, metrics.horizontalAdvance(line, option));
    }
    const int resolution = device.logicalDpiX();
    UsePrintableArea(device, widest * 72 / resolution);

    QPainter painter;
    if (!painter.begin(&device)) {
        return QStringLiteral("The printer could not start the document.");
    }
    painter.setFont(font);

    const QRect page = device.pageLayout().paintRectPixels(resolution);
    const qreal width = page.width();
    const qreal height = page.height();

    qreal y = 0;
    for (const QString& line : std::as_const(lines)) {
        QTextLayout layout(line, font, &device);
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
                if (!device.newPage()) {
                    painter.end();
                    return QStringLiteral("The printer could not start a new page.");
                }
                y = 0;
            }
            row.draw(&painter, QPointF(0, y - row.y()));
            y += row.height();
        }
    }

    if (!painter.end()) {
        return QStringLiteral("The printer could not finish the document.");
    }
    return {};
}

bool EncounterPrinter::Print(QWidget* parent, const QString& boxText) const {
    const QString name = m_printerName();
    if (name.isEmpty()) {
        m_warning(
            parent, Title,
            PrintService::Reachable()
                ? QStringLiteral("No printer is installed, so the encounter was not printed.")
                : QStringLiteral("The print service is not running, so the encounter was not printed."));
        return false;
    }

    const PrintService::Destination destination = PrintService::Look(name);
    if (!destination.Found) {
        if (!PrintService::Reachable()) {
            m_warning(parent, Title,
                      QStringLiteral("The print service is not running, so the encounter was not printed on "
                                     "\"%1\".")
                          .arg(name));
        } else {
            m_warning(
                parent, Title,
                QStringLiteral("The printer \"%1\" is not available, so the encounter was not printed.\n"
                               "The print service says: %2")
                    .arg(name, destination.Failure));
        }
        return false;
    }

    QString failure;
    const QByteArray document = PdfDocument(boxText, destination.PageSize, &failure);
    if (failure.isEmpty()) {
        const QString refusal = PrintService::Submit(name, DocumentName, document);
        if (!refusal.isEmpty()) {
            failure = QStringLiteral("The print service says: %1").arg(refusal);
        }
    }
    if (!failure.isEmpty()) {
        m_warning(parent, Title,
                  QStringLiteral("The encounter was not printed on \"%1\".\n%2").arg(name, failure));
        return false;
    }
    // A stopped queue takes the job and holds it: it prints once the printer is resumed.
    if (destination.Stopped) {
        m_warning(parent, Title,
                  QStringLiteral("The printer \"%1\" is stopped; the encounter waits in its queue until the "
                                 "printer is resumed.")
                      .arg(name));
    }
    return true;
}

} // namespace mirabolt
