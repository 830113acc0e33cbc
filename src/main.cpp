#include "window/Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Mirabolt"));
    QApplication::setApplicationVersion(QStringLiteral("1"));
    // The window closes the application itself; see Form1::closeEvent.
    mirabolt::Form1 window;
    window.show();
    return QApplication::exec();
}
