/*
 * Tests the encounter saver's plain text saves, its PDF saves, the filter of its save dialog and
 * its in-place path for folders that refuse new files. Each test swaps the file dialog and the
 * warning box for lambdas through SetFileNameSource and SetWarning, so Save and SaveAsPdf run
 * without a user while the offered filter and every warning are recorded. Failures come from real
 * file system conditions: /proc, missing folders, a file where a folder should be, folder
 * permissions, and a size limit that FileSizeLimit sets only around the save call. Afterwards each
 * test checks the outcome, the file's bytes, the warning text and the folder's listing.
 */
#include "output/EncounterSaver.h"

#include "PrintedPdf.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace mirabolt {
namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads like an empty
// one; the tests that must tell them apart ask QFileInfo::exists instead.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure QVERIFY and QCOMPARE return only from this helper; the calling test goes on, but the
// failure is already recorded.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Makes writing beyond a few bytes fail with "File too large", for root as well: the nearest a test
// comes to a full disk.
class FileSizeLimit {
  public:
    // Zero means no limit: the constructor returns with m_active still false, so the destructor
    // restores nothing.
    explicit FileSizeLimit(rlim_t bytes) {
        if (bytes == 0) {
            return;
        }
        m_active = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG, "File too large", instead
        // of the signal ending the test process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered and the hard limit is kept, which lets the destructor
        // raise the soft limit back to the saved value.
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_active = m_active && setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Restores the saved limits and the previous SIGXFSZ handler, but only when both getrlimit and
    // setrlimit succeeded.
    ~FileSizeLimit() {
        if (m_active) {
            setrlimit(RLIMIT_FSIZE, &m_saved);
            std::signal(SIGXFSZ, m_oldHandler);
        }
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    // The limits in force before the constructor ran, put back by the destructor.
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_active = false;
};

// A result box with TABs, runs of spaces and a trailing empty line. Its text ends in two newlines,
// and the saved file must end in three CR LF pairs, because each newline becomes CR LF and one
// more CR LF closes the last line.
const QString AnimalResult = QStringLiteral(
    "ENCOUNTER TABLE, CLEAR TERRAIN\n"
    "\n"
    "DIE\tANIMAL\t\t\tATTRIBUTES      WEIGHT  HITS    WOUNDS  WEAPONS     \tARMOR       \tCHARACTERISTICS\n"
    "1\t1 Grazer            \t            \t100kg  \t15/7\t9\tHooves        \tNone    \tA5  F2  S3\n"
    "2\t3 Carrion-Eater(s) \tFlyer     \t25kg\t5/4\t7\tTeeth          \t1 Rigid \tA6  F4  S2\n"
    "\n");

} // namespace

// Each slot with a _data companion runs once per row of that table, each time with a fresh
// temporary folder.
class EncounterSaverTest : public QObject {
    Q_OBJECT

