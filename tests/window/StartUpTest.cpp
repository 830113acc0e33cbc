#include "window/FontConfiguration.h"
#include "window/Form1.h"
#include "window/Pictures.h"

#include "MappedFiles.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <future>

using namespace mirabolt;

// What the window loads to start: no image plugin, only the font faces its controls show, a font
// configuration read ahead that Qt then uses, and a title card decoded ahead only for a screen of the
// density it was decoded for.
class StartUpTest : public QObject {
    Q_OBJECT

  public:
    explicit StartUpTest(const void* fontConfigurationReadAhead)
        : m_fontConfigurationReadAhead(fontConfigurationReadAhead) {}

  private slots:
    void qtListsTheFontsOfTheConfigurationReadAhead() {
        QVERIFY(m_fontConfigurationReadAhead != nullptr);
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")));
        // The one Qt has just listed the fonts from, rather than a second one it had to read again.
        QCOMPARE(static_cast<const void*>(FcConfigGetCurrent()), m_fontConfigurationReadAhead);
    }

    void theWindowStartsWithoutLoadingAnyImagePlugin() {
        // As the program starts it.
        PrepareTitleCard(1.0);
        Form1 form;
        QApplication::setWindowIcon(ProgramIcon());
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

  private:
    const void* m_fontConfigurationReadAhead;
};

// As the program starts: the font configuration is read while the application starts.
int main(int argc, char* argv[]) {
    std::future<const void*> fonts = ReadFontConfigurationAhead();
    QApplication application(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    StartUpTest test(fonts.get());
    return QTest::qExec(&test, argc, argv);
}
#include "StartUpTest.moc"
