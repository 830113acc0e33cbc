// The start-up floor: an empty Qt Widgets window of the main window's size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.setFixedSize(523, 392);
    window.show();
    return QApplication::exec();
}
