// The staged sample files opened in the measuring window with checking on,
// as a new user meets them: the checker patches lie in their Lab windows,
// the engine's checker starts on them, and it finds no patch far from the
// colour it predicts, so no patch of any page is outlined.
#include <lcms2.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "EngineLibrary.h"
#include "SampleFileSupport.h"
#include "Target.h"
#include "TargetWindowChartHost.h"
#include "TargetWindowTestSupport.h"
#include "ZKSpectro.h"

namespace cvx::target::testing {
namespace {

namespace fs = std::filesystem;
using cvx::profiling::EngineFunction;

std::vector<std::uint8_t> FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The engine's RGB set-up from the staged working space, as a profiling job
// makes it, and display colours in that space, so that the engine reads a
// display colour back as the Lab it shows.
class SampleChartCheckingTest : public TargetWindowTest {
protected:
    SampleChartCheckingTest()
        : rgbProfile(FileBytes(Defs() / "RGB.icc")), labProfile(FileBytes(Defs() / "Lab.icc")) {
        cvx::profiling::SetEngineLibraryPath(std::string(CVX_STAGE_DIR) + "/Frameworks/libCorvexPRINT.so");
        TargetWindow::PageBuilder() = BuildChartPage;
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHPROFILE rgb = cmsOpenProfileFromMem(rgbProfile.data(), static_cast<cmsUInt32Number>(rgbProfile.size()));
        if (rgb != nullptr)
            toDisplay = cmsCreateTransform(lab, TYPE_Lab_DBL, rgb, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(lab);
        if (rgb != nullptr) cmsCloseProfile(rgb);
    }
    ~SampleChartCheckingTest() override {
        if (toDisplay != nullptr) cmsDeleteTransform(toDisplay);
        if (profiling) EngineFunction<ZK_Spectro_FreeProfiling_Fn>("ZK_Spectro_FreeProfiling")();
        cvx::profiling::SetEngineLibraryPath("");
    }
    static fs::path Defs() { return fs::path(CVX_STAGE_DIR) / "Support" / "Resources" / "Defs"; }

    bool UseRGBSetup() {
        std::uint8_t hasCMS = 0;
        profiling = EngineFunction<ZK_Spectro_InitProfiling_Fn>("ZK_Spectro_InitProfiling")(&hasCMS) != 0;
        return profiling && EngineFunction<ZK_Spectro_UseRGBSetup_Fn>("ZK_Spectro_UseRGBSetup")(
                   rgbProfile.data(), static_cast<std::int64_t>(rgbProfile.size()), labProfile.data(),
                   static_cast<std::int64_t>(labProfile.size())) != 0;
    }
    PackedColor Display(const cvx::profiling::LabColor& lab) const {
        const cmsCIELab in{lab.L, lab.a, lab.b};
        std::uint8_t out[3] = {};
        cmsDoTransform(toDisplay, &in, out, 1);
        return MakeColor(out[0], out[1], out[2]);
    }

    std::vector<std::uint8_t> rgbProfile, labProfile;
    cmsHTRANSFORM toDisplay = nullptr;
    bool profiling = false;
};

TEST_F(SampleChartCheckingTest, NoPatchOfAStagedSampleIsFlagged) {
    ASSERT_NE(toDisplay, nullptr);
    ASSERT_TRUE(UseRGBSetup());
    app.fSettings.fAllowEZChecking = true;
    std::size_t checkerCharts = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(SampleFolder())) {
        SCOPED_TRACE(entry.path().filename().string());
        const SampleFile sample = ReadSample(entry.path());
        const ChartKindInfo* info = FindChartKind(sample.kind);
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(static_cast<Integer>(sample.labs.size()), info->patches);
        labs.assign(sample.labs.begin(), sample.labs.end());
        colours.clear();
        for (const auto& lab : sample.labs) colours.push_back(Display(lab));

        auto window = Make(sample.kind, true);  // the wizard opens it in its page
        std::ostringstream flagged;
        for (Integer page = 1; page <= info->pages; ++page) {
            window->DoPageK(page, false, true);
            if (page == 1 && window->Chart().IsEZTarget()) {
                EXPECT_TRUE(window->fEZChecking) << "the checker starts on the checker patches";
                ++checkerCharts;
            }
            Target& shown = *window->PageModel();
            for (Integer i = 0; i < shown.PatchCount(); ++i)
                if (shown.DoGetHighlightState(i)) flagged << " " << page << ":" << i;
        }
        EXPECT_TRUE(flagged.str().empty()) << "outlined patches (page:patch):" << flagged.str();
        window.reset();
        host.target = nullptr;
    }
    EXPECT_GE(checkerCharts, 1u) << "a strip-reading sample";
}

}  // namespace
}  // namespace cvx::target::testing
