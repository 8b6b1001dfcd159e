// The colour-management layer: our profile serialisation, profiles, tags and
// transforms on Little CMS.
#include "LcmsHandles.h"
#include "PCM.h"
#include "PCMProfile.h"
#include "TestProfiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Packs four characters big-endian into a 32-bit ICC signature. Each one goes through uint8_t
// first, so a high byte does not sign-extend.
constexpr uint32_t Sig(const char* s)
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3]));
}

// Writes a 32-bit value as four big-endian bytes, the order ICC data uses.
std::vector<uint8_t> BE32(uint32_t v)
{
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

// The tag is its type signature, four reserved zero bytes, then the three 32-bit values. Little
// CMS later reads the white point built from this as X = 0.9642.
std::vector<uint8_t> XYZTag(int32_t x, int32_t y, int32_t z)
{
    std::vector<uint8_t> t = BE32(Sig("XYZ "));
    Append(t, BE32(0));
    Append(t, BE32(uint32_t(x)));
    Append(t, BE32(uint32_t(y)));
    Append(t, BE32(uint32_t(z)));
    return t;
}

// An 8-bit LUT tag, 3 in and 3 out, 2 grid points, identity everywhere.
std::vector<uint8_t> IdentityLut8()
{
    // Layout: type signature, reserved word, 3 inputs, 3 outputs, 2 grid points and a pad byte.
    // Then a 3×3 matrix with 0x00010000 (1.0) on the diagonal, three 256-entry identity input
    // curves, 8 grid cells of three bytes at 0 or 255, and three identity output curves.
    std::vector<uint8_t> t = BE32(Sig("mft1"));
    Append(t, BE32(0));
    Append(t, {3, 3, 2, 0});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Append(t, BE32(r == c ? 0x00010000 : 0));
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < 256; ++i)
            t.push_back(uint8_t(i));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k)
                Append(t, {uint8_t(i * 255), uint8_t(j * 255), uint8_t(k * 255)});
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < 256; ++i)
            t.push_back(uint8_t(i));
    return t;
}

std::vector<uint8_t> TextTag(const std::string& text)
{
    // Type signature, reserved word, then the text with a NUL terminator.
    std::vector<uint8_t> t = BE32(Sig("text"));
    Append(t, BE32(0));
    t.insert(t.end(), text.begin(), text.end());
    t.push_back(0);
    return t;
}

// A printer profile the way the writer assembles one.
PCM::ProfileOwner WriterStyleProfile()
{
    // EXPECT rather than ASSERT lets the helper still return the profile if a step fails.
    PCMProfileRef ref = nullptr;
    EXPECT_EQ(PCM::NewMemoryBasedProfile(&ref), 0);
    PCM::ProfileOwner profile(ref);
    ProfileHeader h{};
    EXPECT_EQ(PCM::GetProfileHeader(profile.get(), &h), 0);
    h.cmmType = Sig("appl");
    h.version = 0x02000000;
    h.deviceClass = Sig("prtr");
    h.dataColorSpace = Sig("RGB ");
    h.connectionSpace = Sig("Lab ");
    h.signature = Sig("acsp");
    h.platform = Sig("APPL");
    h.flags = 0x000A0000;
    h.manufacturer = Sig("appl");
    h.model = 2364;
    h.attributes[0] = 0x00100000;
    h.renderingIntent = 0;
    h.illuminant[0] = 0x0000F6D5;
    h.illuminant[1] = 0x00010000;
    h.illuminant[2] = 0x0000D32C;
    h.creator = Sig("WQTN");
    EXPECT_EQ(PCM::SetProfileHeader(profile.get(), &h), 0);
    const std::vector<uint8_t> lut = IdentityLut8();
    // The five LUT tags are written from the same bytes. A2B2 is then added as a reference to
    // A2B0, and with the three small tags that makes nine.
    for (const char* tag : {"A2B0", "A2B1", "B2A0", "B2A1", "B2A2"})
        EXPECT_EQ(PCM::SetProfileElement(profile.get(), Sig(tag),
                                         uint32_t(lut.size()), lut.data()),
                  0);
    EXPECT_EQ(PCM::SetProfileElementReference(profile.get(), Sig("A2B0"), Sig("A2B2")), 0);
    const std::vector<uint8_t> wtpt = XYZTag(0x0000F6D5, 0x00010000, 0x0000D32C);
    const std::vector<uint8_t> bkpt = XYZTag(0, 0, 0);
    const std::vector<uint8_t> cprt = TextTag("Copyright test");
    EXPECT_EQ(PCM::SetProfileElement(profile.get(), Sig("wtpt"), uint32_t(wtpt.size()), wtpt.data()), 0);
    EXPECT_EQ(PCM::SetProfileElement(profile.get(), Sig("bkpt"), uint32_t(bkpt.size()), bkpt.data()), 0);
    EXPECT_EQ(PCM::SetProfileElement(profile.get(), Sig("cprt"), uint32_t(cprt.size()), cprt.data()), 0);
    return profile;
}

