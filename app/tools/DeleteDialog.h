#pragma once
// Tools > Delete: removes measurement files of the measurement-file folder
// one at a time, each after a confirmation that can be turned off, until
// Finished.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "ToolDialog.h"
#include "XMLInfo.h"

class DeleteDialog : public cvx::tools::ToolDialog {
public:
    DeleteDialog();

    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(Label, AlertText)
    CVX_CONTROL(PushButton, FinishedButton)
    CVX_CONTROL(PushButton, DeleteButton)
    CVX_CONTROL(PopupMenu, DeleteMeasPopup)

    void FinishedButton_Action();
    void DeleteButton_Action();
    void DeleteMeasPopup_Change();
    void Event_Open() override;

    std::vector<cvx::datafiles::XMLPopupItem> fMyDataFiles;
    std::int64_t fMyNumDataFiles = 0;
    std::int64_t fMyDataFilesIndex = 0;

    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

private:
    std::int64_t FillList();
    void HandChoiceToPageSix();
};

namespace cvx::tools {

// Removes `file` when it is a file directly inside `folder` under a plain
// name; false when it is refused or cannot be removed.
bool DeleteMeasurementFile(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace cvx::tools
