#pragma once

#include "journal/JournalEntries.h"
#include "journal/JournalFile.h"
#include "output/EncounterSaver.h"
#include "output/OutputWarning.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace mirabolt {

// The journal's own window: every entry, newest first, with a search over the whole text, the selected
// entry in full beside the list, and what can be done with entries: show one in the main window, copy,
// export, import, delete and clear. It reads the journal when it opens and after each change; it never
// rewrites the file (deleting appends a line; clearing keeps the old file).
class JournalWindow : public QWidget {
    Q_OBJECT

  public:
    explicit JournalWindow(journal::JournalFile& file, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // Where Import asks for a file, and whether Clear Journal may go ahead; tests replace them.
    using OpenFileSource = std::function<QString(QWidget* parent)>;
    using Confirmation = std::function<bool(QWidget* parent)>;
    void SetOpenFileSource(OpenFileSource source) { m_openFiles = std::move(source); }
    void SetClearConfirmation(Confirmation confirm) { m_confirmClear = std::move(confirm); }
    void SetWarning(OutputWarning warning);
    EncounterSaver& Saver() { return m_saver; }

    // Reads the journal again and lists it, keeping the search.
    void Reload();

    // What the window lists now, newest first, after the search.
    const std::vector<journal::Entry>& Listed() const { return m_listed; }

    void ShowSelectedInWindow();
    void CopySelected();
    void ExportSelected(int format); // an ExportFormat
    void ImportFile();
    void DeleteSelected();
    void ClearJournal();

    enum ExportFormat { ExportText, ExportMarkdown, ExportJsonLines, ExportPdf };

  signals:
    // Show in Window: the entry's id, its type (as the journal names it) and its current text as the
    // result box holds it.
    void ShowEntry(const QString& id, const QString& type, const QString& text);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Filter();
    void ShowCurrent();
    std::vector<const journal::Entry*> Selected() const;
    void Tell(const QString& title, const QString& text);

    journal::JournalFile& m_file;
    std::vector<journal::Entry> m_entries; // newest first
    std::vector<journal::Entry> m_listed;
    std::size_t m_skipped = 0;

    QLineEdit* m_search = nullptr;
    QTreeWidget* m_list = nullptr;
    QPlainTextEdit* m_detail = nullptr;
    QLabel* m_status = nullptr;
    EncounterSaver m_saver;
    OutputWarning m_warning;
    OpenFileSource m_openFiles;
    Confirmation m_confirmClear;
};

// The caption of a type as the journal names it ("patron-one" -> "Patron One"), or the name itself.
QString TypeCaptionOf(const std::string& name);

} // namespace mirabolt
