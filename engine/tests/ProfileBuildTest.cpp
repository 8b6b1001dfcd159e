// The whole profile build on measurements of a known printer: the job's steps,
// its refusals and the profile it writes, read back through Little CMS.
#include "CColorEngine.h"
#include "CColorSyncEngine.h"
#include "CProfiler.h"
#include "CSProfileBuilder.h"
#include "PCMProfile.h"
#include "PrinterModel.h"
#include "ZKSpectroGlobals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using cvxtest::BuildInput;
using cvxtest::PrinterModel;

// Installed as the builder's clock so every build stamps the same creation time. tm_year counts
// from 1900 and tm_mon from zero, so the 11 here comes back as month 12 in the header check.
std::tm FixedTime()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = 21;
    t.tm_min = 30;
    t.tm_sec = 5;
    return t;
}

// Collects one string per progress callback. The label arrives length-prefixed: byte 0 is the text
// length and the text follows it. A label of {1,'2'} at step 2 of 4 is logged as "2:2/4".
struct ProgressLog {
    // Inline static, so it is shared by every test in this file. SetUp empties it, and loops that
    // build more than once must clear it themselves.
    static inline std::vector<std::string> calls;
    static uint8_t Record(const uint8_t* label, int64_t step, int64_t maxSteps)
    {
        calls.push_back(std::string(reinterpret_cast<const char*>(label + 1), label[0]) + ":" +
                        std::to_string(step) + "/" + std::to_string(maxSteps));
        return 1;
    }
};

class ProfileBuild : public ::testing::Test {
protected:
    // Pins the clock and hooks the progress callback before each case, so header dates and
    // progress logs are reproducible.
    void SetUp() override
    {
        CSProfileBuilder::SetClock(&FixedTime);
        ProgressLog::calls.clear();
        fProgressCallbackProc = &ProgressLog::Record;
    }
    // Undoes SetUp so that later tests see neither the hook nor the fixed clock.
    void TearDown() override
    {
        fProgressCallbackProc = nullptr;
        CSProfileBuilder::SetClock(nullptr);
    }

    // Builds once; the bytes are the test's.
    static int64_t Build(ProfilerParms& record, std::vector<uint8_t>* bytes)
    {
        // A record refused at init returns -1 before any build step runs, so it cannot be confused
        // with a DoMakeProfile code.
        CProfiler job;
        if (!job.InitProfilingFrom(&record))
            return -1;
        const int64_t code = job.DoMakeProfile();
        // The result bytes stay in the record after FreeProfiling(true); they are copied out below
        // and freed separately.
        job.FreeProfiling(true);
        // Copies only when the caller wants bytes and the build produced them; resultSize gives
        // the length.
        if (bytes != nullptr && record.resultBytes != nullptr)
            bytes->assign(record.resultBytes, record.resultBytes + record.resultSize);
        CProfiler::FreeProfilePtr(record.resultBytes);
        // Nulling the pointer keeps the record from pointing at freed memory if it is built or
        // freed again.
        record.resultBytes = nullptr;
        return code;
    }

    static PrinterModel& Model()
    {
        // A function-local static, so the printer model is built once and shared by every case.
        static PrinterModel model;
        return model;
    }
};

TEST_F(ProfileBuild, BuildsEveryChartKind)
{
    // One chart of each kind; each must finish with exactly four progress calls in order and give
    // a profile that Little CMS can open.
    for (long count : {125L, 150L, 225L, 729L}) {
        SCOPED_TRACE(count);
        // The log would otherwise pile up across iterations, because SetUp clears it only once per
        // test.
        ProgressLog::calls.clear();
        BuildInput in(Model(), count);
        std::vector<uint8_t> bytes;
        ASSERT_EQ(Build(in.record, &bytes), 0);
        EXPECT_EQ(ProgressLog::calls, (std::vector<std::string>{"1:1/4", "2:2/4", "3:3/4", "4:4/4"}));
        ASSERT_FALSE(bytes.empty());
        // This only checks that Little CMS accepts the bytes as a profile; the colour checks come
        // later.
        cvx::lcms::Profile p(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
        ASSERT_TRUE(p);
    }
}

}  // namespace

