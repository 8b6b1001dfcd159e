// The exported checker functions, resolved by name from the staged library.
// Every case runs in its own process, so each starts without a checker.
#include "ZKSpectro.h"

#include "StagedLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// 27 measured colours in cell order (red level slowest); cell (2, 2, 2) is
// the paper white (240, 238, 236).
std::array<uint8_t, 81> CheckerValues()
{
    std::array<uint8_t, 81> v{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) {
                const int cell = 9 * i + 3 * j + k;
                v[3 * cell + 0] = static_cast<uint8_t>(20 + 100 * i + 2 * j - k);
                v[3 * cell + 1] = static_cast<uint8_t>(18 + 3 * i + 100 * j);
                v[3 * cell + 2] = static_cast<uint8_t>(16 + 100 * k + i + j);
            }
    v[78] = 240;
    v[79] = 238;
    v[80] = 236;
    return v;
}

class Checker : public cvxtest::StagedLibrary {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        init = Resolve<ZK_Spectro_InitEZChecking_Fn>("ZK_Spectro_InitEZChecking");
        setValues = Resolve<ZK_Spectro_SetEZCheckingRGBValues_Fn>("ZK_Spectro_SetEZCheckingRGBValues");
        interpolate = Resolve<ZK_Spectro_InterpolatedEZRGB_Fn>("ZK_Spectro_InterpolatedEZRGB");
        release = Resolve<ZK_Spectro_FreeEZChecking_Fn>("ZK_Spectro_FreeEZChecking");
    }
    void TearDown() override
    {
        if (handle == nullptr)
            return;
        release();
        dlclose(handle);
    }

    // The prediction of (r, g, b); {-5, -5, -5} when nothing was written.
    std::array<int64_t, 3> Predict(int64_t r, int64_t g, int64_t b)
    {
        std::array<int64_t, 3> out = {-5, -5, -5};
        EXPECT_EQ(interpolate(r, g, b, &out[0], &out[1], &out[2]), -1);
        return out;
    }

    ZK_Spectro_InitEZChecking_Fn init = nullptr;
    ZK_Spectro_SetEZCheckingRGBValues_Fn setValues = nullptr;
    ZK_Spectro_InterpolatedEZRGB_Fn interpolate = nullptr;
    ZK_Spectro_FreeEZChecking_Fn release = nullptr;
};

using RGB = std::array<int64_t, 3>;

TEST_F(Checker, IdentityCheckerGivesTheInputBack)
{
    ASSERT_EQ(init(), 1);
    EXPECT_EQ(Predict(255, 0, 0), (RGB{255, 0, 0}));
    EXPECT_EQ(Predict(0, 128, 255), (RGB{0, 128, 255}));
    const RGB mixed = Predict(10, 200, 77);
    EXPECT_NEAR(mixed[0], 10, 1);
    EXPECT_NEAR(mixed[1], 200, 1);
    EXPECT_NEAR(mixed[2], 77, 1);
}

TEST_F(Checker, PredictsTheMeasuredColoursAtTheGridPoints)
{
    ASSERT_EQ(init(), 1);
    const auto values = CheckerValues();
    ASSERT_EQ(setValues(values.data()), 0);
    EXPECT_EQ(Predict(255, 255, 255), (RGB{240, 238, 236}));
    const int level[3] = {0, 128, 255};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) {
                const int cell = 9 * i + 3 * j + k;
                EXPECT_EQ(Predict(level[i], level[j], level[k]),
                          (RGB{values[3 * cell], values[3 * cell + 1], values[3 * cell + 2]}))
                    << i << j << k;
            }
}

TEST_F(Checker, InterpolatesBetweenTheMeasuredColours)
{
    ASSERT_EQ(init(), 1);
    const auto values = CheckerValues();
    ASSERT_EQ(setValues(values.data()), 0);
    auto at = [&](int i, int j, int k, int c) { return double(values[3 * (9 * i + 3 * j + k) + c]); };
    // Half way along the first axis in the lower cell: the mean of two colours.
    const RGB half = Predict(64, 0, 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(half[c], (at(0, 0, 0, c) + at(1, 0, 0, c)) / 2.0, 0.51) << c;
    // Inside the upper cell on all three axes, trilinear.
    const double f0 = (192 - 128) / 127.0, f1 = (160 - 128) / 127.0, f2 = 32 / 128.0;
    const RGB inner = Predict(192, 160, 32);
    for (int c = 0; c < 3; ++c) {
        double v = 0.0;
        for (int d0 = 0; d0 < 2; ++d0)
            for (int d1 = 0; d1 < 2; ++d1)
                for (int d2 = 0; d2 < 2; ++d2)
                    v += at(1 + d0, 1 + d1, d2, c) * (d0 ? f0 : 1 - f0) * (d1 ? f1 : 1 - f1) *
                         (d2 ? f2 : 1 - f2);
        EXPECT_NEAR(inner[c], v, 1.0) << c;
    }
    // Only the low byte of each input counts: 256 is 0.
    EXPECT_EQ(Predict(256, 256 + 255, 512), Predict(0, 255, 0));
}

TEST_F(Checker, RefusedWithoutAChecker)
{
    const auto values = CheckerValues();
    EXPECT_EQ(setValues(values.data()), -1);
    EXPECT_EQ(Predict(255, 255, 255), (RGB{-5, -5, -5}));
    ASSERT_EQ(init(), 1);
    EXPECT_EQ(setValues(nullptr), -1);
    EXPECT_EQ(release(), 0);
    EXPECT_EQ(Predict(255, 255, 255), (RGB{-5, -5, -5}));
    EXPECT_EQ(release(), 0);
}

TEST_F(Checker, StartingAgainLeavesOneIdentityChecker)
{
    ASSERT_EQ(init(), 1);
    const auto values = CheckerValues();
    ASSERT_EQ(setValues(values.data()), 0);
    ASSERT_EQ(init(), 1);  // the measured checker is released (the leak checker watches)
    EXPECT_EQ(Predict(255, 255, 255), (RGB{255, 255, 255}));
}

TEST_F(Checker, ReleasedWithTheProfilingJob)
{
    uint8_t hasCMS = 0;
    ASSERT_EQ(Resolve<ZK_Spectro_InitProfiling_Fn>("ZK_Spectro_InitProfiling")(&hasCMS), 1);
    ASSERT_EQ(init(), 1);
    // Job, colour-sync engine and checker all existed.
    EXPECT_EQ(Resolve<ZK_Spectro_FreeProfiling_Fn>("ZK_Spectro_FreeProfiling")(), 0);
    EXPECT_EQ(Predict(255, 0, 0), (RGB{-5, -5, -5}));
}

}  // namespace
