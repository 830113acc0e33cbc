/*
 * Hands Print Encounter to the print module; when the source yields no module, the loader's
 * reasons are shown as a warning and nothing prints.
 */
#include "output/ModulePrinter.h"

namespace mirabolt {

ModulePrinter::ModulePrinter() : m_warning(&ShowWarningBox), m_module(&LoadPrintModule) {}

bool ModulePrinter::Print(QWidget* parent, const QString& boxText) const {
    QString failure;
    PrintModule* const module = m_module(&failure);
    // With the default source a failed load is tried again on every print.
    if (module == nullptr) {
        m_warning(parent, QStringLiteral("Print Encounter"),
                  QStringLiteral("Printing could not be loaded, so the encounter was not printed.\n%1")
                      .arg(failure));
        return false;
    }
    return module->Print(parent, boxText, m_printerName, m_warning);
}

} // namespace mirabolt
