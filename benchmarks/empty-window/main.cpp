// The start-up floors: an empty Qt Widgets window of the main window's size, nothing else; with
// --one-line, the same window showing one line in the main window's font, which pays the font set-up
// that any window with text pays.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool oneLine = argc > 1 && std::strcmp(argv[1], "--one-line") == 0;
    QWidget window;
    window.setWindowTitle(oneLine ? QStringLiteral("Text window") : QStringLiteral("Empty window"));
    window.setFixedSize(523, 392);
    if (oneLine) {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSizeF(9.75);
        window.setFont(font);
        auto* line = new QLabel(QStringLiteral("Select type of encounter."), &window);
        line->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
