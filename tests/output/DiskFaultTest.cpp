// Saving through the window onto a file system that is full, or too full for the result: a small
// tmpfs mounted for each case. Mounting needs root (and a container that allows it); elsewhere the
// test skips and says why.

#include "window/Form1.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace mirabolt {
namespace {

constexpr qint64 FileSystemBytes = 64 * 1024;
const QByteArray OldEncounter = QByteArray("Old encounter: a patron in the starport bar\r\n").repeated(40);

// Writes into the file until the file system refuses, in pieces of the given size, and says why it
// stopped. ENOSPC is the expected answer.
int FillUp(const QString& path, int piece) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) {
        return errno;
    }
    const QByteArray bytes(piece, 'x');
    int error = 0;
    while (error == 0) {
        if (::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) < 0) {
            error = errno;
        }
    }
    ::fsync(fd);
    ::close(fd);
    return error;
}

qint64 FreeBytes(const QString& path) {
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0) {
        return -1;
    }
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class DiskFaultTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;

  private slots:
    void init() {
        if (::geteuid() != 0) {
            QSKIP("mounting a small tmpfs to fill needs root");
        }
        QVERIFY(m_mountPoint.isValid());
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k,mode=0700") != 0) {
            const QByteArray reason = QByteArray("cannot mount a tmpfs here: ") + std::strerror(errno);
            QSKIP(reason.constData());
        }
        m_mounted = true;
    }

    void cleanup() {
        if (m_mounted) {
            // Lazily, so that a file left open by a failed check cannot keep the mount alive.
            QVERIFY2(::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH) == 0,
                     std::strerror(errno));
            m_mounted = false;
        }
    }

    void fullDiskKeepsTheOldFileAndWarns_data() {
        QTest::addColumn<QString>("name");       // the file the dialog names
        QTest::addColumn<bool>("existing");      // whether it holds an earlier encounter
        QTest::addColumn<qint64>("leftFree");    // bytes given back after filling the disk
        QTest::addColumn<qsizetype>("resultKb"); // the size of the result to save

        // With room left, the first part of the result is written before the disk runs out.
        QTest::newRow("full, over an existing file") << "encounter.txt" << true << qint64(0) << qsizetype(80);
        QTest::newRow("16 KB free, over an existing file")
            << "encounter.txt" << true << qint64(16 * 1024) << qsizetype(40);
        QTest::newRow("16 KB free, a new file")
            << "new encounter.txt" << false << qint64(16 * 1024) << qsizetype(40);
    }

    void fullDiskKeepsTheOldFileAndWarns() {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        QFETCH(qint64, leftFree);
        QFETCH(qsizetype, resultKb);

        const QString dir = m_mountPoint.path();
        const QString target = dir + QLatin1Char('/') + name;
        if (existing) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(OldEncounter), OldEncounter.size());
        }
        const QString filler = dir + QStringLiteral("/filler");
        // Large pieces first, then single bytes for the last partial block.
        QCOMPARE(FillUp(filler, 4096), ENOSPC);
        QCOMPARE(FillUp(filler, 1), ENOSPC);
        if (leftFree > 0) {
            QVERIFY(::truncate(QFile::encodeName(filler).constData(), QFileInfo(filler).size() - leftFree) ==
                    0);
        }
        const qint64 free = FreeBytes(dir);
        QVERIFY2(free >= 0 && free <= leftFree, qPrintable(QString::number(free)));
        const QStringList before = Entries(dir);

        // The result: a rumour with a long note pasted over it, more than the disk can take.
        QString result;
        while (result.size() < resultKb * 1024) {
            result += QStringLiteral("Noted at the port: the rumour was heard twice, once in \u00e9cu.\n");
        }
        QVERIFY(result.toUtf8().size() > free);

        Xoshiro256Source source(1);
        Form1 form(&source, [] { return std::uint64_t{11}; });
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            // Showing a tool window asks for it to be raised, which this platform cannot do.
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        }
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        auto* list = form.findChild<QListWidget*>(QStringLiteral("List1"));
        const auto rumour = list->findItems(QStringLiteral("Rumor"), Qt::MatchExactly);
        QCOMPARE(rumour.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(rumour.front()).center());
        auto* box = form.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QApplication::clipboard()->setText(result);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.ResultBoxText(), result);

        form.Saver().SetFileNameSource([&](QWidget*, const QString&) { return target; });
        QStringList warnings;
        form.Saver().SetWarning([&](QWidget*, const QString& title, const QString& text) {
            warnings << title + QStringLiteral(": ") + text;
        });
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);

        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().startsWith(QLatin1String("Save Encounter: ")),
                 qPrintable(warnings.front()));
        QVERIFY2(warnings.front().contains(QDir::toNativeSeparators(target)), qPrintable(warnings.front()));
        QVERIFY2(warnings.front().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(warnings.front()));
        if (existing) {
            QCOMPARE(ReadAll(target), OldEncounter);
        } else {
            QVERIFY(!QFileInfo::exists(target));
        }
        // No half-written or temporary file is left behind, and the space it took is free again.
        QCOMPARE(Entries(dir), before);
        QCOMPARE(FreeBytes(dir), free);
    }

    // The journal on a disk that is full, or mounted read-only: the window says so once, with the
    // path and the reason, and otherwise works as always: it shows, and Save saves elsewhere.
    void journalThatCannotBeWrittenIsToldOnce_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("reason");
        QTest::newRow("full") << false << ENOSPC;
        QTest::newRow("read-only") << true << EROFS;
    }

    void journalThatCannotBeWrittenIsToldOnce() {
        QFETCH(bool, readOnly);
        QFETCH(int, reason);
        const QString dir = m_mountPoint.path();
        QVERIFY(QDir(dir).mkpath(QStringLiteral("quorvane-mirabolt")));
        const QString journal = dir + QStringLiteral("/quorvane-mirabolt/journal.jsonl");
        if (readOnly) {
            QVERIFY2(::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs",
                             MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC,
                             "size=64k,mode=0700") == 0,
                     std::strerror(errno));
        } else {
            QCOMPARE(FillUp(dir + QStringLiteral("/filler"), 4096), ENOSPC);
            QCOMPARE(FillUp(dir + QStringLiteral("/filler"), 1), ENOSPC);
        }

        Xoshiro256Source source(1);
        Form1 form(&source, [] { return std::uint64_t{11}; });
        form.SetJournal(QFile::encodeName(journal).toStdString());
        QStringList warnings;
        form.SetJournalWarning([&](QWidget*, const QString&, const QString& text) { warnings << text; });
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        }
        form.show();
        auto* list = form.findChild<QListWidget*>(QStringLiteral("List1"));
        auto* box = form.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        for (int roll = 0; roll < 2; ++roll) {
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            const auto rumour = list->findItems(QStringLiteral("Rumor"), Qt::MatchExactly);
            QCOMPARE(rumour.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(rumour.front()).center());
            QVERIFY(box->toPlainText().endsWith(QLatin1Char('.')));
        }
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().contains(journal), qPrintable(warnings.front()));
        QVERIFY2(warnings.front().contains(QString::fromLocal8Bit(std::strerror(reason))),
                 qPrintable(warnings.front()));

        QTemporaryDir elsewhere;
        const QString saved = elsewhere.filePath(QStringLiteral("rumour.txt"));
        form.Saver().SetFileNameSource([&](QWidget*, const QString&) { return saved; });
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
        QCOMPARE(ReadAll(saved), (box->toPlainText() + QStringLiteral("\r\n")).toUtf8());
        QCOMPARE(warnings.size(), 1);
    }
};

} // namespace mirabolt

QTEST_MAIN(mirabolt::DiskFaultTest)
#include "DiskFaultTest.moc"