namespace {

// The mean and maximum CIEDE2000 errors of the forward table and of the Lab-to-device-to-printer
// round trip.
struct ColourErrors {
    double forwardMean = 0, forwardMax = 0, roundMean = 0, roundMax = 0;
};

// cmsFLAGS_NOOPTIMIZE makes Little CMS evaluate the profile's own tables rather than an optimised
// copy. The generator has a fixed seed of 7, so the same 1000 RGB triples are drawn on every run
// and the bounds stay stable.
ColourErrors Measure(const std::vector<uint8_t>& bytes, const PrinterModel& model, int intent)
{
    cvx::lcms::Profile printer(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
    // A null white point gives the D50 Lab identity profile.
    cvx::lcms::Profile lab(cmsCreateLab2Profile(nullptr));
    cvx::lcms::Transform forward(cmsCreateTransform(printer.get(), TYPE_RGB_8, lab.get(),
                                                    TYPE_Lab_DBL, cmsUInt32Number(intent), cmsFLAGS_NOOPTIMIZE));
    cvx::lcms::Transform inverse(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, printer.get(),
                                                    TYPE_RGB_8, cmsUInt32Number(intent), cmsFLAGS_NOOPTIMIZE));
    ColourErrors e;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    const int samples = 1000;
    for (int s = 0; s < samples; ++s) {
        const uint8_t rgb[3] = {uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random))};
        // The reference colour comes from the printer model, not from the profile, so the forward
        // error measures the profile against the printer.
        const cmsCIELab expected = model.MeasureRelative(rgb[0], rgb[1], rgb[2]);
        cmsCIELab got;
        cmsDoTransform(forward.get(), rgb, &got, 1);
        const double df = cmsCIE2000DeltaE(&expected, &got, 1, 1, 1);
        uint8_t device[3];
        // The round trip pushes the model's Lab through the inverse table and measures the
        // resulting device values on the model again, so it checks B2A against the printer itself.
        cmsDoTransform(inverse.get(), &expected, device, 1);
        const cmsCIELab back = model.MeasureRelative(device[0], device[1], device[2]);
        const double dr = cmsCIE2000DeltaE(&expected, &back, 1, 1, 1);
        // Adding df/samples each time leaves the mean of all 1000 errors once the loop ends.
        e.forwardMean += df / samples;
        e.roundMean += dr / samples;
        e.forwardMax = std::max(e.forwardMax, df);
        e.roundMax = std::max(e.roundMax, dr);
    }
    return e;
}

// A2B1 against the printer relative to its paper, and Lab through B2A1 back
// into the printer, with the record's default brightness step (a gamma of 1.1
// in both directions). The bounds were set when that build was far less
// exact; ProfileAccuracyTest holds the unadjusted profile to tight ones.
TEST_F(ProfileBuild, ColourErrorsAgainstThePrinterStaySmall)
{
    struct Case {
        long count;
        double forwardMean, forwardMax, roundMean, roundMax;
    };
    // Only the smallest and largest charts are checked. Each has its own bounds, and every bound
    // is a strict upper limit.
    for (const Case& c : {Case{125, 2.9, 6.0, 2.5, 6.7}, Case{729, 2.5, 4.0, 2.5, 7.3}}) {
        SCOPED_TRACE(c.count);
        BuildInput in(Model(), c.count);
        std::vector<uint8_t> bytes;
        ASSERT_EQ(Build(in.record, &bytes), 0);
        const ColourErrors e = Measure(bytes, Model(), INTENT_RELATIVE_COLORIMETRIC);
        EXPECT_LT(e.forwardMean, c.forwardMean);
        EXPECT_LT(e.forwardMax, c.forwardMax);
        EXPECT_LT(e.roundMean, c.roundMean);
        EXPECT_LT(e.roundMax, c.roundMax);
    }
}

}  // namespace