  private slots:
    void savesTheBoxOrLeavesFilesAlone_data();
    void savesTheBoxOrLeavesFilesAlone();
    void dialogOffersOneFilterMatchingEitherCase();
    void writesInPlaceOnlyWhereNothingElseCanSave();
    void savesAsPdfOrKeepsTheOldFile_data();
    void savesAsPdfOrKeepsTheOldFile();
};

// {dir} stands for a fresh temporary folder holding "old.txt" (an earlier encounter) and "plain" (a
// file, not a folder).
void EncounterSaverTest::savesTheBoxOrLeavesFilesAlone_data() {
    QTest::addColumn<QStringList>("texts"); // saved one after the other
    QTest::addColumn<QString>("chosen");    // what the dialog yields; empty when cancelled
    QTest::addColumn<quint64>("sizeLimit"); // bytes a file may grow to; 0 for no limit
    QTest::addColumn<QString>("target");    // the file to look at afterwards
    QTest::addColumn<QByteArray>("bytes");  // its expected contents; null when it must not exist
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason"); // part of the warning; empty when none is expected

    // Outcomes are kept as int because the outcome column is declared as int.
    const auto saved = int(EncounterSaver::Outcome::Saved);
    const auto failed = int(EncounterSaver::Outcome::Failed);
    // The same bytes that the test writes to old.txt before each row.
    const QByteArray old = "Old encounter\r\n";

    // A text without a newline gains exactly one CR LF at its end.
    QTest::newRow("rumour: its line and CR LF")
        << QStringList{QStringLiteral("A trader swears the old mine is not empty.")} << "{dir}/rumour.txt"
        << quint64(0) << "{dir}/rumour.txt" << QByteArray("A trader swears the old mine is not empty.\r\n")
        << saved << QString();
    QTest::newRow("animal result: TABs kept")
        << QStringList{AnimalResult} << "{dir}/animals.TXT" << quint64(0) << "{dir}/animals.TXT"
        << QByteArray("ENCOUNTER TABLE, CLEAR TERRAIN\r\n\r\n"
                      "DIE\tANIMAL\t\t\tATTRIBUTES      WEIGHT  HITS    WOUNDS  WEAPONS     \tARMOR       \t"
                      "CHARACTERISTICS\r\n"
                      "1\t1 Grazer            \t            \t100kg  \t15/7\t9\tHooves        \tNone    \t"
                      "A5  F2  S3\r\n"
                      "2\t3 Carrion-Eater(s) \tFlyer     \t25kg\t5/4\t7\tTeeth          \t1 Rigid \t"
                      "A6  F4  S2\r\n\r\n\r\n")
        << saved << QString();
    // A name without an extension gains a lower-case ".txt". A CR LF already in the text stays a
    // single CR LF. The é takes two UTF-8 bytes, while the narrow no-break space and the em dash
    // take three each. The literal is split after "\xaf" because a hex escape would otherwise
    // absorb the digits "000" that follow it.
    QTest::newRow("typed text, non-ASCII as UTF-8, name given without extension")
        << QStringList{QStringLiteral("Patron met at the caf\u00e9\r\nPays 5\u202f000 Cr \u2014 half now")}
        << "{dir}/typed" << quint64(0) << "{dir}/typed.txt"
        << QByteArray("Patron met at the caf\xc3\xa9\r\nPays 5\xe2\x80\xaf"
                      "000 Cr \xe2\x80\x94 half now\r\n")
        << saved << QString();
    // The first text is longer than the second, so "Second\r\n" alone proves the earlier contents
    // were cut off rather than overwritten only at the start.
    QTest::newRow("saved twice to one name: only the second remains")
        << QStringList{QStringLiteral("The first and longer encounter\nof two lines"),
                       QStringLiteral("Second")}
        << "{dir}/old.txt" << quint64(0) << "{dir}/old.txt" << QByteArray("Second\r\n") << saved << QString();
    // A null file name stands for a cancelled dialog: the outcome is Cancelled, no warning appears
    // and old.txt keeps its bytes.
    QTest::newRow("cancelled: nothing written")
        << QStringList{QStringLiteral("Unsaved")} << QString() << quint64(0) << "{dir}/old.txt" << old
        << int(EncounterSaver::Outcome::Cancelled) << QString();
    // No one, root included, may create files in /proc; a folder merely made read-only would not stop
    // root, who runs these tests in the build container.
    QTest::newRow("read-only folder: warning, nothing written")
        << QStringList{QStringLiteral("Lost?")} << "/proc/mirabolt-encounter.txt" << quint64(0)
        << "/proc/mirabolt-encounter.txt" << QByteArray() << failed << "/proc/mirabolt-encounter.txt";
    // The missing folder is not created, so the file must not exist afterwards.
    QTest::newRow("missing folder: warning, nothing written")
        << QStringList{QStringLiteral("Lost?")} << "{dir}/missing/encounter.txt" << quint64(0)
        << "{dir}/missing/encounter.txt" << QByteArray() << failed << "No such file or directory";
    // The target here is "plain" itself, which must still hold its twelve bytes after the failed
    // save beneath it.
    QTest::newRow("a file where a folder should be: warning, the file unchanged")
        << QStringList{QStringLiteral("Lost?")} << "{dir}/plain/encounter.txt" << quint64(0) << "{dir}/plain"
        << QByteArray("not a folder") << failed << "Not a directory";
    // The 8-byte limit lies below the new text's length, so the write fails. The 15-byte old file
    // must stay as it was, and no temporary file may remain beside it.
    QTest::newRow("write fails over an old file: warning, old file unchanged")
        << QStringList{QStringLiteral("A much longer encounter than the limit allows")} << "{dir}/old.txt"
        << quint64(8) << "{dir}/old.txt" << old << failed << "File too large";
}

void EncounterSaverTest::savesTheBoxOrLeavesFilesAlone() {
    QFETCH(QStringList, texts);
    QFETCH(QString, chosen);
    QFETCH(quint64, sizeLimit);
    QFETCH(QString, target);
    QFETCH(QByteArray, bytes);
    QFETCH(int, outcome);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WriteAll(dir.filePath(QStringLiteral("old.txt")), "Old encounter\r\n");
    WriteAll(dir.filePath(QStringLiteral("plain")), "not a folder");
    // Listed after the two setup files exist and before any save, so that the final check catches
    // any file a failed save left behind.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    chosen.replace(QLatin1String("{dir}"), dir.path());
    target.replace(QLatin1String("{dir}"), dir.path());

    EncounterSaver saver;
    QStringList filtersOffered;
    // The lambda captures chosen by reference and so returns the path with {dir} already expanded;
    // it records one filter for each Save call.
    saver.SetFileNameSource([&](QWidget*, const QString& filter) {
        filtersOffered << filter;
        return chosen;
    });
    QStringList warnings;
    // Only the warning's text is kept, with one entry for each warning shown.
    saver.SetWarning([&](QWidget*, const QString&, const QString& text) { warnings << text; });

    // Holds the outcome of the last Save only; it stays -1 if no text is given.
    int last = -1;
    {
        // The limit covers only the Save calls; the block closes before the file is read and
        // compared, so those steps are not limited.
        FileSizeLimit limit(sizeLimit);
        for (const QString& text : std::as_const(texts)) {
            last = int(saver.Save(nullptr, text));
        }
    }

    // Every Save must open the dialog with the same single upper-case filter.
    QCOMPARE(filtersOffered, QStringList(texts.size(), QStringLiteral("Text files (*.TXT)")));
    QCOMPARE(last, outcome);
    if (bytes.isNull()) {
        QVERIFY2(!QFileInfo::exists(target), qPrintable(target));
    } else {
        QCOMPARE(ReadAll(target), bytes);
    }
    if (reason.isEmpty()) {
        QCOMPARE(warnings, QStringList());
    } else {
        QCOMPARE(warnings.size(), 1);
        // The warning must name the chosen path in native separators; in the /proc row the
        // expected reason is that path itself.
        QVERIFY2(warnings.constFirst().contains(QDir::toNativeSeparators(chosen)),
                 qPrintable(warnings.constFirst()));
        QVERIFY2(warnings.constFirst().contains(reason), qPrintable(warnings.constFirst()));
    }
    // No half-written or temporary file is left behind when saving failed or was cancelled.
    if (outcome != int(EncounterSaver::Outcome::Saved)) {
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
}

// The filter must list "notes.txt" as well as "NOTES.TXT" where file names are case-sensitive.
void EncounterSaverTest::dialogOffersOneFilterMatchingEitherCase() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Three case variants of .txt that the filter must show, and one .doc that it must not.
    for (const char* name : {"lower.txt", "UPPER.TXT", "Mixed.Txt", "other.doc"}) {
        WriteAll(dir.filePath(QString::fromLatin1(name)), "x");
    }

    // Built by the same static helper the saver uses, so the filter and accept mode checked here
    // are those the user gets.
    const auto dialog = EncounterSaver::MakeDialog(nullptr, EncounterSaver::Filter);
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Text files (*.TXT)")});
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    // Pointed at the test folder only after the filter is checked, so its listing is already
    // filtered.
    dialog->setDirectory(dir.path());

    // What the user sees: the names in the dialog's list, once the folder has been read.
    const auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    // "listView" is the object name of the file list in Qt's own dialog; finding it also shows
    // that no platform dialog is in use.
    QVERIFY(view);
    const auto listed = [view] {
        QStringList names;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            // Files that do not match the filter may be shown disabled instead of hidden, so only
            // enabled rows count as listed.
            if (view->model()->flags(index) & Qt::ItemIsEnabled) {
                names << index.data().toString();
            }
        }
        names.sort();
        return names;
    };
    // QTRY_COMPARE retries for up to five seconds, because the dialog's model reads the folder in
    // the background.
    QTRY_COMPARE(listed(), (QStringList{"Mixed.Txt", "UPPER.TXT", "lower.txt"}));
    // Qt's own dialog, wherever the program runs: a platform dialog may match the pattern
    // case-sensitively.
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
}

