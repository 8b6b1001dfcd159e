#pragma once
// The wizard window's own data: the fields that the page machine, the pages,
// the target window, the profiling job and the tool dialogs read and write.
// Start values are those of a window before its construction; the
// construction and the opening set the rest.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CalAnimationTimer.h"
#include "GenFunctionDelayTimer.h"
#include "LabColor.h"
#include "Profiler.h"
#include "RGBColor.h"

namespace cvx::wizard {

// The thirteen pages, 0 to 12.
inline constexpr int kWizardPageCount = 13;

struct WizardRecord {
    // Page state and navigation.
    std::int64_t fPage = 0;
    std::vector<std::string> fPageTitles = std::vector<std::string>(1);
    std::vector<std::string> fPageHelpFileNames = std::vector<std::string>(1);
    // A page's help file; empty when its name was refused.
    std::vector<std::filesystem::path> fPageHelpFolderItems = std::vector<std::filesystem::path>(1);
    bool fNextEnabled = false;
    bool fBackEnabled = false;
    std::int64_t fLastIncrement = 0;
    std::int64_t fPageCreateMeasurementIndex = 0;
    bool fSpecialDeadEndPage = false;
    bool fSpecialQuitPage = false;
    bool fMouseInTab = false;
    std::int64_t fSlidersButton = 0;
    std::int64_t fLastSlidersButton = -1;
    std::int64_t fLastTargetsButton = -1;
    std::int64_t fTargetsButton = 0;

    // Window identity and state.
    bool fUserCancel = false;
    bool fOpening = false;
    bool fCalShowProgressWheel = true;
    std::int64_t fMyModuleNumber = 2;

    // Owned objects and timers.
    std::unique_ptr<cvx::profiling::Profiler> fRBProfiler;
    std::unique_ptr<cvx::core::GenFunctionDelayTimer> fGenFunctionDelayTimer;
    std::unique_ptr<cvx::core::CalAnimationTimer> fCalAnimationTimer;
    std::int64_t fEmbeddedCanvasOriginalHeight = 0;
    std::int64_t fEmbeddedDisplayMode = 0;

    // Measurement data and source file.
    bool fGotSourceFile = false;
    std::int64_t fProfilingMethod = 1;
    std::filesystem::path fSourceFile;
    std::string fSourceFileName;
    std::vector<cvx::profiling::LabColor> fLabArray = std::vector<cvx::profiling::LabColor>(1);
    std::int64_t fNumVals = 0;
    std::vector<std::uint32_t> fRGBArray = std::vector<std::uint32_t>(1);
    bool fIsMeasuring = false;
    std::filesystem::path fMeasFile;
    bool fOverwriteXMLHasBeenWarned = false;
    bool fDoingTutorial = false;
    bool fShowTorvanePicture = false;
    std::int64_t fSaveTargetWindowMode = 0;

    // Chart layout and printing.
    double fTargetWidth = 0.0;
    double fTargetHeight = 0.0;
    std::int64_t fTargetPage = 1;
    bool fBlankPrinterInfo = false;
    bool fPrintAllPages = false;
    std::int64_t fSavedPageNumber = 0;
    std::int64_t fLastPageNumber = 0;

    // The profile's reference white and black and their display colours.
    cvx::profiling::LabColor fRefWhiteLab{100.0f, 0.0f, 0.0f};
    cvx::profiling::LabColor fRefBlackLab{0.0f, 0.0f, 0.0f};
    cvx::profiling::RGBColor fRefBlackRGB{0, 0, 0};
    cvx::profiling::RGBColor fRefWhiteRGB{255, 255, 255};

    // Profile name, build and save.
    std::string fDestProfileNativePath;
    bool fGotProfileName = false;
    std::string fProfileName;
    bool fOverwriteHasBeenWarned = false;
    bool fBuildWithProgress = true;
    bool fBuildWIthSliders = false;
    bool fSkipCorvexProof = false;
    bool fEditProfileSaved = false;
    std::filesystem::path fPrinterProfile;
    std::string fTagProfileDataString;
    std::string fDestProfileAbsolutePath;

    // Working spaces: the folder's profiles and the four the build and the
    // previews use.
    std::vector<std::filesystem::path> fWorkingSpaceProfiles = std::vector<std::filesystem::path>(1);
    std::filesystem::path fConversionProfile;
    std::filesystem::path fAdobeRGBProfile;
    std::filesystem::path fVantelProfile;
    std::filesystem::path fRGBICCProfile;

    // Folders: the data folder and its measurement-file and presets folders.
    std::filesystem::path fXMLMainFolder;
    std::filesystem::path fXMLUserFolder;
    std::filesystem::path fXMLPresetsFolder;
    std::filesystem::path fTargetsFolder;
    std::int64_t fDataFilesIndex = 0;
    std::int64_t fNumDataFiles = 0;

    // Adjustments: check boxes, presets and tone curve.
    bool fShowEditsInPreview = false;
    bool fChangingShowEdits = false;
    std::int64_t fCurvePointsNum = 0;
    bool fChangingAbsoluteGrays = false;
    bool fAbsoluteGrays = true;
    std::vector<std::filesystem::path> fPresetFiles = std::vector<std::filesystem::path>(1);
    std::int64_t fPresetFilesIndex = 0;
    std::int64_t fPresetNumFiles = 0;
    std::int64_t fPresetLastListIndex = 0;
    std::int64_t fPresetListIndex = 0;
    std::string fPresetName;
    bool fPresetUpdating = false;
    std::string fPresetPromptName;

    // Preview and check pictures.
    bool fStickyUpdating = false;
    std::int64_t fImageGrid = 0;
    std::filesystem::path fMediaSettingCheckPictureFolderItem;
    std::int64_t fImageIndex = 0;
    std::vector<std::filesystem::path> fMatrixFiles = std::vector<std::filesystem::path>(1);
    std::string fSoftProofPromptText;
    bool fUseSoftProofCache = false;

    // The screen that shows the wizard and its display profile's file.
    std::int64_t fMyScreen = 0;
    std::filesystem::path fDisplayProfileFolderItem;
    std::filesystem::path fLastDisplayProfileFolderItem;
    std::int64_t fLastScreenLeft = 0;
    std::int64_t fLastScreenWidth = 0;
};

}  // namespace cvx::wizard
