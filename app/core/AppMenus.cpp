// The application object's menus: start-up trimming, the enabling pass and
// the handlers of the menu commands.
#include <QDesktopServices>
#include <QMenuBar>
#include <QUrl>

#include "Corvex3PrintApp.h"
#include "FileTypes.h"
#include "TextCatalogue.h"
#include "WindowRoles.h"

namespace {
// Location numbers for Guarded's error reports from these methods.
constexpr int64_t kLocationRemoveMenus = 20;
constexpr int64_t kLocationEnable = 21;

// The wizard's measurement-file folder, or where the wizard makes it.
std::string MeasurementFileFolder(Corvex3PrintApp& app) {
    // The wizard's own measurement folder wins when it has one. Otherwise the path is the data
    // folder plus the XML user folder name. With no folder tree the result is empty.
    if (app.fXMLInfo) {
        if (auto* wizard = app.fXMLInfo->Wizard(); wizard != nullptr && !wizard->XMLUserFolder().empty()) {
            return wizard->XMLUserFolder().string();
        }
    }
    if (!app.fFolders) return {};
    const QString name = QString::fromStdString(NVK_21_Strings::kXMLUserFolderName());
    return (app.fFolders->fDataFolder + QLatin1Char('/') + name).toStdString();
}

// The menu item's caption without its ellipsis.
std::string DialogTitle(std::string caption) {
    const std::string ellipsis = NVK_21_Strings::kEllipsis();
    const size_t size = caption.size();
    // The ellipsis is cut only when the caption ends with it; a caption shorter than the ellipsis
    // is returned whole.
    if (size >= ellipsis.size() && caption.compare(size - ellipsis.size(), ellipsis.size(), ellipsis) == 0) {
        caption.resize(size - ellipsis.size());
    }
    return caption;
}
}  // namespace

void Corvex3PrintApp::AttachMenuBar(cvx::fw::Window& window) {
    // Menu choices and the menu-update pass are routed to the application object.
    MenuBar().onCommand = [this](const std::string& name) { MenuCommand(name); };
    MenuBar().onUpdate = [this] { Event_EnableMenuItems(); };
    QMenuBar* bar = MenuBar().CreateMenuBar(&window);
    bar->setObjectName(QStringLiteral("MenuBar"));
    // The bar spans the window's full width at the top, at its preferred height.
    bar->setGeometry(0, 0, window.width(), bar->sizeHint().height());
    bar->show();
}

void Corvex3PrintApp::DoRemoveUnusedMenus1() {
    Guarded(fMyModuleNumber, kLocationRemoveMenus, [&] {
        const std::pair<const char*, const char*> removals[] = {{"FileMenu", "FileSaveAs"},
                                                                {"ToolsMenu", "ToolsSpecialDivider"},
                                                                {"ToolsMenu", "ToolsGrayCurves"},
                                                                {"ToolsMenu", "ToolsConfigureWJ"}};
        for (const auto& [parent, name] : removals) {
            // A missing item throws inside Guarded, so the remaining removals are skipped.
            if (!MenuBar().Remove(parent, name)) throw cvx::fw::NilObjectException(std::string("no menu item ") + name);
        }
        if (auto* info = MenuBar().Find("ToolsInfo")) {
            // Info gets an ellipsis because it now opens a window.
            MenuBar().SetCaption("ToolsInfo", info->caption + NVK_21_Strings::kEllipsis());
        }
    });
}

void Corvex3PrintApp::DoRemoveTorvaneIfPresent() {
    // Hidden rather than removed, so the items stay in the menu bar.
    MenuBar().SetVisible("ToolsSpecialDivider", false);
    MenuBar().SetVisible("ToolsConfigureWJ", false);
}

void Corvex3PrintApp::DoEnableMenuItems() {
    Guarded(fMyModuleNumber, kLocationEnable, [&] {
        // Without a menu there is nothing to enable.
        if (!fMenu) return;
        cvx::core::EnablingInputs in;
        auto* wizard = Wizard();
        cvx::fw::Window* wizardTarget = wizard != nullptr ? wizard->OurTargetWindow() : nullptr;
        auto* current = dynamic_cast<cvx::core::TargetWindowRole*>(fTargetWindow);
        auto* ours = dynamic_cast<cvx::core::TargetWindowRole*>(wizardTarget);
        // A target is active when the current target window is measuring, or when the wizard's own
        // target window is on screen.
        in.targetActive = (current != nullptr && current->IsMeasuring()) || (ours != nullptr && ours->IsOnScreen());
        in.wizardTarget = wizardTarget != nullptr;
        in.wizardExists = wizard != nullptr;
        in.picking = fPicking;
        in.numInfoWindows = fNumInfoWindows;
        in.maxInfoWindows = fMaxInfoWindows;
        in.takeSpectroPulse = fSettings.fTakeSpectroPulse;

        // Enabling starts from a reset state before the rules are applied.
        MenuBar().ResetEnabling();
        cvx::core::InstrumentTerms instrument;
        cvx::core::InstrumentPresence* presence = wizard != nullptr ? wizard->Instrument() : nullptr;
        // The instrument is checked only when no target is active and the wizard has an
        // instrument. Otherwise the default InstrumentTerms go to the rules.
        if (!in.targetActive && presence != nullptr) {
            instrument = fInstrumentCheck.Run(
                *presence, in.takeSpectroPulse,
                [this] {
                    // The communications error text has its app-name placeholder replaced with the
                    // application's name.
                    DoAlert(cvx::core::ReplaceAll(NVK_21_Strings::kErrCommunications(),
                                                  NVK_21_Strings::kAppNameSub(), NVK_21_Strings::kAppName()),
                            false, false);
                },
                [this] { DoRemoveTorvaneIfPresent(); });
        }
        cvx::core::ApplyEnablingRules(MenuBar(), in, instrument);
    });
}

