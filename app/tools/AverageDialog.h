#pragma once
// Tools > Average: two lists of the screened measurement files, the second
// holding the files of the first file's patch count; OK asks for a name and
// writes the averaged file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ToolDialog.h"
#include "XMLInfo.h"

class AverageDialog : public cvx::tools::ToolDialog {
public:
    AverageDialog();

    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(Label, File1Text)
    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(PopupMenu, File1Popup)
    CVX_CONTROL(Label, File2Text)
    CVX_CONTROL(PopupMenu, File2Popup)

    void OKButton_Action();
    void File1Popup_Change();
    void File2Popup_Change();
    void Event_Open() override;

    // Rebuilds the second list for the chosen first file.
    void Build2ndPopup();
    // Writes the averaged file; 0 or a negative failure code.
    std::int64_t DoAverage(const std::string& name);

    std::int64_t fFile1Index = 0;
    std::int64_t fFile2Index = 0;
    std::vector<cvx::datafiles::XMLPopupItem> fFile1List;
    std::vector<cvx::datafiles::XMLPopupItem> fFile2List;
    std::int64_t fFileList1SelNumColors = -1;
    std::int64_t fNumFile1DataFiles = 0;
    std::int64_t fNumFile2DataFiles = 0;

    static std::span<const cvx::fw::ControlDesign> ControlDesigns();
};
