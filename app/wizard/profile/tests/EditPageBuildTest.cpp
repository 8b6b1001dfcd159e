// Profiles built through the wizard's profiling job from the edit page's
// controls: each adjustment changes the build exactly where it acts. With
// the edits shown in the preview, they go into the device direction (B2A)
// only, so the proof through the colorimetric direction (A2B) shows them;
// without, into both. A good tone curve changes the build. Before the user
// has come from the edit page, the wizard's build leaves the page's values out.
#include <lcms2.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>

#include "BuildTestSupport.h"
#include "Callbacks.h"
#include "EditPageTestSupport.h"
#include "ReaderTestSupport.h"

namespace cvx::wizard::testing {
namespace {

using AdjustmentSlider = cvx::datafiles::AdjustmentSlider;
using Bytes = std::vector<std::uint8_t>;

std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The profile's tags by signature.
std::map<std::string, Bytes> Tags(const Bytes& profile) {
    std::map<std::string, Bytes> tags;
    if (profile.size() < 132) return tags;
    const std::uint32_t count = BigEndian32(profile, 128);
    for (std::uint32_t i = 0; i < count && 132 + 12 * (i + 1) <= profile.size(); ++i) {
        const std::size_t entry = 132 + 12 * i;
        const std::string signature(reinterpret_cast<const char*>(&profile[entry]), 4);
        const std::uint32_t offset = BigEndian32(profile, entry + 4), size = BigEndian32(profile, entry + 8);
        if (offset + size <= profile.size()) tags[signature] = Bytes(profile.begin() + offset, profile.begin() + offset + size);
    }
    return tags;
}

// The device values the profile's perceptual device direction gives a
// neutral of lightness L.
std::array<int, 3> DeviceGray(const Bytes& profile, double L) {
    cmsHPROFILE printer = cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size()));
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toDevice = cmsCreateTransform(lab, TYPE_Lab_DBL, printer, TYPE_RGB_16, INTENT_PERCEPTUAL, 0);
    std::array<int, 3> rgb{-1, -1, -1};
    if (toDevice != nullptr) {
        const cmsCIELab in{L, 0.0, 0.0};
        std::uint16_t out[3] = {};
        cmsDoTransform(toDevice, &in, out, 1);
        rgb = {out[0], out[1], out[2]};
        cmsDeleteTransform(toDevice);
    }
    cmsCloseProfile(lab);
    if (printer != nullptr) cmsCloseProfile(printer);
    return rgb;
}

class WizardEditBuildTest : public EditPageTest {
protected:
    void LoadMeasurements() {
        EnterEditPage();
        const std::filesystem::path file = PresetsFolder().parent_path() / "Build125.xml";
        std::ofstream(file, std::ios::binary)
            << cvx::profiling::testing::CurrentFileBytes(cvx::profiling::testing::ChartMeasurements(model, 125), 5);
        ASSERT_TRUE(W().fRBProfiler->LoadMeasurementsFromFile(file, false, false));
        ASSERT_TRUE(W().fRBProfiler->fHasAllMeasurements);
    }

    // A build as the proof view makes it: the eight basic values and the
    // show-edits state from the page, the rest read by the job itself.
    Bytes Build() {
        ProfilingMainDialog& w = W();
        auto v = [&](AdjustmentSlider s) { return w.SliderValue(s); };
        const std::string defs = app.fFolders->fWorkingSpacesFolder.toStdString() + "/";
        Bytes name(256, 0);
        name[0] = 4;
        std::memcpy(&name[1], "Edit", 4);
        const std::uint8_t* data = nullptr;
        std::uint64_t size = 0;
        // The engine reports its steps; the proof view shows them in its
        // progress window.
        cvx::profiling::Callbacks::SetProgressTarget(&progress);
        const std::int64_t status = w.fRBProfiler->BuildProfile(
            1, v(AdjustmentSlider::Brightness), v(AdjustmentSlider::Contrast), v(AdjustmentSlider::Saturation),
            v(AdjustmentSlider::Red), v(AdjustmentSlider::Green), v(AdjustmentSlider::Blue),
            v(AdjustmentSlider::ViewingLightBrightness), v(AdjustmentSlider::ViewingLightColorTemperature),
            w.fShowEditsInPreview, true, name, defs + "RGB.icc", defs + "Lab.icc", defs + "Adobe RGB (1998).icc",
            *w.fRBProfiler->RefWhiteLab(), *w.fRBProfiler->RefBlackLab(), data, size);
        EXPECT_EQ(status, 0);
        Bytes profile;
        if (data != nullptr) profile.assign(data, data + size);
        w.fRBProfiler->FreeProfileMem();
        cvx::profiling::Callbacks::SetProgressTarget(nullptr);
        EXPECT_EQ(progress.steps, 4);
        progress.steps = 0;
        return profile;
    }

    struct CountingProgress : cvx::profiling::ProgressTarget {
        void DoProgress(const std::string&, std::uint64_t, std::uint64_t) override { ++steps; }
        int steps = 0;
    };
    CountingProgress progress;
    cvx::profiling::testing::PrinterModel model;
};

