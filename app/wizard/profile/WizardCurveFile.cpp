// The edit page's tone curve: importing a curves file, which then goes into
// every profile build, and clearing it.
#include "Corvex3PrintApp.h"
#include "ModalSeam.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"
#include "ToneCurveImport.h"

namespace cvx::wizard {

void ProfilingMainDialog::DoCurveAdd() {
    cvx::fw::SystemDialogRequest request;
    request.kind = cvx::fw::SystemDialogRequest::Kind::OpenFile;
    request.title = NVK_21_Strings::k20SelectPhotoshopCurves();
    request.filter = "data/acv";
    request.initialFolder = fXMLPresetsFolder.string();
    const cvx::fw::SystemDialogResult chosen = cvx::fw::RunSystemDialog(request);
    if (!chosen.accepted || chosen.path.empty()) return;
    const std::filesystem::path file = chosen.path;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;

    ToneCurveReading reading = ReadToneCurveFile(file);
    if (reading.unreadable) {
        App().DoBeep();
        return;
    }
    // A file the build cannot use, or whose counts run past its end, is
    // refused here: the loaded curve, if any, stays as it was.
    if (!reading.curve) {
        App().DoBeep();
        App().DoAlert(ToneCurveRefusalMessage(file.filename().string(), reading.reason), false, false);
        return;
    }
    fCurveData = std::move(reading.curve->block);
    fCurvePointsNum = reading.curve->curvesNum;
    AddCurveName().SetText(file.filename().string());
}

void ProfilingMainDialog::DoCurveClear(bool askFirst) {
    if (AddCurveName().Text().empty()) return;
    if (askFirst && App().DoAlert(Q7R_VQ_Strings::kVQClearCurve(), false, true)) return;
    fCurveData.reset();
    fCurvePointsNum = 0;
    AddCurveName().SetText({});
}

const std::vector<std::uint8_t>* ProfilingMainDialog::CurveData() const {
    return fCurveData ? &*fCurveData : nullptr;
}

std::string ProfilingMainDialog::CurveFileName() const {
    return ControlAs<Label>("AddCurveName").Text();
}

}  // namespace cvx::wizard
