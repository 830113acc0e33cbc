#pragma once

#include "output/PrintModule.h"

namespace mirabolt {

// The print module's PrintModule: EncounterPrinter and its PDF pages behind the window's interface.
// The module hands out its one instance; tests that link the printing statically may use their own.
class EncounterPrintModule final : public PrintModule {
  public:
    bool Print(QWidget* parent, const QString& boxText, const PrinterNameSource& printerName,
               const OutputWarning& warning) override;
    QByteArray PdfDocument(const QString& boxText, const QPageSize& pageSize, QString* failure) override;
};

} // namespace mirabolt
