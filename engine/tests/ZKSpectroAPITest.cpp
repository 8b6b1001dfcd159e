// The exported interface, resolved by name from the staged library as the
// application does. Every case runs in its own process, so each one starts with
// the library freshly loaded.
#include "ZKSpectro.h"

#include "PCMProfile.h"
#include "StagedLibrary.h"
#include "TestProfiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>
#include <type_traits>

// The pointer types match the declarations.
static_assert(std::is_same_v<decltype(&ZK_Spectro_GetVersion), ZK_Spectro_GetVersion_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_Init), ZK_Spectro_Init_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_Cleanup), ZK_Spectro_Cleanup_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_SetupAlertCallback), ZK_Spectro_SetupAlertCallback_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_SetupProgressCallback), ZK_Spectro_SetupProgressCallback_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_SetupColorCallback), ZK_Spectro_SetupColorCallback_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_SetupRGBtoLabCallback), ZK_Spectro_SetupRGBtoLabCallback_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_SetupLabToRGBCallback), ZK_Spectro_SetupLabToRGBCallback_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_SetupLRC), ZK_Spectro_SetupLRC_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_SetupJX3MouseClickCallback), ZK_Spectro_SetupJX3MouseClickCallback_Fn>);
static_assert(std::is_same_v<decltype(&ZK_JX3_MouseCallback), ZK_JX3_MouseCallback_Fn>);
// The free function for the alert slot is checked against the shared ZK_Spectro_FreeCallback_Fn
// type, which the cases below also use to resolve every other Free*Callback export by name.
static_assert(std::is_same_v<decltype(&ZK_Spectro_FreeAlertCallback), ZK_Spectro_FreeCallback_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_InitProfiling), ZK_Spectro_InitProfiling_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_UseRGBSetup), ZK_Spectro_UseRGBSetup_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_RGB2Lab), ZK_Spectro_RGB2Lab_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_Lab2RGB), ZK_Spectro_Lab2RGB_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_XYZ2RGB), ZK_Spectro_XYZ2RGB_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_BuildProfile), ZK_Spectro_BuildProfile_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_FreeProfileBuffer), ZK_Spectro_FreeProfileBuffer_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_FreeProfiling), ZK_Spectro_FreeProfiling_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_InitEZChecking), ZK_Spectro_InitEZChecking_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_SetEZCheckingRGBValues), ZK_Spectro_SetEZCheckingRGBValues_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_InterpolatedEZRGB), ZK_Spectro_InterpolatedEZRGB_Fn>);
static_assert(std::is_same_v<decltype(&ZK_Spectro_FreeEZChecking), ZK_Spectro_FreeEZChecking_Fn>);

namespace {

// Fixture over the staged library. SetUp opens it and rebuilds the sRGB and Lab profile bytes, and
// each wrapper resolves its export by name on every call. The conversion wrappers return the
// export's result unchanged, so callers compare against 1 for done and 0 for refused.
class EngineLibrary : public cvxtest::StagedLibrary {
protected:
    void SetUp() override
    {
        // If Open fails fatally, SetUp returns here before the profiles are built, and TearDown's
        // null-handle check then skips all cleanup.
        ASSERT_NO_FATAL_FAILURE(Open());
        srgb = cvxtest::SRGBProfile();
        lab = cvxtest::LabProfile();
    }
    void TearDown() override
    {
        // Without an opened library there is nothing to resolve FreeProfiling from or to close.
        if (handle == nullptr)
            return;
        // Like the application at its end: the job and its engine go first.
        FreeProfiling();
        // The job is freed before dlclose, while the library's code and state are still mapped.
        dlclose(handle);
    }

