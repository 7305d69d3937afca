// A bare Qt window of the main window's size, for bench/first_paint.py: what any Qt program
// pays until its first paint on this machine.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