bool Corvex3PrintApp::HasMenuHandler(const std::string& itemName) const {
    return fMenuHandlers.find(itemName) != fMenuHandlers.end();
}

bool Corvex3PrintApp::MenuCommand(const std::string& itemName) {
    auto it = fMenuHandlers.find(itemName);
    // False when no handler is registered; otherwise the handler's own result.
    return it != fMenuHandlers.end() && it->second();
}

void Corvex3PrintApp::RegisterMenuHandlers() {
    auto& h = fMenuHandlers;
    // Cleared so a second registration leaves no handler from an earlier set.
    h.clear();
    h["FileOpen"] = [this] {
        cvx::fw::SystemDialogRequest request;
        request.kind = cvx::fw::SystemDialogRequest::Kind::OpenFile;
        // The dialog is titled with the menu caption, minus its ellipsis.
        request.title = DialogTitle(Q7R_VQ_Strings::kVQFileOpenMeasurementFile());
        request.filter = cvx::fw::Deref(FileTypes::TextXML()).Name;
        request.initialFolder = MeasurementFileFolder(*this);
        cvx::fw::SystemDialogResult result = cvx::fw::RunSystemDialog(request);
        // The file is opened only when the dialog was accepted with a path and the header record
        // exists.
        if (result.accepted && !result.path.empty() && fXMLInfo) fXMLInfo->Commands().DoFileOpen(result.path);
        return false;
    };
    h["FileClose"] = [this] {
        cvx::fw::Window* front = FirstVisibleWindow();
        // Only image and target windows are closed; for any other front window the command does
        // nothing.
        if (dynamic_cast<cvx::core::ImageWindowRole*>(front) != nullptr ||
            dynamic_cast<cvx::core::TargetWindowRole*>(front) != nullptr) {
            front->Close();
        }
        return true;
    };
    h["About"] = [this] {
        DoAbout(false, true);
        return true;
    };
    h["FilePageSetup"] = [this] {
        auto* wizard = Wizard();
        // On a wizard page-setup page the wizard runs its own page setup; otherwise the
        // application's does.
        if (wizard != nullptr && wizard->IsaPageSetupPage()) {
            wizard->DoOurPageSetup();
        } else {
            DoPageSetup();
        }
        return true;
    };
    h["FilePrint"] = [this] {
        DoPrint();
        return true;
    };
    h["HelpIndex"] = [this] {
        if (auto* wizard = Wizard()) wizard->DoHelp(true, -1);
        return true;
    };
    h["FileQuit"] = [this]() -> bool { DoQuit(); };
    for (const char* tool : {"EditPreferences", "ToolsDelete", "ToolsExport", "ToolsAverage", "ToolsCalibrate",
                             "ToolsMeasure", "ToolsInfo", "ToolsMerge", "ToolsConfigureWJ"}) {
        // The name is copied into the capture because the loop variable points at a literal only
        // for this iteration.
        h[tool] = [this, name = std::string(tool)] {
            Parts().RunTool(name);
            return true;
        };
    }
    h["FileOpenData"] = [this] {
        // Opens the same folder the File Open dialog starts in.
        if (fFolders) fFolders->DoOpenDataFolder(QString::fromStdString(MeasurementFileFolder(*this)));
        return true;
    };
    h["FileOpenExport"] = [this] {
        if (fFolders) fFolders->DoOpenExportFolder();
        return true;
    };
    h["FileOpenProfiles"] = [this] {
        // The all-users setting chooses which profiles folder opens.
        if (fFolders) fFolders->DoOpenProfilesFolder(fSettings.fOSXAllUsers);
        return true;
    };
    h["FileOpenTargets"] = [this] {
        // The targets live in the Targets folder inside the application folder.
        if (fFolders) fFolders->DoOpenTargetsFolder(fFolders->fAppFolder + QStringLiteral("/Targets"));
        return true;
    };
    h["SoftwareUpdate"] = [this] {
        Parts().RunUpdateCheck(false);
        return true;
    };
    h["VideoTutorials"] = [this] {
        // The tutorials page is built from fTutorialsHost over https.
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + QString::fromStdString(fTutorialsHost) +
                                       QStringLiteral("/learn_videos.php")));
        return true;
    };
}
