// CorvexPRINT: builds ICC printer profiles from measured colour charts.
#include <QApplication>
#include <filesystem>

#include "ApplicationParts.h"
#include "Corvex3PrintApp.h"
#include "FileTypes.h"
#include "Localisation.h"
#include "QuitOnSignal.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    cvx::core::QuitOnTerminationSignals();
    // The user's language, where the program carries a localisation for it;
    // English otherwise. Set before any text is read.
    const std::filesystem::path localisations =
        std::filesystem::path(Corvex3PrintApp::Environment::FromExecutable().appFolder.toStdString()) /
        "Resources" / "Localisations";
    const std::filesystem::path localisation =
        cvx::text::Localisation::FileForLocale(localisations, cvx::text::Localisation::MessagesLocaleName());
    if (!localisation.empty()) cvx::text::SetActiveLocalisation(cvx::text::Localisation::FromFile(localisation));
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
