#include "output/PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>

namespace mirabolt {

QStringList PrintModuleFiles() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList files{
        QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(MIRABOLT_PRINT_MODULE_FROM_PROGRAM)))};
    // The build tree's copy only for a program that is itself in the build tree: an installed program
    // never looks there, even where a folder of that name happens to exist.
    const QString buildTree = QFileInfo(QStringLiteral(MIRABOLT_BUILD_TREE)).canonicalFilePath();
    const QString program = QFileInfo(programFolder).canonicalFilePath();
    if (!buildTree.isEmpty() && (program == buildTree || program.startsWith(buildTree + QLatin1Char('/')))) {
        const QString built = QStringLiteral(MIRABOLT_PRINT_MODULE_IN_BUILD_TREE);
        if (!files.contains(built)) {
            files.append(built);
        }
    }
    return files;
}

PrintModule* LoadPrintModuleFrom(const QStringList& files, QString* failure) {
    QStringList reasons;
    for (const QString& file : files) {
        // Never unloaded: the module's code stays in use for the rest of the run. A QLibrary does not
        // unload what it loaded when it goes, so the handle need not outlive this loop.
        QLibrary library(file);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            reasons.append(library.errorString());
            continue;
        }
        const auto entry = reinterpret_cast<PrintModuleEntryFunction*>(library.resolve(PrintModuleEntry));
        PrintModule* module = entry != nullptr ? entry() : nullptr;
        if (module != nullptr) {
            return module;
        }
        reasons.append(QStringLiteral("%1 is not a print module of this program.").arg(file));
    }
    *failure = reasons.isEmpty() ? QStringLiteral("No file was named to load it from.")
                                 : reasons.join(QLatin1Char('\n'));
    return nullptr;
}

PrintModule* LoadPrintModule(QString* failure) {
    // A module that loaded once is kept; one that did not is tried again on the next print, so that
    // each attempt tells its own reason.
    static PrintModule* loaded = nullptr;
    if (loaded == nullptr) {
        loaded = LoadPrintModuleFrom(PrintModuleFiles(), failure);
    }
    return loaded;
}

QPageSize UsualPaper() {
    const auto system = QLocale::system().measurementSystem();
    return QPageSize(system == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

} // namespace mirabolt
