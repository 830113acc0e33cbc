// The window's journal: a shown encounter is in the file before the window shows it, as the command
// line's JSON of the same seed, type and ticks; what the referee typed is kept when the encounter is
// left; a journal that cannot be written is told once and changes nothing else; Alt+Left and
// Alt+Right step through the run's encounters; the journal window shows an entry in the window.
#include "window/WindowJournal.h"
#include "window/Form1.h"
#include "window/JournalWindow.h"

#include "journal/JournalFile.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace mirabolt;

// Each test gets a new Form1 that writes to a journal inside the temporary directory. Journal
// warnings go into m_warnings rather than onto the screen, so a test can count them.
class WindowJournalTest : public QObject {
    Q_OBJECT

  private:
    // One directory is kept for the whole test object; it holds the journal and any saved file,
    // and is removed when the object is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<Form1> m_form;
    QStringList m_warnings;

    QString JournalPath() const { return m_dir.filePath("state/quorvane-mirabolt/journal.jsonl"); }
    // The file is split on '\n', and the empty piece after a final newline is dropped, so "a\nb\n"
    // gives two lines. A missing file gives none, which lets a test check that nothing was
    // written.
    QList<QByteArray> Lines() const {
        QFile file(JournalPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QList<QByteArray> lines = file.readAll().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    }
    // A line that is not a JSON object gives an empty object, which fails the comparisons that
    // follow.
    static QJsonObject Object(const QByteArray& line) { return QJsonDocument::fromJson(line).object(); }
    QPlainTextEdit* Box() const { return m_form->findChild<QPlainTextEdit*>("Text1"); }
    QListWidget* List() const { return m_form->findChild<QListWidget*>("List1"); }

    // Goes through New Encounter, then selects the item with exactly that text and calls the
    // list's click handler, as a mouse choice would.
    void Choose(const QString& type) {
        m_form->Command1_Click();
        const auto items = List()->findItems(type, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        List()->setCurrentItem(items.first());
        m_form->List1_Click();
    }

  private slots:
    // Test mode makes QStandardPaths use test locations instead of the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        // The directory outlives each test, so the journal left by the previous test is removed
        // first. This makes line counts start from zero.
        QFile::remove(JournalPath());
        m_form = std::make_unique<Form1>();
        m_form->SetJournal(JournalPath().toStdString());
        m_warnings.clear();
        m_form->SetJournalWarning(
            [this](QWidget*, const QString&, const QString& text) { m_warnings << text; });
        m_form->show();
        m_form->activateWindow();
        // The keyboard tests send Alt+Left and Alt+Right to the form, so it must be the active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void aShownEncounterIsInTheFileBeforeItIsShownAsTheCommandLinesJson() {
        Choose("Patron One");
        m_form->findChild<QCheckBox*>("Check6")->setChecked(true);  // Admin-1
        m_form->findChild<QCheckBox*>("Check10")->setChecked(true); // Terms: Navy
        QString boxWhenWritten;
        // The box still holds the instructions when the line is already in the file: written first.
        QObject::connect(Box()->document(), &QTextDocument::contentsChange, this, [&] {
            // Only the first change of the box is recorded. If the file already holds the
            // patron-one line at that moment, the line was written before the box was filled.
            if (boxWhenWritten.isNull()) {
                boxWhenWritten = QString::fromUtf8(Lines().value(0));
            }
        });
        m_form->Command2_Click();
        QVERIFY(boxWhenWritten.contains("\"patron-one\""));
        const QList<QByteArray> lines = Lines();
        QCOMPARE(lines.size(), 1);
        QJsonObject entry = Object(lines[0]);
        // id, time and origin are taken out of the entry. What remains must equal the command
        // line's JSON for the same seed, so that output carries none of these three keys.
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(entry.take("id").toString()).hasMatch());
        QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$")
                    .match(entry.take("time").toString())
                    .hasMatch());
        QCOMPARE(entry.take("origin").toString(), QString("window"));

