#include "window/Form1.h"

#include "output/PrintModule.h"

#include "MappedFiles.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace mirabolt;

// The window starts without printing: QtPrintSupport and libcups (and all that libcups brings) are
// mapped only once the user prints or makes a PDF, when the print module is loaded. This test
// executable links the window alone, as the program does.
class PrintModuleTest : public QObject {
    Q_OBJECT

  private:
    Xoshiro256Source m_source{1};
    std::unique_ptr<Form1> m_form;

    void ShowRumour() {
        m_form->Command1_Click(); // New Encounter lists the types
        auto* list = m_form->findChild<QListWidget*>(QStringLiteral("List1"));
        QVERIFY(list);
        const auto items = list->findItems(QStringLiteral("Rumor"), Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
        QVERIFY(m_form->Session().Window().PrintEnabled);
    }

    // Save as PDF from the result box's context menu.
    void SaveAsPdf() {
        auto* text = m_form->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QVERIFY(text);
        const QPoint at = text->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, text->viewport()->mapToGlobal(at));
        QApplication::sendEvent(text->viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        auto* pdf = menu->findChild<QAction*>(QStringLiteral("save-as-pdf"));
        QVERIFY(pdf && pdf->isEnabled());
        pdf->trigger();
        menu->close();
    }

  private slots:
    void init() {
        m_form = std::make_unique<Form1>(&m_source, [] { return std::uint64_t{42}; });
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QCoreApplication::processEvents();
        ShowRumour();
    }
    void cleanup() { m_form.reset(); }

    // Runs first: once loaded, the module stays for the rest of the process.
    void printingIsMappedOnlyOnceUsed() {
        QVERIFY(!Mapped(QStringLiteral("libQt6Widgets.so")).isEmpty()); // the maps are read as meant
        QCOMPARE(Mapped(QStringLiteral("libcups.so")), QStringList());
        QCOMPARE(Mapped(QStringLiteral("libQt6PrintSupport.so")), QStringList());
        QCOMPARE(Mapped(QStringLiteral("/quorvane-mirabolt/printing.so")), QStringList());

        QTemporaryDir folder;
        m_form->Saver().SetFileNameSource(
            [&](QWidget*, const QString&) { return folder.filePath("rumour"); });
        QStringList warnings;
        m_form->Saver().SetWarning([&](QWidget*, const QString&, const QString& text) { warnings << text; });
        SaveAsPdf();
        QCOMPARE(warnings, QStringList());
        QFile pdf(folder.filePath("rumour.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF-"));

        QCOMPARE(Mapped(QStringLiteral("/quorvane-mirabolt/printing.so")).size(), 1);
        QVERIFY(!Mapped(QStringLiteral("libcups.so")).isEmpty());
        QVERIFY(!Mapped(QStringLiteral("libQt6PrintSupport.so")).isEmpty());
    }

    // The program looks for the module only as the install lays it out beside the program, and, for a
    // program in the build tree, where the build put it.
    void moduleIsLookedForBesideTheProgram() {
        const QStringList files = PrintModuleFiles();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.constFirst(), QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                     "/../lib/quorvane-mirabolt/printing.so"));
        QVERIFY(files.constLast().endsWith("/lib/quorvane-mirabolt/printing.so"));
        QString failure;
        QVERIFY(LoadPrintModuleFrom({files.constLast()}, &failure));
        QCOMPARE(failure, QString());
    }

    // A module that cannot be loaded is told through the window's warning, with the loader's reason;
    // nothing is printed or saved, and no file name is asked for.
    void moduleThatCannotBeLoadedIsTold_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("reason");
        const QString missing = "/nonexistent/quorvane-mirabolt/printing.so";
        const QString notAModule = Mapped("libQt6Core.so").value(0);
        QTest::newRow("print, missing") << "print" << missing << "Print Encounter"
                                        << "Printing could not be loaded, so the encounter was not printed.\n"
                                        << missing;
        QTest::newRow("save as PDF, missing") << "pdf" << missing << "Save as PDF"
                                              << "Printing could not be loaded, so no PDF file was written.\n"
                                              << missing;
        QTest::newRow("print, not a module")
            << "print" << notAModule << "Print Encounter"
            << "Printing could not be loaded, so the encounter was not printed.\n"
            << notAModule + " is not a print module of this program.";
    }
    void moduleThatCannotBeLoadedIsTold() {
        QFETCH(QString, action);
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, told);
        QFETCH(QString, reason);
        QVERIFY(!file.isEmpty());
        const auto source = [file](QString* failure) { return LoadPrintModuleFrom({file}, failure); };
        m_form->Saver().SetPrintModuleSource(source);
        m_form->Printer().SetPrintModuleSource(source);
        int asked = 0;
        m_form->Saver().SetFileNameSource([&](QWidget*, const QString&) {
            ++asked;
            return QString("/nonexistent/encounter");
        });
        QStringList warnings;
        const auto warn = [&](QWidget*, const QString& shownTitle, const QString& text) {
            warnings << shownTitle << text;
        };
        m_form->Saver().SetWarning(warn);
        m_form->Printer().SetWarning(warn);

        if (action == "print") {
            m_form->Command4_Click();
        } else {
            SaveAsPdf();
        }
        QCOMPARE(asked, 0);
        QCOMPARE(warnings.size(), 2);
        QCOMPARE(warnings[0], title);
        QVERIFY2(warnings[1].startsWith(told), qPrintable(warnings[1]));
        QVERIFY2(warnings[1].contains(reason), qPrintable(warnings[1]));
    }
};

QTEST_MAIN(PrintModuleTest)
#include "PrintModuleTest.moc"
