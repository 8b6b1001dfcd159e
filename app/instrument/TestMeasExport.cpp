/*
 * Writes test readings to a text file, one reading per WriteReading call between Start and Finish.
 * Plain exports write one line per reading, either Lab or density, optionally numbered. Special
 * exports either collect densities into one LINEARIZE line written at Finish, or write a gray-ramp
 * data block of Lab values whose gray level rises by 5 per reading. Start resets the counters and
 * sizes the lists to kMaxReadings; Finish closes the file, empties the lists and returns how many
 * readings did not fit.
 */
#include "TestMeasExport.h"

#include <cctype>

#include "NumberText.h"
#include "TextCatalogue.h"

namespace cvx::instrument {

namespace {
constexpr char kTab = '\t';
constexpr char kQuote = '"';
constexpr int kGrayStep = 5;
}  // namespace

// A missing value is written as the catalogue's kHuh text instead of a number.
std::string LightnessText(const std::optional<double>& value) {
    return value ? cvx::datafiles::FormatWithPattern(*value, "###.00") : NVK_21_Strings::kHuh();
}

std::string SignedText(const std::optional<double>& value) {
    return value ? cvx::datafiles::FormatWithPattern(*value, "-###.00") : NVK_21_Strings::kHuh();
}

bool TestMeasExport::Start(const std::filesystem::path& file) {
    Close();
    std::error_code ec;
    // Any old file is removed first, and a failed removal is ignored because the truncating open
    // follows.
    std::filesystem::remove(file, ec);
    fOutStream.open(file, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!fOutStream.is_open()) return false;
    // Numbering starts at 1, and WriteReading uses fMeasNumber minus 1 as the list index.
    fMeasNumber = 1;
    fSingleLineS.clear();
    fQTRDensStep = 0;
    fSkippedReadings = 0;
    InitMeasArrays(kMaxReadings);
    return true;
}

void TestMeasExport::WriteLine(const std::string& line, bool lineEnd) {
    fOutStream << line;
    if (lineEnd) fOutStream << '\n';
    // Each reading reaches the disk at once: a run that ends early keeps it.
    fOutStream.flush();
}

void TestMeasExport::WriteReading(const ExportOptions& options, const ExportReading& r) {
    if (!IsOpen()) return;
    if (options.special) {
        // Only the first reading writes headers, so an export with no readings has none.
        if (fMeasNumber == 1) {
            if (options.linearisation) {
                fSingleLineS = std::string("LINEARIZE=") + kQuote;
            } else if (options.grayRamp) {
                WriteLine("BEGIN_DATA_FORMAT");
                WriteLine(std::string("SampleID") + kTab + "GRAY" + kTab + "LAB_L" + kTab + "LAB_A" + kTab + "LAB_B");
                WriteLine("END_DATA_FORMAT");
                // The header always announces 21 sets, which is gray 0 to 100 in steps of
                // kGrayStep, whatever number of readings follows.
                WriteLine(std::string("NUMBER_OF_SETS") + kTab + "21");
                WriteLine("BEGIN_DATA");
                fQTRDensStep = 0;
            }
        }
        const bool listed = options.linearisation || options.grayRamp;
        const auto index = static_cast<std::size_t>(fMeasNumber - 1);
        // Once the index reaches the list size set by Start, a listed reading is only counted, and
        // fMeasNumber still advances.
        if (listed && index >= fMyDensityArray.size()) {
            // The lists hold kMaxReadings entries: later readings are counted,
            // not written, and the user is told when the export ends.
            ++fSkippedReadings;
        } else if (options.linearisation) {
            fSingleLineS += SignedText(r.density) + " ";
            fMyDensityArray[index] = static_cast<float>(r.density.value_or(0.0));
        } else if (options.grayRamp) {
            WriteLine(cvx::datafiles::FormatWholeNumber(fMeasNumber) + kTab +
                      cvx::datafiles::FormatWholeNumber(fQTRDensStep) + kTab + LightnessText(r.L) + kTab +
                      SignedText(r.a) + kTab + SignedText(r.b));
            // The Lab list is filled only when L is present; a reading without it keeps the
            // default 100, 0, 0.
            if (r.L) fMyLabArray[index] = cvx::datafiles::LabColor(float(*r.L), float(*r.a), float(*r.b));
            // So the third gray-ramp reading is written with gray 10.
            fQTRDensStep += kGrayStep;
        }
    } else {
        // Writes density alone, or L, a and b separated by tabs.
        std::string line = options.density ? SignedText(r.density)
                                           : LightnessText(r.L) + kTab + SignedText(r.a) + kTab + SignedText(r.b);
        if (options.lineNumbers) line = cvx::datafiles::FormatWholeNumber(fMeasNumber) + kTab + line;
        WriteLine(line);
    }
    ++fMeasNumber;
}

int TestMeasExport::Finish(const ExportOptions& options) {
    // The skip count is taken before the reset so the caller can still report it.
    const int skipped = fSkippedReadings;
    if (IsOpen()) {
        if (options.special && options.linearisation) {
            std::string line = fSingleLineS;
            while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
            WriteLine(line + kQuote, false);
        } else if (options.special && options.grayRamp) {
            WriteLine("END_DATA", false);
        }
        Close();
    }
    // Runs even when no file was open, so a Finish after a failed Start still clears the lists and
    // the count.
    InitMeasArrays(0);
    fSkippedReadings = 0;
    return skipped;
}

void TestMeasExport::Close() {
    if (fOutStream.is_open()) fOutStream.close();
}

void TestMeasExport::InitMeasArrays(int count) {
    fMyLabArray.clear();
    fMyDensityArray.clear();
    if (count <= 0) return;
    // Lab entries start as 100, 0, 0 and densities as 0, so slots never written hold those values.
    fMyLabArray.assign(static_cast<std::size_t>(count), cvx::datafiles::LabColor(100, 0, 0));
    fMyDensityArray.assign(static_cast<std::size_t>(count), 0.0f);
}

}  // namespace cvx::instrument
