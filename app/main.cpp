// CorvexPRINT: builds ICC printer profiles from measured colour charts.
#include <QApplication>
#include <QMainWindow>

#include "TextCatalogue.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromStdString(NVK_21_Strings::kAppName()));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
