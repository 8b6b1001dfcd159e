// Adjustment presets files, read as the wizard's presets list and its load
// command read them. A file that reads is written again from the values read
// (as the save command writes them) and must read back to the same values.
#include <sstream>

#include "FakeDataFileHost.h"
#include "FuzzSupport.h"
#include "TextLineReader.h"
#include "XMLInfo.h"

namespace {

using cvx::datafiles::AdjustmentSlider;
using cvx::datafiles::XMLInfo;

bool Read(XMLInfo& record, const std::string& bytes, bool alertOnFailure) {
    std::istringstream in(bytes);
    cvx::datafiles::TextLineReader reader(in);
    return record.ReadPresetsFromFile(reader, alertOnFailure);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cvx::datafiles::testing::FakeApplication app;
    XMLInfo record(app);
    const bool alert = size > 0 && (data[size - 1] & 1) != 0;
    if (!Read(record, std::string(cvx::fuzz::AsText(data, size)), alert)) return 0;

    // The save command takes the two switches from the wizard.
    app.wizardWindow.showEditsInPreview = record.fShowEditsInPreview;
    app.wizardWindow.absoluteGrays = record.fAbsoluteGrays;
    std::ostringstream out;
    CVX_FUZZ_CHECK(record.WritePresetsToFile(out));
    XMLInfo again(app);
    CVX_FUZZ_CHECK(Read(again, out.str(), false));
    for (const AdjustmentSlider slider : cvx::datafiles::kAdjustmentSliders)
        CVX_FUZZ_CHECK(again.SliderField(slider) == record.SliderField(slider));
    for (const AdjustmentSlider slider : cvx::datafiles::kTintAndDetailSliders)
        CVX_FUZZ_CHECK(again.SliderField(slider) == record.SliderField(slider));
    CVX_FUZZ_CHECK(again.fCurveFileName == record.fCurveFileName);
    CVX_FUZZ_CHECK(again.fShowEditsInPreview == record.fShowEditsInPreview);
    CVX_FUZZ_CHECK(again.fAbsoluteGrays == record.fAbsoluteGrays);
    return 0;
}
