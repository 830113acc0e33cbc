#pragma once

#include "output/OutputWarning.h"

#include <QFont>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPageSize;
class QPrinter;
class QWidget;

namespace mirabolt {

// Print Encounter: prints the result box's contents on the default printer, without a dialog, in an
// 8-point fixed-pitch face after one empty line, TABs set every eight characters. The pages are drawn
// into a PDF and handed to the print service, whose answer is checked.
class EncounterPrinter {
  public:
    // Names the printer to use; empty when none is installed.
    using PrinterNameSource = std::function<QString()>;

    EncounterPrinter();

    void SetPrinterNameSource(PrinterNameSource source) { m_printerName = std::move(source); }
    void SetWarning(OutputWarning warning) { m_warning = std::move(warning); }

    // Command4_Click. Returns whether the print service took the job; when it did not, a warning names
    // the printer and the service's reason. A stopped printer takes the job and a warning says it waits.
    bool Print(QWidget* parent, const QString& boxText) const;

    // Lays the text out on the printer's pages, whether the printer is a device or a PDF file: the
    // printable area with margins of a few millimetres, as many pages as the text needs, lines wider
    // than a page wrapped. Returns the reason it failed, or an empty string.
    static QString PrintText(QPrinter& printer, const QString& boxText);
    // The same in a face of the caller's choosing, at its own size.
    static QString PrintText(QPrinter& printer, const QString& boxText, const QFont& face);

    // The pages as a PDF document on paper of the given size, through the same drawing. On failure
    // the result is empty and *failure says why.
    static QByteArray PdfDocument(const QString& boxText, const QPageSize& pageSize, QString* failure);

    // The locale's usual paper: Letter where sizes are measured in inches, A4 elsewhere.
    static QPageSize UsualPaper();

    // "Courier" 8 pt, or an installed fixed-pitch face standing in for it.
    static QFont PrintFont();

    // The margin kept on each side while the widest line fits within it; side margins narrow towards
    // the printer's own minimum for a wider line.
    static constexpr double MinimumMarginMillimetres = 4.0;

  private:
    // The one drawing routine behind the printer, the PDF document and Save as PDF: the printable
    // area with margins of a few millimetres, as many pages as the text needs, lines wider than a
    // page wrapped. The device's resolution is set by the caller.
    static QString DrawPages(QPagedPaintDevice& device, const QString& boxText, const QFont& face);

    PrinterNameSource m_printerName;
    OutputWarning m_warning;
};

} // namespace mirabolt