        QProcess cli;
        // The same seed is passed with the ticked boxes given as command-line options. Check6 is
        // admin-1 and Check10 is navy, as the comments on the ticks say.
        cli.start(MIRABOLT_CLI_PATH, {"patron-one", "--seed", entry["seed"].toString(), "--skill", "admin-1",
                                      "--terms", "navy", "--format", "json"});
        QVERIFY(cli.waitForFinished());
        QCOMPARE(entry, Object(cli.readAllStandardOutput().trimmed()));
    }

    void aShownEncounterIsSyncedOnceTheWindowHasPaintedIt() {
        Choose("Rumor"); // the first line also starts the sync thread, which syncs it
        journal::JournalFile* file = m_form->Journal()->File();
        QVERIFY(file);
        // QTRY_VERIFY keeps processing events and retrying until the condition holds or it times
        // out.
        QTRY_VERIFY(file->Synced());
        Choose("Rumor");
        QCOMPARE(Lines().size(), 2); // written before it is shown
        // Its sync is started by an event queued behind the window's repaint.
        QTRY_VERIFY(file->Synced());
    }

    void whatIsTypedIsKeptWhenTheEncounterIsLeft() {
        Choose("Rumor");
        QCOMPARE(Lines().size(), 1);
        // Leaving a rumour that was not typed into adds no line.
        m_form->Command1_Click(); // left unchanged: nothing more
        QCOMPARE(Lines().size(), 1);

        Choose("Rumor");
        Box()->moveCursor(QTextCursor::End);
        QTest::keyClicks(Box(), " Told by a dock hand.");
        QTest::keyClick(Box(), Qt::Key_Return);
        QTest::keyClicks(Box(), "Second line.");
        m_form->Command1_Click();
        const QList<QByteArray> lines = Lines();
        QCOMPARE(lines.size(), 3);
        const QJsonObject edit = Object(lines[2]);
        QCOMPARE(edit.keys(), (QStringList{"edited", "id", "time"}));
        QCOMPARE(edit["id"], Object(lines[1])["id"]);
        // An edit entry carries only its own id, time and text. Its id is the shown entry's, and
        // its lines end in "\r\n", including the last.
        QVERIFY(edit["edited"].toString().endsWith(" Told by a dock hand.\r\nSecond line.\r\n"));
    }

    void anUnwritableJournalIsToldOnceAndChangesNothingElse() {
        // A plain file named where the journal's folder should be makes creating that folder fail
        // with "Not a directory".
        QDir().mkpath(m_dir.filePath("blocked"));
        QFile place(m_dir.filePath("blocked/quorvane-mirabolt"));
        QVERIFY(place.open(QIODevice::WriteOnly)); // a file where the folder belongs
        place.close();
        m_form->SetJournal(m_dir.filePath("blocked/quorvane-mirabolt/journal.jsonl").toStdString());
        Choose("Rumor");
        Choose("Animal");
        m_form->findChild<QCheckBox*>("Check18")->setChecked(true);
        m_form->Command2_Click();
        // Choosing two types and viewing a third time still raise only one warning, and the
        // encounter is shown anyway.
        QCOMPARE(m_warnings.size(), 1);
        QVERIFY(m_warnings[0].contains("blocked/quorvane-mirabolt/journal.jsonl"));
        QVERIFY(m_warnings[0].contains("Not a directory"));
        QVERIFY(Box()->toPlainText().startsWith("ENCOUNTER TABLE, BEACH TERRAIN"));
        const QString saved = m_dir.filePath("saved.txt");
        // A fixed name replaces the save dialog. The save must succeed and add no second journal
        // warning.
        m_form->Saver().SetFileNameSource([&](QWidget*, const QString&) { return saved; });
        m_form->Command3_Click();
        QVERIFY(QFile::exists(saved));
        QCOMPARE(m_warnings.size(), 1);
    }

    void altLeftAndAltRightStepThroughTheRun() {
        Choose("Rumor");
        const QString first = Box()->toPlainText();
        Box()->moveCursor(QTextCursor::End);
        QTest::keyClicks(Box(), " (typed)");
        Choose("Patron Two");
        m_form->Command2_Click();
        const QString second = Box()->toPlainText();

        QTest::keyClick(m_form.get(), Qt::Key_Left, Qt::AltModifier);
        // Going back restores what was typed and the state of a shown encounter: only its own type
        // is listed, the list is disabled, Save is enabled and View is not.
        QCOMPARE(Box()->toPlainText(), first + " (typed)");
        QCOMPARE(m_form->Session().State(), SessionState::Shown);
        QCOMPARE(List()->count(), 1);
        QCOMPARE(List()->item(0)->text(), QString("Rumor"));
        QVERIFY(!List()->isEnabled());
        QVERIFY(m_form->findChild<QPushButton*>("Command3")->isEnabled());
        QVERIFY(!m_form->findChild<QPushButton*>("Command2")->isEnabled());
        QTest::keyClick(m_form.get(), Qt::Key_Left, Qt::AltModifier); // nothing before the first
        QCOMPARE(Box()->toPlainText(), first + " (typed)");
        QTest::keyClick(m_form.get(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(Box()->toPlainText(), second);
        QCOMPARE(List()->item(0)->text(), QString("Patron Two"));
    }

    void theJournalWindowShowsAnEntryInTheWindow() {
        Choose("Rumor");
        // Selecting everything first makes the typed words replace the whole result.
        Box()->selectAll();
        QTest::keyClicks(Box(), "Kept words.");
        JournalWindow* journal = m_form->OpenJournal();
        QVERIFY(journal);
        QCOMPARE(journal->Listed().size(), std::size_t{1});
        QCOMPARE(journal->focusWidget()->objectName(), QString("entries")); // the keyboard starts in the list
        // Opening the journal stores the box's current text in the entry, with "\r\n" added.
        QCOMPARE(journal->Listed()[0]->CurrentText, std::string("Kept words.\r\n")); // kept on opening
        m_form->Command1_Click();
        journal->ShowSelectedInWindow();
        QCOMPARE(Box()->toPlainText(), QString("Kept words."));
        QCOMPARE(List()->item(0)->text(), QString("Rumor"));
        QVERIFY(m_form->findChild<QPushButton*>("Command4")->isEnabled());
        // Typing over it again is that entry's edit.
        Box()->moveCursor(QTextCursor::End);
        QTest::keyClicks(Box(), " More.");
        m_form->Command1_Click();
        QVERIFY(Object(Lines().last())["edited"].toString().endsWith("More.\r\n"));
        // The new edit line carries the id of the entry shown from the journal, which is the first
        // line.
        QCOMPARE(Object(Lines().last())["id"], Object(Lines().first())["id"]);
    }

    void withoutAJournalNothingIsWritten() {
        // A form replacing the one from init, with no journal set, so the file init removed must
        // stay absent.
        m_form = std::make_unique<Form1>();
        Choose("Rumor");
        QVERIFY(!QFile::exists(JournalPath()));
    }
};

// QTEST_MAIN creates the application and runs every private slot, calling init and cleanup around
// each one.
QTEST_MAIN(WindowJournalTest)
#include "WindowJournalTest.moc"
