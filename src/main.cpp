#include "journal/JournalFile.h"
#include "version/Version.h"
#include "window/FontConfiguration.h"
#include "window/Form1.h"
#include "window/Pictures.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>

namespace {

constexpr const char* ProgramName = "quorvane-mirabolt";
constexpr int UsageStatus = 2;

// Whether the run only prints (--help, --version) and ends without a window.
bool PrintsOnly(int argc, char* argv[]) {
    bool printsOnly = false;
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"}) {
            printsOnly = printsOnly || std::strcmp(argv[i], option) == 0;
        }
    }
    return printsOnly;
}

// A run that only prints must not need a display either: a terminal without one, or help2man at build
// time. An explicit platform is left alone.
void NoDisplayUnlessAsked(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return;
        }
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

int UsageError(const QString& message) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", ProgramName, qPrintable(message), ProgramName);
    return UsageStatus;
}

} // namespace

int main(int argc, char* argv[]) {
    std::future<const void*> fonts;
    if (PrintsOnly(argc, argv)) {
        NoDisplayUnlessAsked(argc, argv);
    } else {
        // Read while QApplication connects to the display, for the controls to find ready.
        fonts = mirabolt::ReadFontConfigurationAhead();
    }
    // QApplication takes Qt's own options (-platform, -style, ...) out of the arguments first.
    QApplication application(argc, argv);
    if (fonts.valid()) {
        // Before anything else of Qt's: the controls would otherwise read the configuration a second
        // time alongside, and leaving at a wrong argument would tear Qt's fonts down under the reading.
        fonts.wait();
    }
    QApplication::setApplicationName(QStringLiteral("Quorvane Mirabolt"));
    QApplication::setApplicationVersion(QString::fromLatin1(mirabolt::VersionMajor));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens the window that rolls encounters for a science-fiction tabletop role-playing game:\n"
        "patrons, random meetings, rumours and animals, to edit, save or print."));
    parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption noJournal(
        QStringLiteral("no-journal"),
        QStringLiteral("Keep no journal of the encounters shown in this run (as QM_NO_JOURNAL=1 does)."));
    parser.addOption(noJournal);
    if (!parser.parse(QApplication::arguments())) {
        return UsageError(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    }
    if (parser.isSet(version)) {
        // The same form as the command line's, which is also what help2man reads.
        std::printf("%s %s\n", ProgramName, qPrintable(QApplication::applicationVersion()));
        return 0;
    }
    // What is left is valid: process() prints --help or --help-all (with Qt's own options) and ends, or
    // does nothing.
    parser.process(QApplication::arguments());

    // The title card is decoded while the window builds its controls.
    const QScreen* screen = QGuiApplication::primaryScreen();
    mirabolt::PrepareTitleCard(screen ? screen->devicePixelRatio() : 1.0);

    // Ties the window to its desktop entry, which is how Wayland compositors find its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Mirabolt"));
    // The window closes the application itself; see Form1::closeEvent.
    mirabolt::Form1 window;
    // Every encounter shown is kept in the journal, unless this run is told otherwise.
    if (!parser.isSet(noJournal) && !mirabolt::journal::JournalTurnedOff(std::getenv("QM_NO_JOURNAL"))) {
        window.SetJournal(
            mirabolt::journal::DefaultJournalPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    }
    // The title bar and the task switcher take the icon built into the program. Asking the icon theme
    // instead would read the theme's whole index at every start; the menu already finds the installed
    // theme's icon through the desktop entry. It is read once the window is built: until then the
    // title card's thread is setting up the image reader, and reading the icon would wait for it.
    QApplication::setWindowIcon(mirabolt::ProgramIcon());
    window.show();
    return QApplication::exec();
}