namespace {

// ICC profiles store integers big-endian. This reads four bytes and needs at least four readable
// bytes at p.
uint32_t BE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t BE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
// Packs a four-character signature as the header stores it, which is why "RGB " and "Lab " carry a
// trailing space.
uint32_t Sig(const char* s) { return BE32(reinterpret_cast<const uint8_t*>(s)); }

// A missing tag records a failure and returns an empty vector, so callers can go on comparing
// without dereferencing null. The reference stays valid only while the profile lives.
const std::vector<uint8_t>& Tag(const PCMProfile& p, const char* sig)
{
    static const std::vector<uint8_t> none;
    const std::vector<uint8_t>* t = p.FindTag(Sig(sig));
    EXPECT_NE(t, nullptr) << sig;
    return t != nullptr ? *t : none;
}

// CLUT entry of grid point (i, j, k) of a 3-in 3-out LUT tag.
std::vector<uint32_t> ClutEntry(const std::vector<uint8_t>& tag, long i, long j, long k)
{
    // The tag's type signature selects the 16-bit layout (two bytes per value) or the 8-bit one.
    const bool wide = BE32(tag.data()) == Sig("mft2");
    // Byte 10 of an mft1/mft2 tag is the number of grid points per input axis.
    const long n = tag[10], w = wide ? 2 : 1;
    // The CLUT follows the header and three 256-entry input tables. That is 48+768=816 bytes for
    // mft1, and 52+3*256*2=1588 for mft2, whose header is 4 bytes longer and whose entries are 2
    // bytes. The code assumes 256 input entries.
    const long clut = wide ? 52 + 3 * 256 * 2 : 48 + 3 * 256;
    // Grid points are row-major with k fastest. With n=33, point (32,16,16) is index
    // (32*33+16)*33+16=35392, so in an mft1 tag it starts at 816+35392*3=106992.
    const long at = clut + ((i * n + j) * n + k) * 3 * w;
    std::vector<uint32_t> v;
    for (int c = 0; c < 3; ++c)
        v.push_back(wide ? BE16(&tag[at + c * 2]) : tag[at + c]);
    return v;
}

class ProfileBytes : public ProfileBuild {
protected:
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function with a
    // value. A failed build gives an empty vector.
    std::vector<uint8_t> BuildBytes(long count, bool lut16, bool outputOnly, bool intentSwitch)
    {
        BuildInput in(Model(), count);
        in.record.lut16 = lut16;
        in.record.outputOnly = outputOnly;
        in.record.intentSwitch = intentSwitch;
        std::vector<uint8_t> bytes;
        EXPECT_EQ(Build(in.record, &bytes), 0);
        return bytes;
    }
};

TEST_F(ProfileBytes, HeaderTagsAndLayoutAreFixed)
{
    for (bool lut16 : {false, true}) {
        SCOPED_TRACE(lut16);
        // The output-only flag is tied to lut16, so the 16-bit run also covers output-only. That
        // is why the field at offset 52 differs.
        const std::vector<uint8_t> bytes = BuildBytes(125, lut16, lut16, false);
        ASSERT_GT(bytes.size(), 128u);
        const uint8_t* h = bytes.data();
        // The first header field must equal the real byte count.
        EXPECT_EQ(BE32(h), bytes.size());
        EXPECT_EQ(BE32(h + 4), Sig("appl"));
        EXPECT_EQ(BE32(h + 8), 0x02000000u);
        EXPECT_EQ(BE32(h + 12), Sig("prtr"));
        EXPECT_EQ(BE32(h + 16), Sig("RGB "));
        EXPECT_EQ(BE32(h + 20), Sig("Lab "));
        // These must match FixedTime: tm_year plus 1900, and tm_mon plus 1.
        const uint16_t date[6] = {2026, 12, 16, 21, 30, 5};
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(BE16(h + 24 + 2 * x), date[x]);
        EXPECT_EQ(BE32(h + 36), Sig("acsp"));
        EXPECT_EQ(BE32(h + 40), Sig("APPL"));
        EXPECT_EQ(BE32(h + 44), 0x000A0000u);
        EXPECT_EQ(BE32(h + 48), Sig("appl"));
        EXPECT_EQ(BE32(h + 52), lut16 ? 2363u : 2364u);  // output-only gives 2363
        EXPECT_EQ(BE32(h + 56), 0x00100000u);
        EXPECT_EQ(BE32(h + 60), 0u);
        EXPECT_EQ(BE32(h + 64), 0u);
        EXPECT_EQ(BE32(h + 68), 0x0000F6D5u);
        EXPECT_EQ(BE32(h + 72), 0x00010000u);
        EXPECT_EQ(BE32(h + 76), 0x0000D32Cu);
        EXPECT_EQ(BE32(h + 80), Sig("WQTN"));

        // Creation order, 4-byte aligned data.
        const char* order[] = {"A2B0", "A2B2", "A2B1", "B2A0", "B2A1", "B2A2",
                               "gamt", "wtpt", "bkpt", "cprt", "desc"};
        // Offset 128 holds the tag count. The table that follows has 12-byte entries of signature,
        // offset and size, and they must appear in creation order.
        ASSERT_EQ(BE32(h + 128), 11u);
        for (int t = 0; t < 11; ++t) {
            const uint8_t* entry = h + 132 + 12 * t;
            EXPECT_EQ(BE32(entry), Sig(order[t])) << t;
            EXPECT_EQ(BE32(entry + 4) % 4, 0u) << order[t];
            // Each tag's data must lie wholly inside the file.
            EXPECT_LE(BE32(entry + 4) + BE32(entry + 8), bytes.size());
        }

        const auto profile = PCMProfile::FromBytes(bytes);
        ASSERT_TRUE(profile);
        const size_t lutSize = lut16 ? 218750 : 109399;
        for (const char* t : {"A2B0", "A2B1", "A2B2", "B2A0", "B2A1", "B2A2"}) {
            const std::vector<uint8_t>& tag = Tag(*profile, t);
            EXPECT_EQ(tag.size(), lutSize) << t;
            EXPECT_EQ(BE32(tag.data()), Sig(lut16 ? "mft2" : "mft1")) << t;
            // Every intent table uses a 33-point grid.
            EXPECT_EQ(tag[10], 33) << t;
        }
        // The two tags must match byte for byte.
        EXPECT_EQ(Tag(*profile, "A2B2"), Tag(*profile, "A2B0"));
        const std::vector<uint8_t>& gamut = Tag(*profile, "gamt");
        ASSERT_EQ(gamut.size(), 37013u);
        EXPECT_EQ(BE32(gamut.data()), Sig("mft1"));
        // Byte 9 is the output channel count; the gamut table has one output.
        EXPECT_EQ(gamut[9], 1);
        // 48+768 is where the CLUT starts after three 256-byte input tables, so this is the value
        // at grid point (0,0,0).
        EXPECT_EQ(gamut[48 + 768], 255);
        // An XYZ tag is an 8-byte type header plus three 4-byte fixed-point numbers.
        EXPECT_EQ(Tag(*profile, "wtpt").size(), 20u);
        EXPECT_EQ(Tag(*profile, "bkpt").size(), 20u);
        const std::vector<uint8_t>& desc = Tag(*profile, "desc");
        ASSERT_EQ(desc.size(), size_t((5 | 3) + 99));
        // Byte 8 of the description holds its ASCII count: the five letters of "Tests" plus the
        // terminating NUL make 6.
        EXPECT_EQ(BE32(&desc[8]), 6u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&desc[12])), "Tests");
        const std::vector<uint8_t>& cprt = Tag(*profile, "cprt");
        EXPECT_EQ(BE32(cprt.data()), Sig("text"));
        EXPECT_EQ(cprt.size(), 8 + std::strlen(CSProfileBuilder::CopyrightText()) + 1);
    }
}

