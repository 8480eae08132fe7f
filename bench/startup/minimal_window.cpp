// The yardstick for start-up: the smallest Qt Widgets program with a main
// window and one button.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QPushButton("Button"));
    window.resize(725, 600);
    window.show();
    return application.exec();
}
