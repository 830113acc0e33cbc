#include "window/Form1.h"
#include "window/Pictures.h"

#include "MappedFiles.h"

#include <QApplication>
#include <QTest>

using namespace mirabolt;

// What the window loads to start: no image plugin, only the font faces its controls show, and a
// title card decoded ahead only for a screen of the density it was decoded for.
class StartUpTest : public QObject {
    Q_OBJECT

  private slots:
    void theWindowStartsWithoutLoadingAnyImagePlugin() {
        // As the program starts it.
        QApplication::setWindowIcon(ProgramIcon());
        PrepareTitleCard(1.0);
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!Mapped(QStringLiteral("libQt6Gui.so")).isEmpty()); // the maps are read as meant
        QCOMPARE(Mapped(QStringLiteral("/imageformats/")), QStringList());
    }

    void theWindowStartsWithOnlyTheFontFacesItsControlsShow() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The captions (regular and bold) and the result box: not the window's own font, nor the
        // platform's, which no control shows.
        const QStringList shown{QStringLiteral("LiberationMono-Regular.ttf"),
                                QStringLiteral("LiberationSans-Bold.ttf"),
                                QStringLiteral("LiberationSans-Regular.ttf")};
        int faces = 0;
        for (const QString& file : MappedFiles()) {
            if (file.startsWith(QStringLiteral("/usr/share/fonts/"))) {
                QVERIFY2(shown.contains(file.section(QLatin1Char('/'), -1)), qPrintable(file));
                ++faces;
            }
        }
        QVERIFY(faces > 0); // the maps are read as meant
    }

    void aCardDecodedAheadIsTakenOnlyForItsOwnDensity() {
        PrepareTitleCard(2.0);
        const QPixmap plain = TitleCard(1.0);
        QCOMPARE(plain.size(), QSize(503, 319));
        QCOMPARE(plain.devicePixelRatio(), 1.0);
        const QPixmap dense = TitleCard(2.0); // the one decoded ahead
        QCOMPARE(dense.size(), QSize(1006, 638));
        QCOMPARE(dense.devicePixelRatio(), 2.0);
        // Taken once: the next is decoded there and then, the same picture.
        QCOMPARE(TitleCard(2.0).toImage(), dense.toImage());
    }
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