TEST_F(ProfileBytes, LittleCMSTransformsEveryIntentBothWays)
{
    for (bool lut16 : {false, true}) {
        const std::vector<uint8_t> bytes = BuildBytes(225, lut16, false, false);
        cvx::lcms::Profile printer(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
        ASSERT_TRUE(printer);
        cvx::lcms::Profile lab(cmsCreateLab2Profile(nullptr));
        // All four intents must give working transforms in both directions. White is checked only
        // for the first three, because absolute colorimetric keeps the paper's own white instead
        // of mapping it to L 100.
        for (cmsUInt32Number intent = 0; intent <= 3; ++intent) {
            SCOPED_TRACE(intent);
            cvx::lcms::Transform toLab(cmsCreateTransform(printer.get(), TYPE_RGB_8, lab.get(),
                                                          TYPE_Lab_DBL, intent, 0));
            cvx::lcms::Transform toDevice(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, printer.get(),
                                                             TYPE_RGB_8, intent, 0));
            ASSERT_TRUE(toLab);
            ASSERT_TRUE(toDevice);
            const uint8_t white[3] = {255, 255, 255};
            cmsCIELab out;
            cmsDoTransform(toLab.get(), white, &out, 1);
            if (intent != INTENT_ABSOLUTE_COLORIMETRIC) {
                EXPECT_NEAR(out.L, 100.0, 0.5);
            }
        }
        EXPECT_TRUE(cmsIsTag(printer.get(), cmsSigGamutTag));
        EXPECT_TRUE(cmsIsTag(printer.get(), cmsSigProfileDescriptionTag));
        const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(printer.get(), cmsSigMediaWhitePointTag));
        ASSERT_NE(wtpt, nullptr);
        // The media white point's Y must be above 0.8.
        EXPECT_GT(wtpt->Y, 0.8);
    }
}

TEST_F(ProfileBytes, InverseTagsMapLabWhiteAndBlackToTheDevice)
{
    for (bool lut16 : {false, true}) {
        const auto profile = PCMProfile::FromBytes(BuildBytes(125, lut16, false, false));
        ASSERT_TRUE(profile);
        // Full device value for the table's precision.
        const uint32_t full = lut16 ? 65535 : 255;
        for (const char* t : {"B2A0", "B2A1", "B2A2"}) {
            // On a 33-point grid, index 32 is the top of the L axis and 16 is the middle of the a
            // and b axes. The top maps to full device values on all three channels, and index 0 on
            // the L axis maps to zero.
            EXPECT_EQ(ClutEntry(Tag(*profile, t), 32, 16, 16), (std::vector<uint32_t>{full, full, full})) << t;
            EXPECT_EQ(ClutEntry(Tag(*profile, t), 0, 16, 16), (std::vector<uint32_t>{0, 0, 0})) << t;
        }
    }
}

