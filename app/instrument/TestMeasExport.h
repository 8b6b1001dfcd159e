#pragma once
// The text export of the test measurement window: while it runs, every
// reading is written to its file as a plain line (Lab or density, with or
// without its number), collected into one linearisation line, or written as
// a numbered gray-ramp table. The form is chosen by the window's options at
// each reading and again when the export is finished.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "LabColor.h"

namespace cvx::instrument {

// The window's export options as read at one moment.
struct ExportOptions {
    bool special = false;        // QTROverrideBox ticked
    bool linearisation = false;  // ... and LinearizationRadio selected
    bool grayRamp = false;       // ... and CreateICCRadio selected
    bool density = false;        // DensityRadio selected (plain lines)
    bool lineNumbers = false;    // LineNumbersBox ticked (plain lines)
};

// One reading; nullopt values stand for a reading the instrument failed.
struct ExportReading {
    std::optional<double> L, a, b, density;
};

class TestMeasExport {
public:
    // The linearisation and gray-ramp forms hold this many readings.
    static constexpr int kMaxReadings = 100;

    ~TestMeasExport() { Close(); }

    // Closes a running export without its finishing text, then creates the
    // file anew (an existing one is replaced). False when it cannot be
    // created: no export runs then.
    bool Start(const std::filesystem::path& file);
    bool IsOpen() const { return fOutStream.is_open(); }
    // Writes one reading in the form the options give.
    void WriteReading(const ExportOptions& options, const ExportReading& reading);
    // Writes the finishing text of the form the options give and closes the
    // file. The result is the number of readings that did not fit into a
    // linearisation or gray-ramp export (0 when all fit).
    int Finish(const ExportOptions& options);
    // Closes the file, writing nothing more.
    void Close();
    // Prepares the two lists: `count` entries of Lab (100, 0, 0) and
    // density 0, or none.
    void InitMeasArrays(int count);

    std::int64_t fMeasNumber = 1;
    std::string fSingleLineS;
    std::int64_t fQTRDensStep = 0;
    std::vector<cvx::datafiles::LabColor> fMyLabArray;
    std::vector<float> fMyDensityArray;
    // Readings of this export that the linearisation or gray-ramp form
    // could not hold.
    int fSkippedReadings = 0;

private:
    void WriteLine(const std::string& line, bool lineEnd = true);

    std::ofstream fOutStream;
};

// A value as the window shows and writes it: "###.00" (L*) or "-###.00"
// (a*, b*, density); "????" for a failed reading's value.
std::string LightnessText(const std::optional<double>& value);
std::string SignedText(const std::optional<double>& value);

}  // namespace cvx::instrument
