/*
 * Moves the adjustment presets between the wizard, the header record and presets files. Saving
 * copies the wizard's sliders and switches into the application's record, builds the whole file in
 * memory and writes it atomically. Loading reads a file into that record and pushes the values
 * back into the wizard, clamped to each slider's range. Listing reads into a throwaway record.
 */
#include "PresetsFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "AtomicFile.h"
#include "TextCatalogue.h"
#include "TextLineReader.h"
#include "TextMatching.h"

namespace cvx::datafiles {
namespace {

void SetClamped(DataFileWizard& wizard, AdjustmentSlider slider, std::int64_t value) {
    const auto [low, high] = wizard.SliderRange(slider);
    // std::max keeps clamp's bounds ordered, so an inverted range sets the slider to low.
    wizard.SetSliderValue(slider, std::clamp(value, low, std::max(low, high)));
}

// False also when the file does not open.
bool ReadPresets(XMLInfo& record, const std::filesystem::path& file, bool alertOnFailure) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    TextLineReader reader(in);
    return record.ReadPresetsFromFile(reader, alertOnFailure);
}

}  // namespace

void CopyPresetsFromWizard(XMLInfo& record, const DataFileWizard& wizard) {
    for (const AdjustmentSlider slider : kAdjustmentSliders) record.SliderField(slider) = wizard.SliderValue(slider);
    record.fCurveFileName = wizard.CurveFileName();
    for (const AdjustmentSlider slider : kTintAndDetailSliders)
        record.SliderField(slider) = wizard.SliderValue(slider);
    record.fShowEditsInPreview = wizard.ShowEditsInPreview();
    record.fAbsoluteGrays = wizard.AbsoluteGrays();
}

void ApplyPresetsToWizard(const XMLInfo& record, DataFileApplication& app) {
    DataFileWizard* wizard = app.Wizard();
    if (wizard == nullptr) return;
    // The updating flag brackets every change to the wizard, including the beep path.
    wizard->SetPresetUpdating(true);
    // The adjustment sliders are applied only from a preset of version 101 that is not in the
    // older form; otherwise the user hears a beep. The tint and detail sliders and the switches
    // are applied in every case.
    if (record.fXMLPresetVersionI != record.fVersion101 || record.fPresetOlderForm) {
        app.Beep();
    } else {
        for (const AdjustmentSlider slider : kAdjustmentSliders) SetClamped(*wizard, slider, record.SliderField(slider));
    }
    for (const AdjustmentSlider slider : kTintAndDetailSliders) SetClamped(*wizard, slider, record.SliderField(slider));
    wizard->SetShowEditsInPreview(record.fShowEditsInPreview);
    wizard->ApplyShowEditsToBox();
    wizard->SetAbsoluteGrays(record.fAbsoluteGrays);
    wizard->SetPresetUpdating(false);
}

std::error_code SavePresetsFile(DataFileApplication& app, const std::filesystem::path& file) {
    XMLInfo& record = app.HeaderRecord();
    // Without a wizard the record keeps the values it already holds.
    if (DataFileWizard* wizard = app.Wizard()) CopyPresetsFromWizard(record, *wizard);
    // The file is made whole first; the writer reports a missing wizard.
    std::ostringstream out;
    // A writer that refuses gives invalid_argument, and the file on disk is left untouched.
    const std::error_code error = record.WritePresetsToFile(out)
                                      ? WriteFileAtomically(file, out.str())
                                      : std::make_error_code(std::errc::invalid_argument);
    if (error) {
        std::string message = text::ReplaceAll(NVK_21_Strings::kErrCouldnWriteMeasFile(), "{appname}", app.AppName());
        // The alert carries the number of the error.
        app.Alert(text::ReplaceAll(std::move(message), "#1", std::to_string(error.value())));
    }
    return error;
}

bool LoadPresetsFile(DataFileApplication& app, const std::filesystem::path& file) {
    XMLInfo& record = app.HeaderRecord();
    if (!ReadPresets(record, file, true)) return false;
    ApplyPresetsToWizard(record, app);
    return true;
}

bool IsListablePresetsFile(DataFileApplication& app, const std::filesystem::path& file) {
    // A private record keeps the application's header untouched, and alerts are off, so checking
    // many files for the list changes and shows nothing.
    XMLInfo record(app);
    return ReadPresets(record, file, false);
}

}  // namespace cvx::datafiles
