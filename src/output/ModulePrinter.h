#pragma once

#include "output/OutputWarning.h"
#include "output/PrintModule.h"

#include <QString>

class QWidget;

namespace mirabolt {

// Print Encounter as the window holds it: what to print on and where to warn, while the printing
// itself is the print module's, loaded on the first print.
class ModulePrinter {
  public:
    ModulePrinter();

    // Names the printer to use; without one, the user's default printer.
    void SetPrinterNameSource(PrintModule::PrinterNameSource source) { m_printerName = std::move(source); }
    void SetWarning(OutputWarning warning) { m_warning = std::move(warning); }
    void SetPrintModuleSource(PrintModuleSource source) { m_module = std::move(source); }

    // Command4_Click. Returns whether the print service took the job; when it did not, or when the
    // print module cannot be loaded, a warning says why.
    bool Print(QWidget* parent, const QString& boxText) const;

  private:
    PrintModule::PrinterNameSource m_printerName;
    OutputWarning m_warning;
    PrintModuleSource m_module;
};

} // namespace mirabolt
