#pragma once
// The staged tree with the driver built over the simulated instrument in
// place of the real one: resources linked, bin and Frameworks real folders
// (the program finds the driver as bin/../Frameworks). Tests that use it
// define CVX_STAGE_DIR and CVX_SIM_DRIVER. Sounds and notes stay silent.
// SimAppTest starts the program's parts on that tree as a returning user.

#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "ApplicationParts.h"
#include "SimInstrument.h"
#include "SoundPlayer.h"
#include "Sounds.h"
#include "StartUpTestSupport.h"

struct SilentNotes : cvx::core::NotePlayer {
    void SetInstrument(int) override {}
    void PlayNote(int, int) override {}
};
struct NoSounds : cvx::core::SoundLoader {
    std::unique_ptr<cvx::core::Sound> Open(const QString&) override { return nullptr; }
};

class SimTree {
public:
    SimTree() {
        namespace fs = std::filesystem;
        root = fs::path(dir.path().toStdString());
        const fs::path stage(CVX_STAGE_DIR);
        for (const auto& entry : fs::directory_iterator(stage)) {
            const std::string name = entry.path().filename().string();
            if (name == "bin" || name == "Frameworks") continue;
            fs::create_directory_symlink(entry.path(), root / name);
        }
        fs::create_directories(root / "bin");
        fs::create_directories(root / "Frameworks");
        fs::create_symlink(stage / "Frameworks" / "libCorvexPRINT.so", root / "Frameworks" / "libCorvexPRINT.so");
        fs::copy_file(CVX_SIM_DRIVER, root / "Frameworks" / "qvscdrv.so");
    }
    QTemporaryDir dir;
    std::filesystem::path root;
};

class SimAppTest : public SimTree, public StartUpTest {
protected:
    SimAppTest() : StartUpTest(nullptr) {
        sim::Reset();
        cvx::app::InstallApplicationParts(app);
        app.fEnvironment.appFolder = QString::fromStdString(root.string());
        app.fEnvironment.libraryFolder = QString::fromStdString((root / "Frameworks").string());
        app.fEnvironment.makeNotePlayer = [] { return std::make_unique<SilentNotes>(); };
        app.fEnvironment.makeSoundLoader = [] { return std::make_unique<NoSounds>(); };
        // A returning user: no splash, welcome, update check or page setup.
        SeedReturningUserPrefs();
        keys->command = true;
    }
};
