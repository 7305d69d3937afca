// A bare Qt window of the main window's size, for bench/first_paint.py: what any Qt program
// pays until its first paint on this machine. With --menu-and-text it also has a menu bar and
// a line of text, the two things whose first use costs Qt most (image plug-ins for the menu
// bar's icon, the font configuration for text), so the rest of a start-up can be told apart.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (QCoreApplication::arguments().contains(QStringLiteral("--menu-and-text"))) {
        window.menuBar()->addMenu(QStringLiteral("&Datei"));
        window.setCentralWidget(new QLabel(QStringLiteral("Regler"), &window));
    }
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
