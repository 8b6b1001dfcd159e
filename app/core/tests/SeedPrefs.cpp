// Writes a preferences file into the folder given, as an earlier run that
// confirmed a page setup would leave it: start-up then needs no dialog.
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "AppSettings.h"
#include "PrefsFile.h"
#include "PrinterSetup.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <preferences folder>\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    cvx::core::AppSettings settings;
    settings.SetDefaults();
    settings.fPrintSetupString = cvx::core::PrinterSetup().SetupString();
    settings.fDSAWelcome = true;
    settings.fCheckForUpdates = false;
    cvx::core::PrefsFile file(settings, "CorvexPRINT", {});
    file.SetFolder(QString::fromLocal8Bit(argv[1]));
    return file.PrefsWrite() ? 0 : 1;
}
