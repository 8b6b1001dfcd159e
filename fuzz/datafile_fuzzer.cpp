// Measurement data files from outside, as the application takes them: the
// input is opened as a handed-over file, loaded into a data-only job (which
// converts an older file in its place) and merged with a partner file, as
// colours or as grays. Whatever the system writes must read back: a file
// that loaded loads again with the same values, and a written merge loads
// with the patches of both sources.
#include <cmath>
#include <memory>
#include <vector>

#include "DataOnlyJob.h"
#include "FakeDataFileHost.h"
#include "FuzzSupport.h"
#include "MeasurementDataFile.h"
#include "MeasurementFileCommands.h"

namespace {

using cvx::datafiles::LabColor;
using cvx::datafiles::testing::FakeApplication;

class Host : public cvx::profiling::ProfilingHost {
public:
    explicit Host(FakeApplication& files) : fFiles(files) {}
    std::int64_t DefaultTemplate() const override { return 5; }
    bool MatchLabToRGB(float, float, float, std::int64_t&, std::int64_t&, std::int64_t&, std::int64_t) override {
        return false;
    }
    cvx::datafiles::DataFileApplication& DataFiles() override { return fFiles; }
    const cvx::profiling::WizardAdjustmentSource* ProfilingMainDialog() override { return nullptr; }

private:
    FakeApplication& fFiles;
};

struct Loaded {
    bool ok = false;
    std::vector<LabColor> labs;
};

Loaded Load(Host& host, const std::filesystem::path& file) {
    cvx::profiling::DataOnlyJob job(host);
    Loaded loaded;
    loaded.ok = job.LoadMeasurementsFromFile(file);
    if (loaded.ok) loaded.labs = job.LabValues();
    return loaded;
}

// Equal to the hundredth the current form keeps.
bool Near(float written, float read) {
    return std::fabs(written - read) <= 0.0051f + 1e-6f * std::fabs(written);
}

void CheckSameValues(const std::vector<LabColor>& expected, const LabColor* read, std::size_t count) {
    CVX_FUZZ_CHECK(expected.size() == count);
    for (std::size_t i = 0; i < count; ++i) {
        CVX_FUZZ_CHECK(Near(expected[i].L, read[i].L));
        CVX_FUZZ_CHECK(Near(expected[i].a, read[i].a));
        CVX_FUZZ_CHECK(Near(expected[i].b, read[i].b));
    }
}

// A file the system writes, of `count` patches.
std::filesystem::path PartnerFile(const std::string& name, int count) {
    const std::filesystem::path file = cvx::fuzz::ScratchFolder() / name;
    if (!std::filesystem::exists(file)) {
        FakeApplication writer;
        cvx::datafiles::XMLInfo record(writer);
        std::vector<LabColor> labs;
        for (int i = 0; i < count; ++i)
            labs.emplace_back(static_cast<float>(i % 100), static_cast<float>(i % 31) - 15.0f, -2.5f);
        cvx::fuzz::WriteBytes(file, *cvx::datafiles::MakeMeasurementDataFile(record, labs, false));
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& scratch = cvx::fuzz::ScratchFolder();
    const std::filesystem::path userFolder = scratch / "Print";
    std::filesystem::remove_all(userFolder);
    std::filesystem::create_directories(userFolder);
    const std::filesystem::path colours = PartnerFile("colours.xml", 225);
    const std::filesystem::path grays = PartnerFile("grays.xml", 238);
    const std::filesystem::path file = scratch / "input.xml";
    cvx::fuzz::WriteBytes(file, cvx::fuzz::AsText(data, size));

    FakeApplication app;
    app.wizardWindow.userFolder = userFolder;
    Host host(app);
    app.makeJob = [&host] { return std::make_unique<cvx::profiling::DataOnlyJob>(host); };
    cvx::datafiles::MeasurementFileCommands commands(app);

    // Handed over: checked and copied into the measurement-file folder.
    commands.DoFileOpen(file);

    // Loaded, an older file converted in place: it loads again, the same.
    const Loaded first = Load(host, file);
    if (first.ok) {
        const Loaded again = Load(host, file);
        CVX_FUZZ_CHECK(again.ok);
        CheckSameValues(first.labs, again.labs.data(), again.labs.size());
    }

    // Merged with a partner; a written merge holds both files' patches.
    const bool asGrays = size > 0 && (data[0] & 1) != 0;
    const std::filesystem::path& colourSource = asGrays ? colours : file;
    const std::filesystem::path& graySource = asGrays ? file : grays;
    const Loaded colourPatches = Load(host, colourSource), grayPatches = Load(host, graySource);
    const int code = commands.DoMerge(colourSource, graySource, "merged");
    if (code == cvx::datafiles::kMergeWritten) {
        CVX_FUZZ_CHECK(colourPatches.ok && grayPatches.ok);
        const Loaded merged = Load(host, userFolder / "merged.xml");
        CVX_FUZZ_CHECK(merged.ok);
        const std::size_t colourCount = colourPatches.labs.size();
        CVX_FUZZ_CHECK(merged.labs.size() == colourCount + grayPatches.labs.size());
        CheckSameValues(colourPatches.labs, merged.labs.data(), colourCount);
        CheckSameValues(grayPatches.labs, merged.labs.data() + colourCount, grayPatches.labs.size());
    }
    return 0;
}