    int64_t InitProfiling()
    {
        // The starting value 7 is neither of the flags the library reports here (1 for a new job,
        // 0 for an existing one), so a call that never writes the flag shows up in lastHasCMS.
        uint8_t hasCMS = 7;
        const int64_t r = Resolve<ZK_Spectro_InitProfiling_Fn>("ZK_Spectro_InitProfiling")(&hasCMS);
        lastHasCMS = hasCMS;
        return r;
    }
    // The fixture's Lab profile is always passed as the second profile, so only the RGB side
    // varies. The case that needs a broken Lab profile calls the export directly.
    int64_t UseRGBSetup(const std::vector<uint8_t>& rgb)
    {
        return Resolve<ZK_Spectro_UseRGBSetup_Fn>("ZK_Spectro_UseRGBSetup")(
            rgb.data(), int64_t(rgb.size()), lab.data(), int64_t(lab.size()));
    }
    int64_t RGB2Lab(int64_t r, int64_t g, int64_t b, float* lab3)
    {
        return Resolve<ZK_Spectro_RGB2Lab_Fn>("ZK_Spectro_RGB2Lab")(r, g, b, &lab3[0], &lab3[1], &lab3[2]);
    }
    int64_t Lab2RGB(float L, float a, float b, int64_t* rgb)
    {
        return Resolve<ZK_Spectro_Lab2RGB_Fn>("ZK_Spectro_Lab2RGB")(L, a, b, &rgb[0], &rgb[1], &rgb[2]);
    }
    int64_t XYZ2RGB(float X, float Y, float Z, int64_t* rgb, uint8_t d50)
    {
        return Resolve<ZK_Spectro_XYZ2RGB_Fn>("ZK_Spectro_XYZ2RGB")(X, Y, Z, &rgb[0], &rgb[1], &rgb[2], d50);
    }
    int64_t FreeProfiling() { return Resolve<ZK_Spectro_FreeProfiling_Fn>("ZK_Spectro_FreeProfiling")(); }

    // Each output starts at the sentinel -5, so a refused call must both return 0 and leave its
    // outputs untouched. Lab2RGB and XYZ2RGB share rgb, so the final checks cover both calls.
    void ExpectRefused()
    {
        float labOut[3] = {-5.0f, -5.0f, -5.0f};
        EXPECT_EQ(RGB2Lab(255, 255, 255, labOut), 0);
        EXPECT_EQ(labOut[0], -5.0f);
        EXPECT_EQ(labOut[2], -5.0f);
        int64_t rgb[3] = {-5, -5, -5};
        EXPECT_EQ(Lab2RGB(50.0f, 0.0f, 0.0f, rgb), 0);
        EXPECT_EQ(XYZ2RGB(50.0f, 50.0f, 50.0f, rgb, 1), 0);
        EXPECT_EQ(rgb[0], -5);
        EXPECT_EQ(rgb[2], -5);
    }

    // Serialised profile bytes, rebuilt in every SetUp. The library receives them as pointer and
    // length.
    std::vector<uint8_t> srgb, lab;
    // The hasCMS flag written by the most recent InitProfiling.
    uint8_t lastHasCMS = 0;
};

int gProgressCalls = 0;
// Counts its calls, then yields 1 through the comma operator.
uint8_t FirstProgress(const uint8_t*, int64_t, int64_t) { return ++gProgressCalls, 1; }
// Stubs with the exact registration signatures. The registration cases only need distinct, valid
// pointers.
uint8_t SecondProgress(const uint8_t*, int64_t, int64_t) { return 1; }
uint8_t Alert(int64_t, const uint8_t*, uint8_t) { return 1; }
int64_t Color(int64_t, int64_t, int64_t) { return 0; }
uint8_t RGBtoLab(int64_t, int64_t, int64_t, float*, float*, float*) { return 1; }
int64_t LabToRGB(float, float, float, int64_t*, int64_t*, int64_t*) { return 1; }
uint8_t LRC(float, float, float, int64_t*, int64_t*, int64_t*) { return 1; }
// The last button value each forwarder received. gButtons[1] staying 0 shows that the second
// registration was never called.
int32_t gButtons[2] = {0, 0};
void FirstButton(int32_t b) { gButtons[0] = b; }
void SecondButton(int32_t b) { gButtons[1] = b; }

}  // namespace

TEST_F(EngineLibrary, VersionAndInitialisingOnce)
{
    // The version comes back as a floating value, compared exactly with 3.0.
    EXPECT_EQ(Resolve<ZK_Spectro_GetVersion_Fn>("ZK_Spectro_GetVersion")(), 3.0);
    auto init = Resolve<ZK_Spectro_Init_Fn>("ZK_Spectro_Init");
    // Only the first Init returns 1. Every later call in the same process returns 0.
    EXPECT_EQ(init(), 1);
    EXPECT_EQ(init(), 0);
    EXPECT_EQ(init(), 0);
    Resolve<ZK_Spectro_Cleanup_Fn>("ZK_Spectro_Cleanup")();
    // With no profile built, freeing the buffer still returns 0.
    EXPECT_EQ(Resolve<ZK_Spectro_FreeProfileBuffer_Fn>("ZK_Spectro_FreeProfileBuffer")(), 0);
    // gErr is exported as a data symbol. The failed-setup case reads it through dlsym as an
    // int32_t.
    EXPECT_NE(dlsym(handle, "gErr"), nullptr);
}