TEST_F(ProfileBytes, IntentSwitchExchangesPerceptualAndSaturation)
{
    // Two builds that differ only in intentSwitch.
    const auto plain = PCMProfile::FromBytes(BuildBytes(125, false, false, false));
    const auto switched = PCMProfile::FromBytes(BuildBytes(125, false, false, true));
    ASSERT_TRUE(plain && switched);
    EXPECT_EQ(Tag(*plain, "B2A0"), Tag(*switched, "B2A2"));
    EXPECT_EQ(Tag(*plain, "B2A2"), Tag(*switched, "B2A0"));
    EXPECT_EQ(Tag(*plain, "B2A1"), Tag(*switched, "B2A1"));
    // Without this check an unchanged swap of two equal tables would pass unnoticed.
    EXPECT_NE(Tag(*plain, "B2A0"), Tag(*plain, "B2A2"));
}

// FNV-1a of the profile bytes: a change of any byte changes it.
uint64_t Fingerprint(const std::vector<uint8_t>& bytes)
{
    // These are the 64-bit FNV offset basis and FNV prime. The fold is xor first, then multiply,
    // once per byte.
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// The profiles of the three chart sizes, plain and with adjustments in the
// 16-bit form, pinned to the bytes they had when recorded: speed work on the
// build must not move a single byte.
TEST_F(ProfileBytes, ProfilesKeepTheirRecordedBytes)
{
    struct Case {
        long count;
        bool adjusted;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        // Builds in a row share their working space and table form, as the
        // program's do.
        {125, false, 0x38a6ac3a4e1efe96ull}, {225, false, 0x817e1b4d151bf4bdull},
        {729, false, 0x57cff285166cdaa8ull}, {125, true, 0xf7c34f805d62c3cfull},
        {225, true, 0xb51172559a60c037ull},  {729, true, 0x6ba44e0c6ec04578ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.adjusted ? " adjusted" : " plain"));
        BuildInput in(Model(), c.count);
        // The adjusted builds switch on the 16-bit tables and the intent swap and move several
        // sliders at once, so a byte change in any adjustment path moves the fingerprint.
        if (c.adjusted) {
            in.record.lut16 = 1;
            in.record.intentSwitch = 1;
            in.record.brightnessStep = 8;
            in.record.contrastStep = 3;
            in.record.saturationStep = -2;
            in.record.balanceSteps[0] = 2;
            in.record.balanceSteps[2] = -1;
            in.record.shadowDetail = 5;
        }
        std::vector<uint8_t> bytes;
        ASSERT_EQ(Build(in.record, &bytes), 0);
        // On failure the new fingerprint is printed in hex, ready to compare with the table.
        EXPECT_EQ(Fingerprint(bytes), c.fingerprint) << std::hex << "0x" << Fingerprint(bytes);
    }
}

TEST_F(ProfileBytes, SameInputAndClockGiveTheSameBytes)
{
    // Equal only because the fixed clock makes the header dates agree; any other source of
    // variation would show up here.
    EXPECT_EQ(BuildBytes(150, false, false, false), BuildBytes(150, false, false, false));
}

// With the output-only flag A2B1 comes from LUT Lab cells; its 16-bit form
// uses the connection space encoding of the 8-bit form: paper white is L
// 0xFF00 with a and b 0x8000.
TEST_F(ProfileBytes, OutputOnlyFloatCellsUseTheLabEncoding)
{
    for (bool lut16 : {false, true}) {
        // The 729 chart with output-only set, in both table precisions.
        const auto profile = PCMProfile::FromBytes(BuildBytes(729, lut16, true, false));
        ASSERT_TRUE(profile);
        // Grid point (32,32,32) is full device value on every input, that is, paper white.
        const std::vector<uint32_t> white = ClutEntry(Tag(*profile, "A2B1"), 32, 32, 32);
        const std::vector<uint32_t> expected =
            lut16 ? std::vector<uint32_t>{0xFF00, 0x8000, 0x8000} : std::vector<uint32_t>{255, 128, 128};
        EXPECT_EQ(white, expected);
    }
}

}  // namespace
