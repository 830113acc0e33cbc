#pragma once

#include "dice/RandomSource.h"
#include "output/EncounterSaver.h"
#include "output/ModulePrinter.h"
#include "session/EncounterSession.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace mirabolt {

class JournalWindow;
class WindowJournal;
namespace journal {
class JournalFile;
}

// The one window. It turns clicks into the session's actions and shows the session's state after
// each; the rules themselves live in the engine. Controls carry the object names of the layout
// (Command1, List1, Check17, ...), which is how tests and assistive tools find them.
class Form1 : public QWidget {
    Q_OBJECT

  public:
    // With no source given, the window rolls with its own clock-seeded generator.
    explicit Form1(RandomSource* source = nullptr, SeedFunction seeds = ClockSeed, QWidget* parent = nullptr);
    ~Form1() override;

    // The six actions of the window.
    void Command1_Click(); // New Encounter
    void Command2_Click(); // View Encounter
    void Command3_Click(); // Save Encounter
    void Command4_Click(); // Print Encounter
    void Command5_Click(); // Quit
    void List1_Click();    // a type chosen in the list

    // What Save and Print act on: the result box's contents as the user sees them, line breaks "\n".
    QString ResultBoxText() const;

    EncounterSession& Session() { return m_session; }
    // Save Encounter and Print Encounter; tests replace their file-name source, printer, warning and
    // print module.
    EncounterSaver& Saver() { return m_saver; }
    ModulePrinter& Printer() { return m_printer; }

    // The journal of every encounter shown, at this path; an empty path (the default) turns it off.
    void SetJournal(const std::filesystem::path& path);
    // This run's journal; nullptr until SetJournal.
    WindowJournal* Journal() { return m_journal.get(); }
    // Where a journal that cannot be written is told, once per run; tests replace it.
    void SetJournalWarning(OutputWarning warning) { m_journalWarning = std::move(warning); }
    // Ctrl+H: the journal's own window.
    JournalWindow* OpenJournal();
    // Alt+Left (-1) and Alt+Right (+1): this run's journal entries, one after another.
    void StepThroughJournal(int direction);
    // Shows an entry of the journal as if it had just been viewed.
    void ShowJournalEntry(const QString& id, const QString& type, const QString& text);

    // The result box's context menu entry: the whole box onto the clipboard.
    void CopyEncounter();
    // The next entry: the box's text, typing included, as Markdown on the clipboard, converted as
    // the command line converts its encounters.
    void CopyAsMarkdown();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;

  private:
    void BuildControls();
    void SetTabOrder();
    void ReadTicksIntoPanel();
    void ShowSessionState();
    void KeepFocusAfter(QWidget* focused);
    void ShowResultBoxMenu(const QPoint& at);
    QMargins FrameMargins() const;
    // Shows the session's state, keeping a new roll in the journal before anything can paint it.
    void ShowSessionStateKeepingRoll();
    void KeepEditsInJournal();
    void TellJournal(const std::optional<std::string>& failure);
    void CentreOnScreen();
    void KeepCentredUntilPlaced();

    std::unique_ptr<RandomSource> m_ownSource;
    std::unique_ptr<WindowJournal> m_journal;
    std::unique_ptr<journal::JournalFile> m_readOnlyJournal; // for the journal window when it is off
    OutputWarning m_journalWarning;
    QPointer<JournalWindow> m_journalWindow;
    EncounterSession m_session;
    std::uint64_t m_shownResultVersion = 0;
    // Until the window manager has placed the framed window where it is centred; then the window is
    // the user's to move.
    bool m_placing = true;
    int m_placingChecks = 0;

    QLabel* m_picture = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    std::array<QLabel*, GroupCount> m_groupLabels{};
    QListWidget* m_list = nullptr;
    QPlainTextEdit* m_text = nullptr;
    std::array<QCheckBox*, BoxCount> m_checks{};
    std::array<QPushButton*, 5> m_commands{};

    EncounterSaver m_saver;
    ModulePrinter m_printer;
};

} // namespace mirabolt