TEST_F(EngineLibrary, FirstCallbackRegistrationWins)
{
    auto progress = Resolve<ZK_Spectro_SetupProgressCallback_Fn>("ZK_Spectro_SetupProgressCallback");
    auto freeProgress = Resolve<ZK_Spectro_FreeCallback_Fn>("ZK_Spectro_FreeProgressCallback");
    // A successful progress registration answers 4, while the other slots answer 0. A second
    // registration while a slot is held answers -1 and keeps the first. Only the matching free
    // call opens the slot again.
    EXPECT_EQ(progress(FirstProgress), 4);
    EXPECT_EQ(progress(SecondProgress), -1);
    freeProgress();
    EXPECT_EQ(progress(SecondProgress), 4);

    auto alert = Resolve<ZK_Spectro_SetupAlertCallback_Fn>("ZK_Spectro_SetupAlertCallback");
    EXPECT_EQ(alert(Alert), 0);
    EXPECT_EQ(alert(Alert), -1);
    Resolve<ZK_Spectro_FreeCallback_Fn>("ZK_Spectro_FreeAlertCallback")();
    EXPECT_EQ(alert(Alert), 0);

    auto color = Resolve<ZK_Spectro_SetupColorCallback_Fn>("ZK_Spectro_SetupColorCallback");
    auto rgbToLab = Resolve<ZK_Spectro_SetupRGBtoLabCallback_Fn>("ZK_Spectro_SetupRGBtoLabCallback");
    auto labToRGB = Resolve<ZK_Spectro_SetupLabToRGBCallback_Fn>("ZK_Spectro_SetupLabToRGBCallback");
    auto lrc = Resolve<ZK_Spectro_SetupLRC_Fn>("ZK_Spectro_SetupLRC");
    EXPECT_EQ(color(Color), 0);
    EXPECT_EQ(color(Color), -1);
    EXPECT_EQ(rgbToLab(RGBtoLab), 0);
    EXPECT_EQ(rgbToLab(RGBtoLab), -1);
    EXPECT_EQ(labToRGB(LabToRGB), 0);
    EXPECT_EQ(labToRGB(LabToRGB), -1);
    EXPECT_EQ(lrc(LRC), 0);
    EXPECT_EQ(lrc(LRC), -1);
    // All four remaining slots share the free function type, so one loop releases them. Each then
    // accepts a new registration.
    for (const char* name : {"ZK_Spectro_FreeColorCallback", "ZK_Spectro_FreeRGBtoLabCallback",
                             "ZK_Spectro_FreeLabToRGBCallback", "ZK_Spectro_FreeLRCCallback"})
        Resolve<ZK_Spectro_FreeCallback_Fn>(name)();
    EXPECT_EQ(color(Color), 0);
    EXPECT_EQ(rgbToLab(RGBtoLab), 0);
    EXPECT_EQ(labToRGB(LabToRGB), 0);
    EXPECT_EQ(lrc(LRC), 0);
}

TEST_F(EngineLibrary, InstrumentButtonCallbackWithoutInstrument)
{
    auto setup = Resolve<ZK_Spectro_SetupJX3MouseClickCallback_Fn>("ZK_Spectro_SetupJX3MouseClickCallback");
    auto forward = Resolve<ZK_JX3_MouseCallback_Fn>("ZK_JX3_MouseCallback");
    // Without an instrument both registrations return the same status the session cases name
    // kNoInstrument. Even so, the first callback is stored: the forwarder reaches FirstButton and
    // never SecondButton.
    EXPECT_EQ(setup(FirstButton), int64_t(0xFFFFFFFFE0000004ull));
    EXPECT_EQ(setup(SecondButton), int64_t(0xFFFFFFFFE0000004ull));
    forward(0x21);
    EXPECT_EQ(gButtons[0], 0x21);  // kept, and the first one stays
    EXPECT_EQ(gButtons[1], 0);
    Resolve<ZK_Spectro_FreeCallback_Fn>("ZK_Spectro_FreeJX3MouseClickCallback")();
    // Once freed, the forwarder calls nothing, so gButtons[0] keeps the earlier 0x21.
    forward(0x22);
    EXPECT_EQ(gButtons[0], 0x21);
}