// A folder that refuses new files holds a file its user may write: only writing the file in place can
// save there. Everything else in such a folder still fails with a warning and leaves the old file.
// Root may create files in any folder, so as root the test runs itself again as an unprivileged user.
void EncounterSaverTest::writesInPlaceOnlyWhereNothingElseCanSave() {
    // The euid decides the path: root only re-runs this one test as another user and reports on
    // that run.
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) {
            QSKIP("needs an unprivileged user, and setpriv (util-linux) is missing to become one");
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Uid and gid 65534 with no supplementary groups, running this binary with just this test
        // function named.
        child.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                              QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                              QStringLiteral("writesInPlaceOnlyWhereNothingElseCanSave")});
        // The child gets 60 seconds; if it is still running, the test fails here.
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        // "Permission denied" with no "Totals:" line means the child never ran the test, for
        // example because that user cannot reach the binary, so the test is skipped rather than
        // failed.
        if (output.contains(QLatin1String("Permission denied")) &&
            !output.contains(QLatin1String("Totals:"))) {
            QSKIP(
                qPrintable(QStringLiteral("the user nobody cannot run this test here: ") + output.trimmed()));
        }
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        // Requires the PASS line itself, so a child that skipped the test or ran another one does
        // not count as success.
        QVERIFY2(output.contains(QLatin1String("PASS   : mirabolt::EncounterSaverTest::writesInPlace")),
                 qPrintable(output));
        return;
    }

    const auto saved = EncounterSaver::Outcome::Saved;
    const auto failed = EncounterSaver::Outcome::Failed;
    const QByteArray old = "Old encounter\r\nof two lines\r\n";
    // Each case gets its own folder, its own saver and its own limit. In the last case the 3-byte
    // limit leaves "Sho", the first three bytes of "Short\r\n", which shows the in-place write
    // first emptied the old file.
    const struct {
        const char* name;
        bool existing;       // whether "encounter.txt" holds an earlier encounter
        bool fileWritable;   // its permissions: 0644 or 0444
        bool folderWritable; // the folder's: 0755 or 0555
        rlim_t sizeLimit;    // bytes a file may grow to; 0 for no limit
        EncounterSaver::Outcome outcome;
        QByteArray bytes;   // the file afterwards; null when it must not exist
        const char* reason; // part of the warning; nullptr when none is expected
    } cases[] = {
        {"writable file, folder refuses new files: written in place", true, true, false, 0, saved,
         "Short\r\n", nullptr},
        {"writable folder: replaced as a whole", true, true, true, 0, saved, "Short\r\n", nullptr},
        {"new file, folder refuses new files: warning", false, true, false, 0, failed, QByteArray(),
         "Permission denied"},
        {"read-only file, folder refuses new files: warning, old file kept", true, false, false, 0, failed,
         old, "not writable"},
        {"read-only file, writable folder: warning, old file kept", true, false, true, 0, failed, old,
         "not writable"},
        // Writing in place has no old file to fall back on; the failure must still be reported.
        {"in place, the write fails: warning", true, true, false, 3, failed, "Sho", "File too large"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("encounter.txt"));
        if (c.existing) {
            WriteAll(path, old);
            // 0644 or 0444, set only when the case starts with an earlier encounter.
            QVERIFY(QFile::setPermissions(
                path, c.fileWritable
                          ? QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther
                          : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        // The owner gets read, write and search on the folder, or only read and search; group and
        // others get none.
        const QFile::Permissions folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QVERIFY(QFile::setPermissions(dir.path(), c.folderWritable ? folder : folder & ~QFile::WriteOwner));

        EncounterSaver saver;
        // Every dialog yields the same path, whether or not the file exists yet.
        saver.SetFileNameSource([&](QWidget*, const QString&) { return path; });
        QStringList warnings;
        saver.SetWarning([&](QWidget*, const QString&, const QString& text) { warnings << text; });
        // Value-initialised only so that it holds a defined value before Save assigns it.
        EncounterSaver::Outcome outcome{};
        {
            // Zero in all but the last case, where the limit stops the in-place write after three
            // bytes.
            FileSizeLimit limit(c.sizeLimit);
            outcome = saver.Save(nullptr, QStringLiteral("Short"));
        }
        const QStringList entries =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Reads the file only if it was there before or exists now; otherwise bytes stays null and
        // matches a case's null expectation.
        const QByteArray bytes = c.existing || QFileInfo::exists(path) ? ReadAll(path) : QByteArray();
        QVERIFY(QFile::setPermissions(dir.path(), folder)); // so that the folder can be removed

        QVERIFY2(outcome == c.outcome, c.name);
        QVERIFY2(bytes == c.bytes, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), bytes)));
        // Nothing but the target, and no temporary file beside it.
        QVERIFY2(
            entries == (c.bytes.isNull() ? QStringList() : QStringList{QStringLiteral("encounter.txt")}),
            qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), entries.join(QLatin1Char(' ')))));
        // A null reason means that no warning may appear at all.
        if (c.reason) {
            QVERIFY2(warnings.size() == 1 && warnings.constFirst().contains(QLatin1String(c.reason)),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name),
                                                             warnings.join(QLatin1Char('|')))));
        } else {
            QVERIFY2(warnings.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(
                                             QLatin1String(c.name), warnings.join(QLatin1Char('|')))));
        }
    }
}

