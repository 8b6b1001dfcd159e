/*
 * Rewrites an older-version data file in place from its own header. FileValues stands in for both
 * the application and the wizard: a private XMLInfo reads the header through it, so the values the
 * header hands out land in FileValues instead of the open application. Alerts are only counted.
 * ConvertOlderDataFile then copies those values into the private record, adds the caller's
 * reference colours, moves the record to the current version and writes the file.
 */
#include "OlderFileConversion.h"

#include <fstream>
#include <map>

#include "MeasurementDataFile.h"
#include "TextLineReader.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

// Takes the values that a header hands to the application and the wizard, so
// that a private record can write them back; everything else goes to the
// real application, and nothing is shown.
class FileValues : public DataFileApplication, public DataFileWizard {
public:
    // The record is given this object as its application, so everything it reads or asks for goes
    // through the overrides below.
    FileValues(DataFileApplication& app, const LabColor& white, const LabColor& black)
        : fApp(app), fRecord(*this), fWhite(white), fBlack(black) {}

    XMLInfo& Record() { return fRecord; }
    // Counts the alerts the header reading raised; ConvertOlderDataFile refuses to write when it
    // is nonzero.
    int fAlerts = 0;

    // DataFileApplication
    std::string GetText(Text which) const override {
        // A text the header never set reads as empty.
        const auto found = fTexts.find(which);
        return found != fTexts.end() ? found->second : std::string();
    }
    void SetText(Text which, const std::string& value) override { fTexts[which] = value; }
    // The chart kind, like the OS name, location, precision and show-edits switch, is answered
    // from the private record, so the rewrite keeps the file's own values.
    std::int64_t Template() const override { return fRecord.fTemplate; }
    void SetTemplate(std::int64_t) override {}
    std::string AppName() const override { return fApp.AppName(); }
    std::string VersionText() const override { return fApp.VersionText(); }
    std::string OSName() const override { return fRecord.fOSName; }
    bool OSXAllUsers() const override { return fRecord.fLocationIndex != 0; }
    bool HighPrecision() const override { return fRecord.fPrecisionIndex != 0; }
    std::int64_t FingerprintFactor() const override { return fApp.FingerprintFactor(); }
    DataFileWizard* Wizard() override { return this; }
    // Nothing is shown to the user; a counted alert still blocks the write.
    void Alert(const std::string&) override { ++fAlerts; }
    bool AlertWithCancel(const std::string&) override {
        ++fAlerts;
        return true;
    }
    // Every prompt reads as cancelled, and no job can be made.
    std::optional<std::string> TextPrompt(const std::string&, const std::string&) override { return std::nullopt; }
    void Beep() override {}
    std::string LastSaveName(SaveNamePrompt) const override { return {}; }
    std::filesystem::path ExportFolder() const override { return {}; }
    XMLInfo& HeaderRecord() override { return fRecord; }
    std::unique_ptr<MeasurementJob> NewDataOnlyJob() override { return nullptr; }
    void SetQuickSwitchXMLFileName(const std::string&) override {}
    void SetBeginProfilingChoice(int) override {}
    void HandleExceptionByCode(const std::exception& e, int module, int location) override {
        fApp.HandleExceptionByCode(e, module, location);
    }

    // DataFileWizard
    std::string ProfileName() const override { return fProfileName; }
    void SetProfileName(const std::string& name) override { fProfileName = name; }
    bool ShowEditsInPreview() const override { return fRecord.fShowEditsInPreview; }
    void SetShowEditsInPreview(bool) override {}
    void ApplyShowEditsToBox() override {}
    bool GoodTemplate(std::int64_t) const override { return true; }
    // The slider setters ignore their input, so a slider reads back whatever value the record
    // holds.
    std::int64_t SliderValue(AdjustmentSlider slider) const override { return fRecord.SliderField(slider); }
    bool GoodSliderValue(AdjustmentSlider, std::int64_t) const override { return true; }
    void SetSliderValue(AdjustmentSlider, std::int64_t) override {}
    std::pair<std::int64_t, std::int64_t> SliderRange(AdjustmentSlider) const override {
        // The widest possible range lets any value read from the header stand unclamped.
        return {INT64_MIN, INT64_MAX};
    }
    std::string ViewingLightCaption(AdjustmentSlider) const override { return {}; }
    LabColor RefWhiteLab() const override { return fWhite; }
    LabColor RefBlackLab() const override { return fBlack; }
    bool AbsoluteGrays() const override { return false; }
    void SetAbsoluteGrays(bool) override {}
    std::string CurveFileName() const override { return {}; }
    void SetPresetUpdating(bool) override {}
    std::filesystem::path XMLUserFolder() const override { return {}; }
    std::filesystem::path XMLPresetsFolder() const override { return {}; }
    void ClearSpecialQuitPage() override {}
    void BumpPage(int, int) override {}

private:
    DataFileApplication& fApp;
    XMLInfo fRecord;
    LabColor fWhite;
    LabColor fBlack;
    std::map<Text, std::string> fTexts;
    std::string fProfileName;
};

}  // namespace

std::error_code ConvertOlderDataFile(const std::filesystem::path& file, DataFileApplication& app,
                                     std::span<const LabColor> labs, const LabColor& refWhite,
                                     const LabColor& refBlack) {
    FileValues values(app, refWhite, refBlack);
    XMLInfo& record = values.Record();
    {
        std::ifstream in(file, std::ios::binary);
        // A file that does not open gives no_such_file_or_directory and nothing is written.
        if (!in) return std::make_error_code(std::errc::no_such_file_or_directory);
        TextLineReader reader(in);
        const std::int64_t count = record.ReadHeaderFromFile(reader, true);
        // Any alert during the second header reading, or a patch count other than that of labs,
        // gives io_error before anything is written.
        if (values.fAlerts != 0 || count != static_cast<std::int64_t>(labs.size()))
            return std::make_error_code(std::errc::io_error);
    }
    using Text = DataFileApplication::Text;
    // The printer description and date were handed to SetText while the header was read; here they
    // go into the record's own fields for writing.
    record.fDeviceName = values.GetText(Text::DeviceName);
    record.fMediaType = values.GetText(Text::MediaType);
    record.fColorant = values.GetText(Text::Colorant);
    record.fMediaSetting = values.GetText(Text::MediaSetting);
    record.fDate = values.GetText(Text::Date);
    // The reference colours come from the caller.
    record.fRefWhiteLab = refWhite;
    record.fRefBlackLab = refBlack;
    // The record is set to the current version before writing, so the file is written in that
    // version.
    record.ResetToCurrentVersion();
    return WriteMeasurementDataFile(file, record, labs, true);
}

}  // namespace cvx::datafiles
