#pragma once
// The frame of the four measurement-file tool dialogs (Average, Merge,
// Export, Delete): the dark dialog with its lozenge, the title from the
// Tools menu item's text, Cancel and the cancelled flag, the output name
// proposed from the chosen file, the OK steps around each tool's operation,
// and the hand-over of a newly chosen file to the wizard's page 6.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DataFileHost.h"
#include "DialogFrame.h"
#include "Framework.h"
#include "ToolsWizard.h"
#include "XMLInfo.h"

namespace cvx::tools {

// The window design shared by the tool dialogs.
cvx::fw::WindowDesign ToolDialogDesign(int width, int height);

// The proposal for an output file: the file's name less a three-letter
// extension, at most 24 characters of it, "_" and the first two characters
// of the title in lower case.
std::string ProposeOutputName(const std::string& fileName, const std::string& title);

// A name that ends in `extension` (letter case ignored) as it is, else with
// it appended.
std::string WithExtension(const std::string& name, const std::string& extension);

// The file of entry `index`; empty when there is no such entry.
std::filesystem::path EntryFile(const std::vector<cvx::datafiles::XMLPopupItem>& list, std::int64_t index);

// A file name that stays one entry of its folder: not empty, no "/" or NUL,
// not "." or "..".
bool IsPlainFileName(const std::string& name);

class ToolDialog : public cvx::dialogs::DialogFrame {
public:
    CVX_CONTROL(PushButton, CancelButton)

    bool DidCancel() const { return fCancelled; }
    void CancelButton_Action();

    bool fCancelled = false;

protected:
    // The frame's opening: background, title (the text less its "..."),
    // fCancelled cleared.
    void OpenFrame(const std::string& titleText);
    // The wizard; an error while there is none.
    static ToolsWizard& Wizard();
    static cvx::datafiles::DataFileApplication& DataFiles();
    // The wizard's page-6 row when the wizard shows page 6 and the row is
    // one of `count` rows, else `fallback`.
    static std::int64_t PageSixRow(std::int64_t count, std::int64_t fallback);
    // Sets fRealPopupProfileName to the row's text and re-enters page 6,
    // when the wizard shows it.
    static void HandToPageSix(const std::string& rowText);

    struct OKSteps {
        std::string proposal;
        cvx::datafiles::SaveNamePrompt prompt;
        std::string extension;
        // Where the operation writes.
        std::filesystem::path folder;
        std::function<std::int64_t(const std::string&)> operation;
        // The alert for a failure code and the prompted name.
        std::function<std::string(std::int64_t, const std::string&)> failureText;
        // Stores the settings of a success with the prompted name.
        std::function<void(const std::string&)> onSuccess;
    };
    // Asks for the name (an empty answer leaves the dialog as it is), runs
    // the operation, alerts a failure or stores the success, then hides. A
    // name the operation completes with the extension is asked about as
    // well before it replaces a file.
    void RunOK(const OKSteps& steps);
};

}  // namespace cvx::tools