TEST_F(EngineLibrary, ConversionsRefusedWithoutJobOrSetup)
{
    ExpectRefused();
    // With no job, the setup itself is refused as well as the conversions.
    EXPECT_EQ(UseRGBSetup(srgb), 0);  // no job yet
    ASSERT_EQ(InitProfiling(), 1);
    // A fresh job reports hasCMS 1, but without an RGB setup every conversion is still refused.
    EXPECT_EQ(lastHasCMS, 1);
    ExpectRefused();
}

TEST_F(EngineLibrary, SRGBWhiteAndBlackThereAndBack)
{
    // Other cases convert successfully without calling Init, so it is not a precondition for the
    // conversions.
    ASSERT_EQ(Resolve<ZK_Spectro_Init_Fn>("ZK_Spectro_Init")(), 1);
    ASSERT_EQ(InitProfiling(), 1);
    ASSERT_EQ(UseRGBSetup(srgb), 1);

    float white[3], black[3];
    // Tolerances are 0.02 in Lab units. White must reach L 100 with a and b at 0, and black must
    // reach all zeros.
    ASSERT_EQ(RGB2Lab(255, 255, 255, white), 1);
    EXPECT_NEAR(white[0], 100.0f, 0.02f);
    EXPECT_NEAR(white[1], 0.0f, 0.02f);
    EXPECT_NEAR(white[2], 0.0f, 0.02f);
    ASSERT_EQ(RGB2Lab(0, 0, 0, black), 1);
    EXPECT_NEAR(black[0], 0.0f, 0.02f);
    EXPECT_NEAR(black[1], 0.0f, 0.02f);
    EXPECT_NEAR(black[2], 0.0f, 0.02f);

    int64_t rgb[3] = {-1, -1, -1};
    // Feeding the computed Lab values back must give exactly 255 or 0 per channel, not merely
    // close values.
    ASSERT_EQ(Lab2RGB(white[0], white[1], white[2], rgb), 1);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 255);
    EXPECT_EQ(rgb[2], 255);
    ASSERT_EQ(Lab2RGB(black[0], black[1], black[2], rgb), 1);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 0);

    // The white of the chosen illuminant is white.
    ASSERT_EQ(XYZ2RGB(96.421f, 100.0f, 82.524f, rgb, 1), 1);
    // Only the sum is compared: 3 * 255 = 765 for white, and 0 for black further down.
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3 * 255);
    // With d50 set to 0, a different white point is expected. The D50 values above would not give
    // white here.
    ASSERT_EQ(XYZ2RGB(94.809f, 100.0f, 107.307f, rgb, 0), 1);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3 * 255);
    ASSERT_EQ(XYZ2RGB(0.0f, 0.0f, 0.0f, rgb, 0), 1);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);

    float mid[3];
    ASSERT_EQ(RGB2Lab(200, 150, 100, mid), 1);
    const uint8_t c[3] = {200, 150, 100};
    double expected[3];
    // The expected Lab is computed from the same sRGB bytes by the test helper, so both sides use
    // one profile.
    cvxtest::ReferenceRGBToLab(srgb, c, expected);
    EXPECT_NEAR(mid[0], expected[0], 0.02);
    EXPECT_NEAR(mid[1], expected[1], 0.02);
    EXPECT_NEAR(mid[2], expected[2], 0.02);
}

TEST_F(EngineLibrary, FailedSetupDisablesConversionsUntilAGoodOne)
{
    ASSERT_EQ(InitProfiling(), 1);
    ASSERT_EQ(UseRGBSetup(srgb), 1);
    // 300 bytes of 0x5A, which do not open as a profile.
    std::vector<uint8_t> garbage(300, 0x5A);
    EXPECT_EQ(UseRGBSetup(garbage), 0);
    // A refused setup also sets the exported gErr to -1.
    EXPECT_EQ(*static_cast<int32_t*>(dlsym(handle, "gErr")), -1);
    // The failure switches off the sRGB setup that was working just before, rather than keeping
    // it.
    ExpectRefused();
    // An RGB profile that opens but makes no transform leaves the conversions off.
    ASSERT_EQ(UseRGBSetup(srgb), 1);
    EXPECT_EQ(UseRGBSetup(PCMProfile().Serialise()), 0);
    ExpectRefused();
    // A Lab profile that does not open fails too.
    EXPECT_EQ(Resolve<ZK_Spectro_UseRGBSetup_Fn>("ZK_Spectro_UseRGBSetup")(
                  srgb.data(), int64_t(srgb.size()), garbage.data(), int64_t(garbage.size())),
              0);
    ExpectRefused();
    // A good setup replacing another good one keeps the conversions on, with white still at L 100
    // under the wide-gamut RGB profile.
    ASSERT_EQ(UseRGBSetup(srgb), 1);
    ASSERT_EQ(UseRGBSetup(cvxtest::WideRGBProfile()), 1);
    float labOut[3];
    EXPECT_EQ(RGB2Lab(255, 255, 255, labOut), 1);
    EXPECT_NEAR(labOut[0], 100.0f, 0.02f);
}

