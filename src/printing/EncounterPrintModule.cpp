/*
 * Forwards the module interface to a fresh EncounterPrinter on each call, keeping the printer's
 * own defaults wherever the caller passes no name source or warning.
 */
#include "printing/EncounterPrintModule.h"

#include "printing/EncounterPrinter.h"

namespace mirabolt {

bool EncounterPrintModule::Print(QWidget* parent, const QString& boxText,
                                 const PrinterNameSource& printerName, const OutputWarning& warning) {
    EncounterPrinter printer;
    // Setting an empty function would replace the default printer lookup and throw when called.
    if (printerName) {
        printer.SetPrinterNameSource(printerName);
    }
    if (warning) {
        printer.SetWarning(warning);
    }
    return printer.Print(parent, boxText);
}

QByteArray EncounterPrintModule::PdfDocument(const QString& boxText, const QPageSize& pageSize,
                                             QString* failure) {
    return EncounterPrinter::PdfDocument(boxText, pageSize, failure);
}

} // namespace mirabolt