TEST_F(WizardEditBuildTest, EachAdjustmentChangesTheBuildWhereItActs) {
    LoadMeasurements();
    W().ShowEditsBox().SetValue(true);
    const Bytes plain = Build();
    ASSERT_GT(plain.size(), 128u);
    const std::map<std::string, Bytes> plainTags = Tags(plain);
    for (const char* tag : {"A2B0", "A2B1", "A2B2", "B2A0", "B2A1", "B2A2"}) ASSERT_TRUE(plainTags.count(tag)) << tag;
    const std::array<int, 3> plainGray = DeviceGray(plain, 50.0);

    const std::filesystem::path curveFile = PresetsFolder() / "Lift.acv";
    // Lifts the middle: input 128 comes out at 180.
    WriteFile(curveFile, CurveFileBytes({4, 1, 3, 0, 0, 180, 128, 255, 255}));

    struct Case {
        const char* what;
        std::function<void(ProfilingMainDialog&)> adjust;
        bool showEdits;
        bool deviceDirectionChanges;      // B2A0
        bool colorimetricDirectionChanges;  // A2B0, A2B1, A2B2
        bool lightnessOnly;               // a neutral moves equally on every channel
    };
    const Case cases[] = {
        {"brightness", [](ProfilingMainDialog& w) { w.BrightnessSlider().setValue(15); }, true, true, false, true},
        {"red balance", [](ProfilingMainDialog& w) { w.RedSlider().setValue(30); }, true, true, false, false},
        {"shadow tint", [](ProfilingMainDialog& w) { w.BSTintSlider().setValue(-20); }, true, true, false, false},
        {"highlight detail", [](ProfilingMainDialog& w) { w.HighlightSlider().setValue(20); }, true, true, false,
         false},
        {"tone curve",
         [&](ProfilingMainDialog& w) {
             AnswerOpenFile(curveFile);
             w.PLAddCurveButton_MouseDown(0, 0);
             ASSERT_EQ(w.AddCurveName().Text(), "Lift.acv");
         },
         true, true, false, false},
        {"brightness, edits not shown", [](ProfilingMainDialog& w) { w.BrightnessSlider().setValue(15); }, false,
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        W().DoClearAdvanced(false);
        W().ShowEditsBox().SetValue(c.showEdits);
        c.adjust(W());
        const Bytes adjusted = Build();
        ASSERT_GT(adjusted.size(), 128u);
        const std::map<std::string, Bytes> tags = Tags(adjusted);
        EXPECT_EQ(tags.at("B2A0") != plainTags.at("B2A0"), c.deviceDirectionChanges);
        for (const char* tag : {"A2B0", "A2B1", "A2B2"})
            EXPECT_EQ(tags.at(tag) != plainTags.at(tag), c.colorimetricDirectionChanges) << tag;
        if (c.lightnessOnly) {
            const std::array<int, 3> gray = DeviceGray(adjusted, 50.0);
            const int d0 = gray[0] - plainGray[0], d1 = gray[1] - plainGray[1], d2 = gray[2] - plainGray[2];
            EXPECT_NE(d0, 0);
            EXPECT_TRUE((d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0))
                << d0 << " " << d1 << " " << d2;
        }
    }

    // Cleared again, the build is the plain one once more.
    W().DoClearAdvanced(false);
    W().ShowEditsBox().SetValue(true);
    const std::map<std::string, Bytes> cleared = Tags(Build());
    for (const char* tag : {"A2B0", "B2A0"}) EXPECT_EQ(cleared.at(tag), plainTags.at(tag)) << tag;
}

// Until the user comes from the edit page the wizard's build gives the
// engine eight zeros and True for both flags, whatever the page, the
// show-edits box and the bit-depth setting hold; after, their values. The
// job reads a shadow tint itself either way, so the show-edits flag shows in
// the colorimetric direction.
TEST_F(WizardEditBuildTest, BeforeTheEditPageTheBuildTakesZerosAndBothFlagsOn) {
    LoadMeasurements();
    W().BSTintSlider().setValue(-20);
    W().fSkipCorvexProof = true;
    W().fProfileName = "Edit";
    W().fDestProfileAbsolutePath = (PresetsFolder().parent_path() / "Edit.icc").string();
    const auto build = [&](bool withSliders, int brightness, bool showEdits, bool highPrecision) {
        W().fBuildWIthSliders = withSliders;
        W().BrightnessSlider().setValue(brightness);
        W().ShowEditsBox().SetValue(showEdits);
        app.fSettings.fHighPrecision = highPrecision;
        std::int64_t status = -1;
        cvx::fw::Dispatch([&] { status = W().DoBuildProfile(); });
        EXPECT_EQ(status, 0);
        std::map<std::string, Bytes> luts;
        const std::string bytes = ReadText(W().fDestProfileAbsolutePath);
        const std::map<std::string, Bytes> tags = Tags(Bytes(bytes.begin(), bytes.end()));
        for (const char* tag : {"A2B0", "A2B1", "A2B2", "B2A0", "B2A1", "B2A2"}) {
            EXPECT_TRUE(tags.count(tag)) << tag;
            if (tags.count(tag)) luts[tag] = tags.at(tag);
        }
        return luts;
    };
    const std::map<std::string, Bytes> plain = build(false, 0, true, true);

    struct Case {
        const char* what;
        bool withSliders;
        int brightness;
        bool showEdits;
        bool highPrecision;
        bool likePlain;  // the same tables as the build with zeros and both flags on
    };
    const Case cases[] = {
        {"off, brightness moved", false, 15, true, true, true},
        {"off, edits not shown", false, 0, false, true, true},
        {"off, low bit depth", false, 0, true, false, true},
        {"off, all three", false, 15, false, false, true},
        {"on, all at rest", true, 0, true, true, true},
        {"on, brightness moved", true, 15, true, true, false},
        {"on, edits not shown", true, 0, false, true, false},
        {"on, low bit depth", true, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(build(c.withSliders, c.brightness, c.showEdits, c.highPrecision) == plain, c.likePlain);
    }
}

}  // namespace
}  // namespace cvx::wizard::testing