TEST_F(EngineLibrary, SecondInitProfilingKeepsTheJob)
{
    ASSERT_EQ(InitProfiling(), 1);
    ASSERT_EQ(UseRGBSetup(srgb), 1);
    // A second InitProfiling returns 0 and writes hasCMS 0, yet the existing job and its RGB setup
    // keep working.
    EXPECT_EQ(InitProfiling(), 0);
    EXPECT_EQ(lastHasCMS, 0);
    float labOut[3];
    EXPECT_EQ(RGB2Lab(255, 255, 255, labOut), 1);
    EXPECT_NEAR(labOut[0], 100.0f, 0.02f);
}

TEST_F(EngineLibrary, FreeProfilingResults)
{
    // FreeProfiling returns -1 whenever the checker is absent. The checker cases see 0 only when
    // job, engine and checker all existed.
    EXPECT_EQ(FreeProfiling(), -1);  // nothing to free
    ASSERT_EQ(InitProfiling(), 1);
    ASSERT_EQ(UseRGBSetup(srgb), 1);
    EXPECT_EQ(FreeProfiling(), -1);  // no checker, but job and engine are gone
    ExpectRefused();
    EXPECT_EQ(FreeProfiling(), -1);

    // A new job starts without the old set-up.
    ASSERT_EQ(InitProfiling(), 1);
    EXPECT_EQ(lastHasCMS, 1);
    ExpectRefused();
    ASSERT_EQ(UseRGBSetup(srgb), 1);
    float labOut[3];
    EXPECT_EQ(RGB2Lab(0, 0, 0, labOut), 1);
}

TEST_F(EngineLibrary, AgreesWithTransicc)
{
    // Little CMS's own calculator, sRGB to version 2 Lab, relative colorimetric.
    const std::array<std::array<int, 3>, 10> colors = {{{255, 255, 255}, {0, 0, 0}, {255, 0, 0},
                                                        {0, 0, 255}, {255, 255, 0}, {128, 128, 128},
                                                        {200, 150, 100}, {30, 60, 90}, {17, 200, 140},
                                                        {90, 10, 200}}};
    // The process id in the file name keeps cases that share TempDir from writing the same file.
    const std::string input = testing::TempDir() + "transicc_" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream out(input);
        for (const auto& c : colors)
            out << c[0] << ' ' << c[1] << ' ' << c[2] << '\n';
    }
    // stderr is discarded, so a missing command shows only as a nonzero status from pclose.
    FILE* pipe = ::popen(("transicc -i '*sRGB' -o '*Lab2' -t 1 -n < '" + input + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        text += buffer;
    const int status = ::pclose(pipe);
    // The input file is removed before the status check, so it is removed whether or not the case
    // is skipped.
    std::remove(input.c_str());
    if (status != 0)
        GTEST_SKIP() << "transicc is not installed";

    ASSERT_EQ(InitProfiling(), 1);
    ASSERT_EQ(UseRGBSetup(srgb), 1);
    std::istringstream lines(text);
    std::string line;
    std::size_t i = 0;
    // A line that does not parse as three numbers is skipped without advancing i. The n-th numeric
    // line is therefore paired with colors[n], whatever banner lines come first.
    while (std::getline(lines, line) && i < colors.size()) {
        std::istringstream values(line);
        double expected[3];
        if (!(values >> expected[0] >> expected[1] >> expected[2]))
            continue;  // the banner
        float lab[3];
        ASSERT_EQ(RGB2Lab(colors[i][0], colors[i][1], colors[i][2], lab), 1);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(lab[k], expected[k], 0.02) << "colour " << i << " channel " << k;
        ++i;
    }
    // All ten colours must have been paired with a numeric line. Fewer lines of output fail here.
    EXPECT_EQ(i, colors.size());
}
