#pragma once

#include "journal/JournalEntries.h"
#include "journal/JournalFile.h"
#include "output/EncounterSaver.h"
#include "output/OutputWarning.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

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
    std::vector<const journal::Entry*> Listed() const;

    void ShowSelectedInWindow();
    void CopySelected();
    void ExportSelected(int format); // an ExportFormat
    void ImportFile();
    void DeleteSelected();
    void ClearJournal();

    enum ExportFormat { ExportText, ExportMarkdown, ExportJsonLines, ExportPdf };

    // The journal as read: every entry newest first, the text each is searched by, and the lines that
    // were not entries. Built off the window's thread for a long journal.
    struct Contents {
        std::vector<journal::Entry> Entries;
        std::vector<QString> Texts;
        std::size_t Skipped = 0;
        bool Complete = true; // false: only the newest lines, the rest still being read
    };

  signals:
    // Show in Window: the entry's id, its type (as the journal names it) and its current text as the
    // result box holds it.
    void ShowEntry(const QString& id, const QString& type, const QString& text);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Apply(std::shared_ptr<const Contents> contents);
    void Filter();
    int CurrentRow() const;
    void Highlight(int row);
    void ShowCurrent();
    std::vector<const journal::Entry*> Selected() const;
    void Tell(const QString& title, const QString& text);

    journal::JournalFile& m_file;
    std::shared_ptr<const Contents> m_contents;
    std::vector<std::size_t> m_listed; // in m_contents->Entries
    std::uint64_t m_generation = 0;    // of Reload, so that an older reading never replaces a newer
    std::thread m_reader;
    class Model;
    Model* m_model = nullptr;

    QLineEdit* m_search = nullptr;
    QTreeView* m_list = nullptr;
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
