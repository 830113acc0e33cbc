#pragma once

#include "output/OutputWarning.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace mirabolt {

// Printing and the printed pages. They need QtPrintSupport and libcups, and libcups brings some twenty
// libraries with it (TLS, Kerberos, service discovery); mapping all of them before the window's first
// frame cost it a fifth of its start-up. So they live in a module of their own, loaded the first time
// the user prints or saves a PDF; the window knows them only through this interface.
class PrintModule {
  public:
    // Names the printer to use; empty when none is installed.
    using PrinterNameSource = std::function<QString()>;

    PrintModule() = default;
    PrintModule(const PrintModule&) = delete;
    PrintModule(PrintModule&&) = delete;
    PrintModule& operator=(const PrintModule&) = delete;
    PrintModule& operator=(PrintModule&&) = delete;

    // Print Encounter on the printer the source names, or the user's default printer when no source
    // is given. Returns whether the print service took the job; each failure, and a stopped printer,
    // is told through the warning.
    virtual bool Print(QWidget* parent, const QString& boxText, const PrinterNameSource& printerName,
                       const OutputWarning& warning) = 0;

    // The pages Print Encounter would print, as a PDF document on paper of the given size. On failure
    // the result is empty and *failure says why.
    virtual QByteArray PdfDocument(const QString& boxText, const QPageSize& pageSize, QString* failure) = 0;

  protected:
    // The module keeps its one instance for the whole run; nobody deletes it through this interface.
    virtual ~PrintModule() = default;
};

// Gives the print module, or nullptr when it cannot be had and *failure then says why. The window
// loads the module; tests may hand it one of their own.
using PrintModuleSource = std::function<PrintModule*(QString* failure)>;

// The name of the module's one exported function, which returns its PrintModule.
inline constexpr char PrintModuleEntry[] = "mirabolt_print_module";
extern "C" {
using PrintModuleEntryFunction = PrintModule*();
}

// The installed module, loaded the first time and kept for the rest of the run: the default source.
PrintModule* LoadPrintModule(QString* failure);

// The first of these files that loads as a print module; *failure names each one tried and why it
// did not load.
PrintModule* LoadPrintModuleFrom(const QStringList& files, QString* failure);

// Where the program looks for the module: beside the program as the install lays it out
// (../lib/quorvane-mirabolt/ from the program's folder), and, for a program that lives in the build
// tree, where the build puts it. Never a search path that the environment could change.
QStringList PrintModuleFiles();

// The locale's usual paper: Letter where sizes are measured in inches, A4 elsewhere.
QPageSize UsualPaper();

} // namespace mirabolt
