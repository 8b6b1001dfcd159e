#pragma once
// Tools > Merge: a colours file and an Extended Grays file, each from its
// own screened list; OK asks for a name and writes one file holding the
// colour patches followed by the 238 grays.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ToolDialog.h"
#include "XMLInfo.h"

class MergeDialog : public cvx::tools::ToolDialog {
public:
    MergeDialog();

    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(Label, File1Text)
    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(PopupMenu, File1Popup)
    CVX_CONTROL(Label, File2Text)
    CVX_CONTROL(PopupMenu, File2Popup)
    CVX_CONTROL(Label, StaticText1)

    void OKButton_Action();
    void File1Popup_Change();
    void File2Popup_Change();
    void Event_Open() override;

    // Checks that both chosen files still exist and merges them; 0 or a
    // negative failure code (-1 to -9).
    std::int64_t DoMerge(const std::string& name);

    std::int64_t fFile1Index = 0;
    std::int64_t fFile2Index = 0;
    std::vector<cvx::datafiles::XMLPopupItem> fFile1List;
    std::vector<cvx::datafiles::XMLPopupItem> fFile2List;
    std::int64_t fNumFile1DataFiles = 0;
    std::int64_t fNumFile2DataFiles = 0;

    static std::span<const cvx::fw::ControlDesign> ControlDesigns();
};
