/*
 * Maps a Tools menu item name to its dialog type and runs that dialog through one template. The
 * dialog is created, shown modally and closed. Any exception thrown while it runs is passed to the
 * application's handler with module 1 and the command's location code. Unknown item names return
 * false so the caller can handle them.
 */
#include "ToolCommands.h"

#include <memory>

#include "AverageDialog.h"
#include "Corvex3PrintApp.h"
#include "DeleteDialog.h"
#include "ExportDialog.h"
#include "MergeDialog.h"

namespace cvx::tools {

namespace {

// Locations of the commands' error reports (module 1).
constexpr int64_t kLocationAverage = 50;
constexpr int64_t kLocationMerge = 51;
constexpr int64_t kLocationExport = 52;
constexpr int64_t kLocationDelete = 51;

template <class Dialog>
void RunToolDialog(int64_t location) {
    try {
        // The dialog is owned by a unique_ptr, so it is freed both after Close and when an
        // exception unwinds out of the try block.
        auto dialog = std::make_unique<Dialog>();
        dialog->ShowModal();
        dialog->Close();
    } catch (...) {
        // Every exception is caught here and reported with the command's location code, so none
        // leaves the menu command.
        App().HandleExceptionByCode(std::current_exception(), 1, location, true);
    }
}

}  // namespace

bool RunToolsCommand(const std::string& itemName) {
    if (itemName == "ToolsAverage") {
        RunToolDialog<AverageDialog>(kLocationAverage);
    } else if (itemName == "ToolsMerge") {
        RunToolDialog<MergeDialog>(kLocationMerge);
    } else if (itemName == "ToolsExport") {
        RunToolDialog<ExportDialog>(kLocationExport);
    } else if (itemName == "ToolsDelete") {
        RunToolDialog<DeleteDialog>(kLocationDelete);
    } else {
        return false;
    }
    // True means the item belonged to Tools and was run, whatever the dialog's outcome.
    return true;
}

}  // namespace cvx::tools
