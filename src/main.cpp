#include "window/Form1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Mirabolt"));
    QApplication::setApplicationVersion(QStringLiteral("1"));
    // The title bar and the task switcher take the icon built into the program. Asking the icon theme
    // instead would read the theme's whole index at every start; the menu already finds the installed
    // theme's icon through the desktop entry.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.quorvane.Mirabolt.png")));
    // Ties the window to its desktop entry, which is how Wayland compositors find its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Mirabolt"));
    // The window closes the application itself; see Form1::closeEvent.
    mirabolt::Form1 window;
    window.show();
    return QApplication::exec();
}
