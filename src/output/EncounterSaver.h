#pragma once

#include "output/OutputWarning.h"
#include "output/PrintModule.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace mirabolt {

// Save Encounter: writes the result box's contents to a text file the user names.
class EncounterSaver {
  public:
    // The save dialog's one filter, as shown and as matched.
    static const QString Filter;
    // The filter of Save as PDF.
    static const QString PdfFilter;

    // Asks for the file name; an empty name means the user cancelled.
    using FileNameSource = std::function<QString(QWidget* parent, const QString& filter)>;

    enum class Outcome { Saved, Cancelled, Failed };

    EncounterSaver();

    void SetFileNameSource(FileNameSource source) { m_fileNames = std::move(source); }
    void SetWarning(OutputWarning warning) { m_warning = std::move(warning); }
    // Where the printed pages of a PDF come from: the print module, loaded on the first PDF.
    void SetPrintModuleSource(PrintModuleSource source) { m_printModule = std::move(source); }

    // Command3_Click: asks for a name and writes the text. The file is replaced only once all of it is
    // written; on any failure an existing file stays as it was and a warning names the file and the
    // system's reason.
    Outcome Save(QWidget* parent, const QString& boxText) const;

    // Save as PDF: asks for a name and writes the pages Print Encounter would print, on the locale's
    // usual paper, as a PDF file; ".pdf" is added to a name without an extension. Failures are told and
    // keep an existing file as Save does.
    Outcome SaveAsPdf(QWidget* parent, const QString& boxText) const;

    // The same for any text, the warnings under the caller's title. When the print module cannot be
    // loaded a warning says so, and no name is asked for a file that could not be written.
    Outcome SavePdf(QWidget* parent, const QString& title, const QString& text) const;

    // The bytes of the saved file: every line break as CR LF, one CR LF after the last line, UTF-8
    // (so the system's own ASCII texts take one byte per character).
    static QByteArray FileContents(const QString& boxText);

    // The name with the suffix added when it has no extension; not every platform dialog adds one.
    static QString WithDefaultExtension(const QString& fileName,
                                        const QString& suffix = QStringLiteral("txt"));

    // The extension a filter's pattern names, in lower case: "txt" for "Text files (*.TXT)".
    static QString SuffixOf(const QString& filter);

    // The save dialog the default file-name source shows: Qt's own, so that its filter matches
    // "*.TXT" without regard to case even where file names are case-sensitive.
    static std::unique_ptr<QFileDialog> MakeDialog(QWidget* parent, const QString& filter);

    // The default file-name source: shows MakeDialog modally.
    static QString AskForFileName(QWidget* parent, const QString& filter);

    // Asks for a name under the filter, then writes what contentsOf gives (or tells its failure), with
    // the same care for an existing file as Save.
    Outcome SaveFile(QWidget* parent, const QString& filter, const QString& title,
                     const std::function<QByteArray(QString* failure)>& contentsOf) const;

  private:
    FileNameSource m_fileNames;
    OutputWarning m_warning;
    PrintModuleSource m_printModule;
};

} // namespace mirabolt
