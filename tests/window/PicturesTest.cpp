#include "window/Pictures.h"
#include "window/Form1.h"

#include "MappedFiles.h"

#include <QApplication>
#include <QTest>

using namespace mirabolt;

// The pictures the window shows at start-up cost it no image plugin, and a title card decoded ahead
// is used only on a screen of the density it was decoded for.
class PicturesTest : public QObject {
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

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
