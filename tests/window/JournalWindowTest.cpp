// The journal window by keyboard: listing newest first, searching, showing an entry in the main
// window, copying, exporting in each format, importing with a duplicate, deleting and clearing.
#include "window/JournalWindow.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace mirabolt;

namespace {

// Builds one journal line as JSON. The text is spliced in unescaped, so callers write "\\n" to put
// a JSON newline escape into the file rather than a raw line break.
std::string Entry(const std::string& id, const std::string& time, const std::string& type,
                  const std::string& text) {
    return R"({"seed":"1","type":")" + type + R"(","modifiers":{},"text":")" + text + R"(","id":")" + id +
           R"(","time":")" + time + R"(","origin":"window"})";
}

// Returns an empty array when the file cannot be opened, so a missing export fails the comparison
// that follows instead of stopping the test.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Press(QWidget* to, int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(to, Qt::Key(key), modifiers);
}

} // namespace

// Each test starts from a freshly written journal and a new window over it. Warnings are captured
// into m_warnings rather than shown.
class JournalWindowTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<journal::JournalFile> m_file;
    std::unique_ptr<JournalWindow> m_window;
    QStringList m_warnings;

    QString JournalPath() const { return m_dir.filePath("journal.jsonl"); }
    QTreeView* List() const { return m_window->findChild<QTreeView*>("entries"); }
    // Collects the displayed text of one column for every row, top to bottom, so the tests can
    // compare the list's order directly.
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < List()->model()->rowCount(); ++row) {
            texts << List()->model()->index(row, column).data().toString();
        }
        return texts;
    }

  private slots:
    // Qt's test mode points standard locations at test folders, keeping the user's own settings
    // and data out of these runs.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Writes three entries out of time order (a 12-01, b 12-03, c 12-02), a torn line, and a later
    // edit of "a". The expected list is b, c, a, with a showing its edited text.
    void init() {
        QFile file(JournalPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const std::string& line :
             {Entry("a", "2026-12-01T10:00:00.000Z", "rumor", "Old rumour.\\n"),
              Entry("b", "2026-12-03T10:00:00.000Z", "patron-one",
                    "Encounter: Starport Warden.\\nReaction: Hostile.\\n"),
              std::string("torn {"),
              Entry("c", "2026-12-02T10:00:00.000Z", "animal",
                    "ENCOUNTER TABLE, BEACH TERRAIN\\n\\nDIE\\tANIMAL\\n"),
              std::string(R"({"id":"a","time":"2026-12-04T00:00:00.000Z","edited":"Typed rumour.\r\n"})")}) {
            file.write(QByteArray::fromStdString(line) + "\n");
        }
        file.close();
        m_file = std::make_unique<journal::JournalFile>(JournalPath().toStdString());
        m_window = std::make_unique<JournalWindow>(*m_file);
        m_warnings.clear();
        // Collected instead of shown as a dialog, so a test can assert that nothing was warned
        // about.
        m_window->SetWarning([this](QWidget*, const QString&, const QString& text) { m_warnings << text; });
        m_window->show();
        m_window->activateWindow();
        // The window must be active before keyClick, or the key events do not reach the focused
        // widget.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->Reload();
        // Press on List() relies on the list holding focus, with the newest row current.
        List()->setFocus();
    }

    void cleanup() {
        // The window is destroyed first because it was built over *m_file.
        m_window.reset();
        m_file.reset();
    }

    void listsNewestFirstWithTypeAndFirstLineAndKeepsBadLines() {
        // The "patron-one" slug is shown as "Patron One", and only the first line of each text is
        // listed.
        QCOMPARE(Column(1), (QStringList{"Patron One", "Animal", "Rumor"}));
        QCOMPARE(Column(2), (QStringList{"Encounter: Starport Warden.", "ENCOUNTER TABLE, BEACH TERRAIN",
                                         "Typed rumour."}));
        QVERIFY(m_window->findChild<QLabel*>("status")->text().contains("1 unreadable"));
        // The unreadable line is counted in the status but left in the file untouched.
        QVERIFY(Bytes(JournalPath()).contains("torn {\n"));
        QCOMPARE(m_window->windowTitle(), QString::fromUtf8("Journal \u2014 Quorvane Mirabolt"));
    }

    void searchFiltersOverTheWholeTextAsOneTypes() {
        Press(m_window.get(), Qt::Key_F, Qt::ControlModifier);
        auto* search = m_window->findChild<QLineEdit*>("search");
        QCOMPARE(QApplication::focusWidget(), search);
        // "hostile" occurs only in b's second line and in a different case, so the match runs over
        // the whole text. The entry box then shows that text without its final newline.
        QTest::keyClicks(search, "hostile");
        QCOMPARE(Column(1), QStringList{"Patron One"});
        QCOMPARE(m_window->findChild<QPlainTextEdit*>("entry")->toPlainText(),
                 QString("Encounter: Starport Warden.\nReaction: Hostile."));
        search->clear();
        QTest::keyClicks(search, "animal");
        QCOMPARE(Column(1), QStringList{"Animal"});
    }

    void enterShowsTheEntryInTheWindowAndCtrlCCopiesIt() {
        QSignalSpy shown(m_window.get(), &JournalWindow::ShowEntry);
        // From b, the first row, two steps down reach a, the third row. ShowEntry carries a's id,
        // type and edited text.
        Press(List(), Qt::Key_Down);
        Press(List(), Qt::Key_Down);
        Press(List(), Qt::Key_Return);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toString(), QString("a"));
        QCOMPARE(shown[0][1].toString(), QString("rumor"));
        QCOMPARE(shown[0][2].toString(), QString("Typed rumour."));
        Press(List(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Typed rumour."));
    }

    void exportsAllOrTheSelectedInEachFormat() {
        QString asked;
        // The name is returned without an extension. Each export adds its own (.txt, .jsonl, .md,
        // .pdf) to the same base, and the filter offered is recorded in asked.
        m_window->Saver().SetFileNameSource([&](QWidget*, const QString& filter) {
            asked = filter;
            return m_dir.filePath("export");
        });
        // The text export writes CRLF line ends.
        m_window->ExportSelected(JournalWindow::ExportText); // one selected: the newest
        QCOMPARE(Bytes(m_dir.filePath("export.txt")),
                 QByteArray("Encounter: Starport Warden.\r\nReaction: Hostile.\r\n"));

        List()->selectAll();
        m_window->ExportSelected(JournalWindow::ExportJsonLines);
        QCOMPARE(asked, QString("Journal files (*.jsonl)"));
        const QByteArray lines = Bytes(m_dir.filePath("export.jsonl"));
        // The JSON lines export writes the stored lines as they are, so "a" comes first in its
        // original form and its edit record follows separately. Four newlines means the torn line
        // is not among them.
        QVERIFY(lines.startsWith(
            QByteArray::fromStdString(Entry("a", "2026-12-01T10:00:00.000Z", "rumor", "Old rumour.\\n"))));
        QVERIFY(lines.contains(R"("edited":"Typed rumour.\r\n")"));
        QCOMPARE(lines.count('\n'), 4);

        m_window->ExportSelected(JournalWindow::ExportMarkdown);
        const QByteArray markdown = Bytes(m_dir.filePath("export.md"));
        // The Markdown export puts the oldest entry first, in its edited text, with "---" rules
        // between entries.
        QVERIFY(markdown.startsWith("Typed rumour.\n\n---\n\n"));

        m_window->ExportSelected(JournalWindow::ExportPdf);
        QVERIFY(Bytes(m_dir.filePath("export.pdf")).startsWith("%PDF-"));
        QCOMPARE(m_warnings, QStringList());
    }

    void aLongJournalShowsItsNewestAtOnceAndTheRestSoonAfter() {
        QFile file(JournalPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // One entry per second, so i = 999 is stamped 10:16:39.
        for (int i = 0; i < 1000; ++i) {
            // One a second from 10:00:00, oldest first as they were written.
            char time[32];
            std::snprintf(time, sizeof time, "2026-12-01T10:%02d:%02d.000Z", i / 60, i % 60);
            file.write(QByteArray::fromStdString(Entry("n" + std::to_string(i), time, "rumor",
                                                       "Rumour " + std::to_string(i) + ".\\n")) +
                       "\n");
        }
        file.close();
        m_window->Reload();
        // Reload lists only part of the journal at first, newest at the top. QTRY_COMPARE keeps
        // the event loop running until the rest arrives.
        QVERIFY(m_window->Listed().size() < 1000);
        QVERIFY(m_window->findChild<QLabel*>("status")->text().contains("newest"));
        QCOMPARE(Column(2).first(), QString("Rumour 999."));
        QTRY_COMPARE(m_window->Listed().size(), std::size_t{1000});
        QCOMPARE(Column(2).first(), QString("Rumour 999."));
        QCOMPARE(Column(2).last(), QString("Rumour 0."));
    }

    void importSkipsADuplicateAndDeleteAndClearNeverLoseTheFile() {
        const QString incoming = m_dir.filePath("incoming.jsonl");
        QFile file(incoming);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // "b" repeats an existing id with different text and is skipped. "w" is new and newer than
        // every other entry.
        file.write(
            QByteArray::fromStdString(Entry("b", "2026-12-03T10:00:00.000Z", "patron-one", "Theirs.\\n")) +
            "\n" +
            QByteArray::fromStdString(Entry("w", "2026-12-05T10:00:00.000Z", "rumor", "From the web.\\n")) +
            "\n");
        file.close();
        m_window->SetOpenFileSource([&](QWidget*) { return incoming; });
        m_window->ImportFile();
        QCOMPARE(Column(2).first(), QString("From the web."));
        QCOMPARE(Column(2).size(), 4);
        QVERIFY(m_window->findChild<QLabel*>("status")->text().startsWith("Imported 1, skipped 1"));

        // Deleting only appends a record with "deleted":true after the existing bytes.
        const QByteArray before = Bytes(JournalPath());
        Press(List(), Qt::Key_Delete); // the newest, from the web
        QCOMPARE(Column(2).size(), 3);
        const QByteArray after = Bytes(JournalPath());
        QVERIFY(after.startsWith(before));
        QVERIFY(after.mid(before.size()).contains(R"("deleted":true)"));

        bool asked = false;
        // A refused confirmation leaves the file byte for byte as it was.
        m_window->SetClearConfirmation([&](QWidget*) {
            asked = true;
            return false;
        });
        m_window->ClearJournal();
        QVERIFY(asked);
        QCOMPARE(Bytes(JournalPath()), after);
        m_window->SetClearConfirmation([](QWidget*) { return true; });
        m_window->ClearJournal();
        QCOMPARE(Column(2).size(), 0);
        // Clearing empties the list but keeps the old journal as "journal.jsonl.1".
        QCOMPARE(Bytes(JournalPath() + ".1"), after);
    }
};

QTEST_MAIN(JournalWindowTest)
#include "JournalWindowTest.moc"
