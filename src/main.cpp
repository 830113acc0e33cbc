#include "window/Form1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Mirabolt"));
    QApplication::setApplicationVersion(QStringLiteral("1"));
    // The installed theme's icon at every size; the one built in when the program runs uninstalled.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.quorvane.Mirabolt"),
                                                 QIcon(QStringLiteral(":/icons/org.quorvane.Mirabolt.png"))));
    // Ties the window to its desktop entry, which is how Wayland compositors find its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Mirabolt"));
    // The window closes the application itself; see Form1::closeEvent.
    mirabolt::Form1 window;
    window.show();
    return QApplication::exec();
}
