// The yardstick for start-up: a plain Qt Widgets window of the kind any small
// form program has, built the obvious way with the default style and fonts.
// It has what a calculator window needs at the least: a menu bar with two
// menus of a few actions, a form of six labelled entry fields, a button and a
// text area, every control with an accessible name, in a main window of the
// same outer size as Quorelix's (717 x 589 on the bench's display). The
// program's start is compared with this, so it carries nothing beyond that:
// no fonts of its own, no pictures, no style of its own.
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Minimal form");

    QMenu* file = window.menuBar()->addMenu("File");
    file->addAction("Open...");
    file->addAction("Save...");
    file->addSeparator();
    file->addAction("Quit", &application, &QApplication::quit);
    QMenu* help = window.menuBar()->addMenu("Help");
    help->addAction("About...");

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    auto* form = new QFormLayout;
    for (const char* name : {"P1", "P2", "D1", "D2", "Gamma", "C"}) {
        auto* field = new QLineEdit("0");
        field->setAccessibleName(name);
        form->addRow(QString(name) + " =", field);  // the row's label is the field's buddy
    }
    column->addLayout(form);
    auto* button = new QPushButton("Calculate");
    button->setAccessibleName("Calculate");
    column->addWidget(button);
    auto* text = new QPlainTextEdit;
    text->setAccessibleName("Results");
    column->addWidget(text);
    window.setCentralWidget(central);

    window.resize(717, 589);
    window.show();
    return application.exec();
}
