#pragma once
// Tools > Export: one measurement file, Lab or Density values, with or
// without line numbers; OK asks for a name and writes the text export into
// the export folder.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ToolDialog.h"
#include "XMLInfo.h"

class ExportDialog : public cvx::tools::ToolDialog {
public:
    ExportDialog();

    CVX_CONTROL(GroupBox, GroupBox1)
    CVX_CONTROL(RadioButton, LabRadio)
    CVX_CONTROL(Label, StaticText1)
    CVX_CONTROL(RadioButton, DensityRadio)
    CVX_CONTROL(Label, LabText)
    CVX_CONTROL(Label, DensityText)
    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(Label, AlertText)
    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(PopupMenu, ExportPopup)
    CVX_CONTROL(CheckBox, LineNumbersBox)
    CVX_CONTROL(Label, LineNumbersText)

    void OKButton_Action();
    void ExportPopup_Change();
    bool LabText_MouseDown(int x, int y);
    bool DensityText_MouseDown(int x, int y);
    bool LineNumbersText_MouseDown(int x, int y);
    void Event_Open() override;

    // Writes the chosen file's values as text; 0 or a negative failure code.
    std::int64_t DoExport(const std::string& name);

    std::vector<cvx::datafiles::XMLPopupItem> fMyDataFiles;
    std::int64_t fDataFileIndex = 0;
    std::int64_t fMyNumDataFiles = 0;
    std::int64_t fMyDataFilesIndex = 0;

    static std::span<const cvx::fw::ControlDesign> ControlDesigns();
};