void EncounterSaverTest::savesAsPdfOrKeepsTheOldFile_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<quint64>("sizeLimit");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("saved");
    // A name without an extension gains ".pdf", and the pages written must be the printed ones.
    QTest::newRow("name without extension: .pdf added, the printed pages")
        << "{dir}/clear" << quint64(0) << "{dir}/clear.pdf" << true;
    QTest::newRow("over an old file") << "{dir}/old.pdf" << quint64(0) << "{dir}/old.pdf" << true;
    // The 100-byte limit stops the PDF from being written in full, so the 29-byte old file must be
    // left as it was.
    QTest::newRow("write fails over an old file: warning, old file unchanged")
        << "{dir}/old.pdf" << quint64(100) << "{dir}/old.pdf" << false;
    QTest::newRow("missing folder: warning, nothing written")
        << "{dir}/missing/clear.pdf" << quint64(0) << "{dir}/missing/clear.pdf" << false;
}

void EncounterSaverTest::savesAsPdfOrKeepsTheOldFile() {
    QFETCH(QString, chosen);
    QFETCH(quint64, sizeLimit);
    QFETCH(QString, target);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QByteArray old("%PDF-1.4 an earlier encounter");
    WriteAll(dir.filePath(QStringLiteral("old.pdf")), old);
    chosen.replace(QLatin1String("{dir}"), dir.path());
    target.replace(QLatin1String("{dir}"), dir.path());
    // True only for the rows aimed at old.pdf; the missing-folder row expects nothing at the
    // target afterwards.
    const bool existed = QFileInfo::exists(target);

    EncounterSaver saver;
    QString filterOffered;
    saver.SetFileNameSource([&](QWidget*, const QString& filter) {
        filterOffered = filter;
        return chosen;
    });
    QStringList warnings;
    saver.SetWarning(
        [&](QWidget*, const QString& title, const QString& text) { warnings << title + ": " + text; });
    EncounterSaver::Outcome outcome;
    {
        FileSizeLimit limit(sizeLimit);
        // The PDF save runs with the same limit scope as the text saves, and reading the result
        // stays outside it.
        outcome = saver.SaveAsPdf(nullptr, AnimalResult);
    }
    QCOMPARE(filterOffered, QStringLiteral("PDF files (*.pdf)"));

    if (saved) {
        QCOMPARE(outcome, EncounterSaver::Outcome::Saved);
        QCOMPARE(warnings, QStringList());
        // The pages Print Encounter prints: the empty line, then the box's lines with their columns.
        const testing::PrintedPdf pdf = testing::ReadPdf(target);
        QVERIFY2(pdf.Error.isEmpty(), qPrintable(pdf.Error));
        QCOMPARE(testing::PrintedLines(pdf.Pages), testing::ShownLines(AnimalResult));
    } else {
        QCOMPARE(outcome, EncounterSaver::Outcome::Failed);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.constFirst().startsWith(
                     QStringLiteral("Save as PDF: The encounter could not be saved to")),
                 qPrintable(warnings.constFirst()));
        // A failed save must leave old.pdf with its bytes and must create no file where none was
        // before.
        QCOMPARE(ReadAll(target), existed ? old : QByteArray());
    }
}

} // namespace mirabolt

// QTEST_MAIN creates the application object that the widgets and the file dialog need, then runs
// every slot in order.
QTEST_MAIN(mirabolt::EncounterSaverTest)
#include "EncounterSaverTest.moc"
