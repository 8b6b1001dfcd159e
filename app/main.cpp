// CorvexPRINT: builds ICC printer profiles from measured colour charts.
#include <QApplication>
#include <filesystem>

#include "ApplicationParts.h"
#include "Corvex3PrintApp.h"
#include "FileTypes.h"
#include "QuitOnSignal.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    cvx::core::QuitOnTerminationSignals();
    FileTypes::_Initialize();
    Corvex3PrintApp app;
    ApplyBuildVersion(app);
    cvx::app::InstallApplicationParts(app);
    // Files named at launch are handed over like documents the desktop opens.
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::absolute(argv[i], ec);
        if (!ec) app.fLaunchDocuments.push_back(p);
    }
    return app.Run();
}
