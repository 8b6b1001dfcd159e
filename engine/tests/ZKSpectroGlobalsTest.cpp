// The callback dispatchers: arguments pass unchanged, results come back (the last
// three only as their low byte), and an empty slot answers 0.
#include "ZKSpectroGlobals.h"

#include <gtest/gtest.h>

namespace {

// Arguments seen by the last Progress call. A null gLabel shows it was never reached.
const uint8_t* gLabel = nullptr;
int64_t gStep = 0, gMax = 0;

uint8_t Progress(const uint8_t* label, int64_t step, int64_t maxSteps)
{
    gLabel = label;
    gStep = step;
    gMax = maxSteps;
    return 1;
}
// The result encodes both arguments: code 5 with withCancel 1 gives 6.
uint8_t Alert(int64_t code, const uint8_t*, uint8_t withCancel) { return uint8_t(code + withCancel); }
// The digits show argument order: (1, 2, 3) gives 100 + 20 + 3 + 0x1000.
int64_t Color(int64_t a, int64_t b, int64_t c) { return a * 100 + b * 10 + c + 0x1000; }
uint8_t RGBtoLab(int64_t, int64_t, int64_t, float* L, float*, float*)
{
    *L = 42.0f;
    return 0xA5;
}
int64_t LabToRGB(float L, float, float, int64_t* r, int64_t*, int64_t*)
{
    *r = int64_t(L);
    return 0x1234;
}
uint8_t Lrc(float, float, float, int64_t*, int64_t*, int64_t* b)
{
    *b = 9;
    return 0x81;
}

}  // namespace

TEST(Dispatchers, CallTheirSlotOrAnswerZero)
{
    const uint8_t label[] = {1, '3'};
    float L = 0, a = 0, b = 0;
    int64_t r = 0, g = 0, bb = 0;
    // With every slot empty, each dispatcher answers 0 without calling anything, so gLabel stays
    // null.
    EXPECT_EQ(ZK_Spectro_ProgressCallback(label, 3, 4), 0);
    EXPECT_EQ(ZK_Spectro_AlertCallback(5, label, 1), 0);
    EXPECT_EQ(ZK_Spectro_ColorCallback(1, 2, 3), 0);
    EXPECT_EQ(ZK_Spectro_RGBtoLabCallback(1, 2, 3, &L, &a, &b), 0);
    EXPECT_EQ(ZK_Spectro_LabToRGBCallback(1, 2, 3, &r, &g, &bb), 0);
    EXPECT_EQ(ZK_Spectro_LRC(1, 2, 3, &r, &g, &bb), 0);
    EXPECT_EQ(gLabel, nullptr);

    // The slots are the globals themselves, so assigning them directly installs the handlers.
    fProgressCallbackProc = Progress;
    fAlertCallbackProc = Alert;
    fColorCallbackProc = Color;
    fRGBtoLabCallbackProc = RGBtoLab;
    fLabToRGBCallbackProc = LabToRGB;
    fLRCProc = Lrc;
    EXPECT_EQ(ZK_Spectro_ProgressCallback(label, 3, 4), 1);
    EXPECT_EQ(gLabel, label);
    EXPECT_EQ(gStep, 3);
    EXPECT_EQ(gMax, 4);
    EXPECT_EQ(ZK_Spectro_AlertCallback(5, label, 1), 6);
    EXPECT_EQ(ZK_Spectro_ColorCallback(1, 2, 3), 0x1000 + 123);
    EXPECT_EQ(ZK_Spectro_RGBtoLabCallback(1, 2, 3, &L, &a, &b), 0xA5);
    EXPECT_EQ(L, 42.0f);
    // LabToRGB returns 0x1234 and the dispatcher yields only the low byte, 0x34, while r still
    // receives 77 through the pointer.
    EXPECT_EQ(ZK_Spectro_LabToRGBCallback(77.0f, 0, 0, &r, &g, &bb), 0x34);
    EXPECT_EQ(r, 77);
    // 0x81 fits in a byte, so it arrives whole.
    EXPECT_EQ(ZK_Spectro_LRC(1, 2, 3, &r, &g, &bb), 0x81);
    EXPECT_EQ(bb, 9);
}