PCM::ProfileOwner OpenFromMemory(std::vector<uint8_t>& bytes)
{
    // The in-memory location passes the address of a pointer to the bytes, not the bytes
    // themselves.
    uint8_t* p = bytes.data();
    ProfileLocation loc;
    loc.locType = kLocationInMemory;
    loc.u.handle = &p;
    PCMProfileRef ref = nullptr;
    EXPECT_EQ(PCM::OpenProfile(&ref, &loc, int64_t(bytes.size())), 0);
    return PCM::ProfileOwner(ref);
}

}  // namespace

TEST(PCMProfile, NewProfileHoldsAFullHeader)
{
    PCMProfileRef ref = nullptr;
    ASSERT_EQ(PCM::NewMemoryBasedProfile(&ref), 0);
    PCM::ProfileOwner profile(ref);
    ProfileHeader h{};
    // The header is filled with 0xAB first, so any field GetProfileHeader left unwritten would
    // show.
    std::memset(&h, 0xAB, sizeof h);
    ASSERT_EQ(PCM::GetProfileHeader(profile.get(), &h), 0);
    EXPECT_EQ(h.signature, Sig("acsp"));
    EXPECT_EQ(h.version, 0x02100000u);
    EXPECT_EQ(h.model, 0u);
    EXPECT_EQ(profile->TagCount(), 0u);
    const std::vector<uint8_t> bytes = profile->Serialise();
    // A new profile serialises to 132 bytes: the 128-byte header and a 4-byte tag count of zero.
    EXPECT_EQ(bytes.size(), 132u);
}

TEST(PCMProfile, WriterProfileOpensInLittleCMSWithExactHeader)
{
    PCM::ProfileOwner profile = WriterStyleProfile();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PCM::CopyProfileData(profile.get(), &bytes), 0);

    // Header fields land at their ICC offsets, size filled in.
    ASSERT_GE(bytes.size(), 132u);
    // Bytes 0 to 3 hold the total size. The other checks find CMM type at 4, model at 52,
    // illuminant X at 68 and creator at 80.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), BE32(uint32_t(bytes.size())));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8), BE32(Sig("appl")));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 52, bytes.begin() + 56), BE32(2364));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 68, bytes.begin() + 72), BE32(0x0000F6D5));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 80, bytes.begin() + 84), BE32(Sig("WQTN")));
    EXPECT_EQ(bytes.size() % 4, 0u);

    cvx::lcms::Profile lcms(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
    ASSERT_TRUE(lcms);
    EXPECT_EQ(cmsGetDeviceClass(lcms.get()), cmsSigOutputClass);
    EXPECT_EQ(cmsGetColorSpace(lcms.get()), cmsSigRgbData);
    EXPECT_EQ(cmsGetPCS(lcms.get()), cmsSigLabData);
    EXPECT_EQ(cmsGetEncodedICCversion(lcms.get()), 0x02000000u);
    EXPECT_EQ(cmsGetHeaderModel(lcms.get()), 2364u);
    EXPECT_EQ(cmsGetHeaderCreator(lcms.get()), Sig("WQTN"));
    // Little CMS counts nine tags, the A2B2 reference among them.
    EXPECT_EQ(cmsGetTagCount(lcms.get()), 9);
    for (const char* tag : {"A2B0", "A2B1", "A2B2", "B2A0", "B2A1", "B2A2", "wtpt", "bkpt", "cprt"})
        EXPECT_TRUE(cmsIsTag(lcms.get(), cmsTagSignature(Sig(tag))))
            << tag;
    const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(lcms.get(), cmsSigMediaWhitePointTag));
    ASSERT_NE(white, nullptr);
    EXPECT_NEAR(white->X, 0.9642, 1e-4);
    EXPECT_NEAR(white->Z, 0.8249, 1e-4);
    EXPECT_NE(cmsReadTag(lcms.get(), cmsSigAToB0Tag), nullptr);
    EXPECT_NE(cmsReadTag(lcms.get(), cmsSigAToB2Tag), nullptr);
    EXPECT_NE(cmsReadTag(lcms.get(), cmsSigCopyrightTag), nullptr);

    // Identical tag data is stored once: A2B2 shares A2B0's block.
    const std::size_t lutSize = IdentityLut8().size();
    // Six tags carry LUT data, but the bound leaves room for only three copies of it, so identical
    // blocks must be stored once.
    EXPECT_LT(bytes.size(), 132 + 9 * 12 + 3 * lutSize + 200);
}

TEST(PCMProfile, ParsesAndReserialisesLittleCMSProfiles)
{
    for (const std::vector<uint8_t>& original :
         {cvxtest::SRGBProfile(), cvxtest::LabProfile(), cvxtest::WideRGBProfile()}) {
        std::unique_ptr<PCMProfile> parsed = PCMProfile::FromBytes(original);
        ASSERT_TRUE(parsed);
        // From byte 4 on, the parsed header matches the original. The size in bytes 0 to 3 is left
        // out of the comparison.
        EXPECT_TRUE(std::equal(parsed->Header().begin() + 4, parsed->Header().end(), original.begin() + 4));
        const std::vector<uint8_t> again = parsed->Serialise();
        cvx::lcms::Profile lcms(cmsOpenProfileFromMem(again.data(), cmsUInt32Number(again.size())));
        ASSERT_TRUE(lcms);
        std::unique_ptr<PCMProfile> reparsed = PCMProfile::FromBytes(again);
        ASSERT_TRUE(reparsed);
        // A second parse and serialise must reproduce the same bytes, so the writer's output is
        // stable.
        EXPECT_EQ(reparsed->Serialise(), again);
    }
}

TEST(PCMProfile, RefusesMalformedBytes)
{
    std::vector<uint8_t> good = cvxtest::SRGBProfile();
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // The cases are: a file shorter than the header, a broken signature at byte 36, a declared
    // size 8 more than the bytes, a tag count with high byte 0x7F, a first tag offset at 136 with
    // high byte 0x7F, and a first tag size at 140 with high byte 0xFF.
    const Case cases[] = {
        {"too small", [](std::vector<uint8_t>& b) { b.assign(b.begin(), b.begin() + 100); }},
        {"no acsp", [](std::vector<uint8_t>& b) { b[36] = 'x'; }},
        {"cut off",
         [](std::vector<uint8_t>& b) {
             const uint32_t declared = uint32_t(b.size()) + 8;
             b[0] = uint8_t(declared >> 24), b[1] = uint8_t(declared >> 16);
             b[2] = uint8_t(declared >> 8), b[3] = uint8_t(declared);
         }},
        {"huge tag count", [](std::vector<uint8_t>& b) { b[128] = 0x7F; }},
        {"tag beyond end", [](std::vector<uint8_t>& b) { b[132 + 4] = 0x7F; }},
        {"tag size overflow", [](std::vector<uint8_t>& b) { b[132 + 8] = 0xFF; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        EXPECT_EQ(PCMProfile::FromBytes(bytes), nullptr) << c.what;
        uint8_t* p = bytes.data();
        ProfileLocation loc;
        loc.u.handle = &p;
        // ref starts non-null so the test can see that a failed open sets it to null.
        PCMProfileRef ref = reinterpret_cast<PCMProfileRef>(&loc);
        EXPECT_EQ(PCM::OpenProfile(&ref, &loc, int64_t(bytes.size())), -1) << c.what;
        EXPECT_EQ(ref, nullptr);
    }
}

TEST(PCM, OpenProfileRefusesBadLocations)
{
    PCMProfileRef ref = nullptr;
    ProfileLocation loc;
    // Refused cases: an unknown location type, a null handle, a handle to a null pointer, a
    // missing file and a directory.
    loc.locType = 2;
    EXPECT_EQ(PCM::OpenProfile(&ref, &loc, 100), -1);
    EXPECT_EQ(ref, nullptr);

    loc.locType = kLocationInMemory;
    loc.u.handle = nullptr;
    EXPECT_EQ(PCM::OpenProfile(&ref, &loc, 100), -1);
    uint8_t* nullBytes = nullptr;
    loc.u.handle = &nullBytes;
    EXPECT_EQ(PCM::OpenProfile(&ref, &loc, 100), -1);
    EXPECT_EQ(ref, nullptr);

    loc.locType = kLocationFile;
    std::strcpy(loc.u.path, "/nonexistent/profile.icc");
    EXPECT_EQ(PCM::OpenProfile(&ref, &loc, 0), -1);
    std::strcpy(loc.u.path, "/tmp");
    EXPECT_EQ(PCM::OpenProfile(&ref, &loc, 0), -1);  // a directory
}

TEST(PCM, FileProfilesUseAtMost1023PathBytes)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("cvx_pcm_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = dir.string() + "/";
    const std::string name = "p.icc";
    // Each step adds 2 bytes and stops once size + 5 is 1022 or 1023. In the 1022 case one more
    // slash brings the path to exactly 1023 bytes.
    while (path.size() + name.size() + 2 <= 1023)
        path += "./";
    if (path.size() + name.size() < 1023)
        path += "/";  // a doubled slash keeps the path valid
    path += name;
    ASSERT_EQ(path.size(), 1023u);

    PCM::ProfileOwner source = WriterStyleProfile();
    ProfileLocation loc;
    loc.locType = kLocationFile;
    std::memcpy(loc.u.path, path.data(), path.size());
    loc.u.path[path.size()] = '\0';
    PCMProfileRef copy = nullptr;
    // Copying to a file location yields a profile that serialises the same as its source.
    ASSERT_EQ(PCM::CopyProfile(&copy, &loc, source.get()), 0);
    PCM::ProfileOwner copied(copy);
    EXPECT_EQ(copied->Serialise(), source->Serialise());

    // No NUL in the field: only the first 1023 bytes count.
    loc.u.path[1023] = 'x';
    PCMProfileRef opened = nullptr;
    // Byte 1023 is not NUL, yet the open succeeds and GetProfileLocation reports the 1023-byte
    // path.
    ASSERT_EQ(PCM::OpenProfile(&opened, &loc, 0), 0);
    PCM::ProfileOwner reopened(opened);
    ProfileLocation where;
    ASSERT_EQ(PCM::GetProfileLocation(reopened.get(), &where), 0);
    EXPECT_EQ(where.locType, kLocationFile);
    EXPECT_EQ(std::string(where.u.path), path);

    ProfileLocation memory;
    ASSERT_EQ(PCM::GetProfileLocation(source.get(), &memory), 0);
    EXPECT_EQ(memory.locType, kLocationInMemory);
    // A memory-based profile reports kLocationInMemory with a null handle.
    EXPECT_EQ(memory.u.handle, nullptr);
    std::filesystem::remove_all(dir);
}

TEST(PCM, TagsReadWriteAndReference)
{
    PCM::ProfileOwner profile = WriterStyleProfile();
    std::vector<uint8_t> hundred(100);
    for (std::size_t i = 0; i < hundred.size(); ++i)
        hundred[i] = uint8_t(i);
    ASSERT_EQ(PCM::SetProfileElement(profile.get(), Sig("zzzz"), 100, hundred.data()), 0);

    uint8_t buffer[16] = {};
    uint32_t size = 10;
    bool refs = true;
    // size is both the buffer's capacity on input and the tag's full length on output. Only 10
    // bytes are copied and 100 is reported. refs is false for a tag stored directly.
    ASSERT_EQ(PCM::GetProfileElement(profile.get(), Sig("zzzz"), &size, &refs, buffer), 0);
    EXPECT_EQ(size, 100u);
    EXPECT_FALSE(refs);
    EXPECT_EQ(buffer[9], 9);
    EXPECT_EQ(buffer[10], 0);  // only the capacity was copied
    size = 0;
    // With no buffer, the call only reports the size. A missing tag gives −1.
    ASSERT_EQ(PCM::GetProfileElement(profile.get(), Sig("zzzz"), &size, nullptr, nullptr), 0);
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(PCM::GetProfileElement(profile.get(), Sig("none"), &size, nullptr, nullptr), -1);

    const std::size_t before = profile->TagCount();
    // A reference from a missing tag fails and adds no tag.
    EXPECT_EQ(PCM::SetProfileElementReference(profile.get(), Sig("none"), Sig("copy")), -1);
    EXPECT_EQ(profile->TagCount(), before);
    bool exists = true;
    ASSERT_EQ(PCM::ProfileElementExists(profile.get(), Sig("copy"), &exists), 0);
    EXPECT_FALSE(exists);
    ASSERT_EQ(PCM::ProfileElementExists(profile.get(), Sig("A2B2"), &exists), 0);
    EXPECT_TRUE(exists);
    // The reference reads back with the same data as the tag it points at.
    EXPECT_EQ(*profile->FindTag(Sig("A2B2")), *profile->FindTag(Sig("A2B0")));

    EXPECT_EQ(PCM::SetProfileElement(nullptr, Sig("zzzz"), 1, hundred.data()), -1);
    EXPECT_EQ(PCM::SetProfileElement(profile.get(), Sig("zzzz"), 1, nullptr), -1);
    EXPECT_EQ(PCM::TagSignatureString(0x77747074), "wtpt");

    uint32_t working = 0;
    ASSERT_EQ(PCM::GetWorkingProfileSize(profile.get(), &working), 0);
    // The working size equals the serialised length.
    EXPECT_EQ(working, profile->Serialise().size());
}

TEST(PCM, MatchColorsConvertsInPlaceAndIgnoresTheSpaces)
{
    std::vector<uint8_t> srgb = cvxtest::SRGBProfile();
    std::vector<uint8_t> labBytes = cvxtest::LabProfile();
    PCM::ProfileOwner rgb = OpenFromMemory(srgb);
    PCM::ProfileOwner lab = OpenFromMemory(labBytes);
    PCMTransformRef ref = nullptr;
    ASSERT_EQ(PCM::NewColorTransform(&ref, rgb.get(), lab.get()), 0);
    PCM::TransformOwner toLab(ref);

    PCMColor one{};
    // A count of 0 and a null transform are both refused.
    EXPECT_EQ(PCM::MatchColors(toLab.get(), kPCMRGBSpace, kPCMLabSpace, 0, &one), -1);
    EXPECT_EQ(PCM::MatchOneColor(nullptr, kPCMRGBSpace, kPCMLabSpace, &one), -1);

    PCMColor colors[3]{};
    colors[0].rgb = {65535, 65535, 65535};
    colors[1].rgb = {0, 0, 0};
    colors[2].rgb = {65535, 0, 0};
    PCMColor swapped = colors[2];
    ASSERT_EQ(PCM::MatchColors(toLab.get(), kPCMRGBSpace, kPCMLabSpace, 3, colors), 0);
    // Lab comes out in 16-bit encoding: white is near L 0xFF00 with a and b at the 0x8000
    // midpoint, and black has L of at most 2.
    EXPECT_NEAR(colors[0].Lab.L, 0xFF00, 4);
    EXPECT_NEAR(colors[0].Lab.a, 0x8000, 4);
    EXPECT_NEAR(colors[0].Lab.b, 0x8000, 4);
    EXPECT_LE(colors[1].Lab.L, 2);
    // swapped is a copy of red. Even with the spaces given the other way round, it converts to
    // exactly the bytes the red RGB got, so the space arguments are ignored.
    ASSERT_EQ(PCM::MatchOneColor(toLab.get(), kPCMLabSpace, kPCMRGBSpace, &swapped), 0);
    EXPECT_EQ(std::memcmp(&swapped, &colors[2], sizeof swapped), 0);
}

TEST(PCM, TransformSetsTakeIntentsOrTheHeaders)
{
    std::vector<uint8_t> srgb = cvxtest::SRGBProfile();
    std::vector<uint8_t> labBytes = cvxtest::LabProfile();
    PCM::ProfileOwner rgb = OpenFromMemory(srgb);
    PCM::ProfileOwner lab = OpenFromMemory(labBytes);

    auto convert = [](PCMTransformRef t) {
        PCMColor c{};
        c.rgb = {40000, 20000, 10000};
        EXPECT_EQ(PCM::MatchOneColor(t, 0, 0, &c), 0);
        return c.Lab;
    };
    PCMTransformRef headerRef = nullptr, oddRef = nullptr, absRef = nullptr, listRef = nullptr;
    ASSERT_EQ(PCM::NewColorTransform(&headerRef, rgb.get(), lab.get()), 0);
    // Intents 7 and −1 give the same result as the header-based transform. Intent 3 on both
    // matches the entry list built with intent 3.
    ASSERT_EQ(PCM::NewColorTransformSet(&oddRef, 7, -1, rgb.get(), lab.get()), 0);
    ASSERT_EQ(PCM::NewColorTransformSet(&absRef, 3, 3, rgb.get(), lab.get()), 0);
    const PCM::ProfileEntries entries{{rgb.get(), 3, PCM::TransformTag::DeviceToPCS},
                                      {lab.get(), 3, PCM::TransformTag::PCSToDevice}};
    ASSERT_EQ(PCM::NewColorTransformSet(&listRef, &entries), 0);
    PCM::TransformOwner header(headerRef), odd(oddRef), absolute(absRef), list(listRef);

    const PCMLabColor h = convert(header.get()), o = convert(odd.get());
    EXPECT_EQ(std::memcmp(&h, &o, sizeof h), 0);
    const PCMLabColor a = convert(absolute.get()), l = convert(list.get());
    EXPECT_EQ(std::memcmp(&a, &l, sizeof a), 0);

    int profileOwnerSentinel = 0;
    // The output starts non-null so the test can see that each failure sets it to null. A null
    // profile, a null list and a call with a null profile among its profiles are all refused.
    // Disposing null is accepted.
    PCMTransformRef none = reinterpret_cast<PCMTransformRef>(&profileOwnerSentinel);
    EXPECT_EQ(PCM::NewColorTransform(&none, nullptr, lab.get()), -1);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(PCM::NewColorTransformSet(&none, nullptr), -1);
    EXPECT_EQ(PCM::NewColorTransformSet(&none, 0, 0, 0, 0, rgb.get(), lab.get(), nullptr, lab.get()), -1);
    PCM::DisposeColorTransform(nullptr);
}

TEST(PCM, SystemProfileIsLittleCMSsRGB)
{
    PCMProfileRef ref = nullptr;
    ASSERT_EQ(PCM::GetSystemProfile(&ref), 0);
    PCM::ProfileOwner system(ref);
    std::vector<uint8_t> expected = cvxtest::SRGBProfile();
    std::unique_ptr<PCMProfile> parsed = PCMProfile::FromBytes(expected);
    ASSERT_TRUE(parsed);
    // The system profile is compared with the Little CMS sRGB bytes after both go through this
    // layer's parse and serialise.
    EXPECT_EQ(system->Serialise(), parsed->Serialise());
}
