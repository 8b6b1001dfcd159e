// The profiling job: construction with the engine's job, the small
// operations, the chart's last index and extra-patch positions, and the
// colour conversions with the working-space profiles.
#include "Profiler.h"

#include <fstream>

#include "AppHooks.h"
#include "Corvex3PrintApp.h"
#include "EngineLibrary.h"
#include "TextCatalogue.h"
#include "ZKSpectro.h"

namespace cvx::profiling {
namespace {

// Positions in the 729-patch cube of the 25 extra patches (entries 0 to 24)
// and of the 75 further ones (25 to 99), in the order the build hands them on.
constexpr std::array<std::int64_t, Profiler::kExtraColorCount> kExtraColorIndices = {
    1,   9,   10,  11,  19,  81,  82,  90,  91,  101, 163, 171, 172, 273, 455, 556, 557, 565, 637, 638,
    646, 647, 718, 719, 727, 3,   12,  21,  27,  28,  29,  30,  83,  92,  99,  100, 111, 165, 173, 174,
    181, 183, 189, 190, 191, 192, 263, 264, 265, 272, 274, 281, 282, 283, 354, 355, 356, 363, 365, 372,
    373, 374, 445, 446, 447, 454, 456, 463, 464, 465, 536, 537, 538, 539, 545, 547, 554, 555, 563, 617,
    618, 619, 620, 626, 627, 628, 629, 635, 636, 644, 645, 698, 699, 700, 701, 707, 709, 716, 717, 725};

}  // namespace

// Every body here runs inside Guarded with this module's number and a location code. With
// skipEngine the engine is never asked and fInitialized stays false. Every method below that tests
// fInitialized then returns false without calling the engine, and the destructor frees nothing.
Profiler::Profiler(ProfilingHost& host, bool skipEngine) : fHost(host) {
    Guarded(fMyModuleNumber, kLocConstructor, [&] {
        fInitialized = false;
        fHasAllMeasurements = false;
        fFirstEmptySlot = -1;
        fAllow25Extra = fAllow75Extra = fUse25Extra = fUse75Extra = true;
        fHas125 = fHas25Extra = fHas75Extra = fHasGrays = false;
        fUseGraysExtra = true;
        fEZColors = false;
        // The lists start with one empty slot and one zero instead of being empty.
        fLabArray.assign(1, nullptr);
        fColorList.assign(1, 0);
        CreateExtraIndices();
        if (!skipEngine) {
            std::uint8_t hasCMS = 0;
            // The result sets fInitialized and the out byte sets fHasCMS; IsAlive needs both.
            fInitialized = EngineFunction<ZK_Spectro_InitProfiling_Fn>("ZK_Spectro_InitProfiling")(&hasCMS) != 0;
            fHasCMS = hasCMS != 0;
        }
        fWhitePositionIndices[0] = 728;
        fBlackPositionIndices[0] = 0;
        fGrayPositionIndices[0] = 364;
        fMeasWhiteLab = NewLab();
        fMeasBlackLab = NewLab();
        fRefWhiteLab = NewLab();
        fRefBlackLab = NewLab();
        fMeasDeviceName.clear();
        fXMLTemplate = fHost.DefaultTemplate();
    });
}

Profiler::~Profiler() {
    try {
        Guarded(fMyModuleNumber, kLocDestructor, [&] {
            // Only a job that the engine accepted is freed here.
            if (fInitialized) EngineFunction<ZK_Spectro_FreeProfiling_Fn>("ZK_Spectro_FreeProfiling")();
        });
    } catch (...) {
        // The report ended the run; a destructor cannot unwind it further.
    }
}

bool Profiler::IsAlive() const {
    return Guarded(fMyModuleNumber, kLocIsAlive, [&] { return fInitialized && fHasCMS; });
}

std::string Profiler::ErrorMessage(std::int64_t code) const {
    return Guarded(fMyModuleNumber, kLocErrorMessage, [&] {
        // The catalogue text's "#1" is replaced by the decimal code, so code 12 shows as 12.
        return cvx::core::ReplaceAll(NVK_21_Strings::kProfilingErrorMessage(), "#1", std::to_string(code));
    });
}

std::int64_t Profiler::GetNumLabColors() const {
    return Guarded(fMyModuleNumber, kLocGetNumLabColors, [&] { return fNumVals; });
}

bool Profiler::CopyLabArrayTo(LabRefList& dest) const {
    return Guarded(fMyModuleNumber, kLocCopyLabArrayTo, [&] {
        // dest needs more than fNumVals elements. With fNumVals 225, a dest of 225 gives lastIndex
        // 224 and returns false; a dest of 226 is filled. Values go into dest's existing objects,
        // so its slots must not be empty, and fLabArray needs fNumVals elements; otherwise At or
        // Deref raises.
        const std::int64_t lastIndex = static_cast<std::int64_t>(dest.size()) - 1;
        if (lastIndex < fNumVals) return false;
        for (std::int64_t i = 0; i < fNumVals; ++i) {
            const LabColor& from = cvx::fw::Deref(cvx::fw::At(fLabArray, i));
            cvx::fw::Deref(cvx::fw::At(dest, i)).Assign(from.L, from.a, from.b);
        }
        return true;
    });
}

void Profiler::FreeProfileMem() {
    // This call is not guarded and not checked against fInitialized, so the engine is called
    // whenever it runs.
    EngineFunction<ZK_Spectro_FreeProfileBuffer_Fn>("ZK_Spectro_FreeProfileBuffer")();
}

std::vector<LabColor> Profiler::LabValues() const {
    std::vector<LabColor> values;
    values.reserve(fLabArray.size());
    // An empty slot reads as (0, 0, 0) here, but as (100, 0, 0) in ShareLabValues.
    for (const LabRef& lab : fLabArray) values.push_back(lab ? *lab : LabColor());
    return values;
}

std::vector<LabColor>& Profiler::ShareLabValues() {
    std::vector<LabColor> values;
    values.reserve(fLabArray.size());
    for (const LabRef& lab : fLabArray) values.push_back(lab ? *lab : LabColor(100.0f, 0.0f, 0.0f));
    // Entries that pointed into the old storage are all replaced before
    // anything reads them again. They own nothing: the list is the job's own
    // and lives as long as the entries can.
    fSharedLabValues = std::move(values);
    // Each slot now points into the returned vector without owning it, so a write through either
    // is seen by the other. The objects the slots held before are released unless something else
    // shares them. Growing the vector would move its elements and leave the slots pointing at old
    // storage.
    for (std::size_t i = 0; i < fSharedLabValues.size(); ++i) fLabArray[i] = LabRef(LabRef(), &fSharedLabValues[i]);
    return fSharedLabValues;
}

// --- Chart indices and extra patches ---

void Profiler::CreateExtraIndices() {
    // Copies all 100 positions, so ExtraColorIndex accepts 0 to 99.
    Guarded(fMyModuleNumber, kLocCreateExtraIndices,
            [&] { fExtraColorIndices.assign(kExtraColorIndices.begin(), kExtraColorIndices.end()); });
}

void Profiler::SetExtraPatches(bool use25Extra, bool use75Extra, bool useGraysExtra, bool ezColors) {
    // Only stores the flags that GetMaxIndex reads; the allow and has flags stay untouched.
    Guarded(fMyModuleNumber, kLocSetExtraPatches, [&] {
        fUse25Extra = use25Extra;
        fUse75Extra = use75Extra;
        fUseGraysExtra = useGraysExtra;
        fEZColors = ezColors;
    });
}

std::int64_t Profiler::GetMaxIndex(std::int64_t n) const {
    return Guarded(fMyModuleNumber, kLocGetMaxIndex, [&] {
        // Wrapping arithmetic: the argument is not checked.
        const auto u = static_cast<std::uint64_t>(n);
        // n = 0 gives -1. For n = 5 with the constructor's flags (all extras on, no EZ): 124 + 25
        // + 75 + 238 = 462. With EZ colours it is 479, or 239 without grays. For n = 9 it is 728,
        // or 755 with EZ colours; adding grays gives 966 or 995.
        std::int64_t m = static_cast<std::int64_t>(u * u * u - 1);
        if (n == 5) {
            if (fUse25Extra) m += 25;
            if (fUse75Extra) m += 75;
            if (fUseGraysExtra) m += 238;
            if (fEZColors) m = fUseGraysExtra ? 479 : 239;
        } else if (n == 9) {
            if (fEZColors) m += 27;
            if (fUseGraysExtra) m += fEZColors ? 240 : 238;
        }
        return m;
    });
}

cvx::target::Integer Profiler::ExtraColorIndex(cvx::target::Integer j) const {
    // Raises the framework's out-of-bounds error for any j outside the stored positions.
    return cvx::fw::At(fExtraColorIndices, j);
}

// --- Colour conversions and working-space profiles ---

ProfileBuffer Profiler::LoadProfileData(const std::filesystem::path& file) {
    std::error_code ec;
    // An empty path or a missing file gives no buffer. The error_code keeps exists from throwing,
    // and any error it reports counts as missing.
    if (file.empty() || !std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The whole file is read as raw bytes, so an empty file gives an empty buffer, not nullopt.
    ByteBuffer bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

void Profiler::Load3Profiles(const std::string& path1, const std::string& path2, const std::string& path3,
                             ProfileBuffer& buffer1, ProfileBuffer& buffer2, ProfileBuffer& buffer3) {
    const std::string* paths[] = {&path1, &path2, &path3};
    ProfileBuffer* buffers[] = {&buffer1, &buffer2, &buffer3};
    for (int k = 0; k < 3; ++k) {
        const std::filesystem::path file(*paths[k]);
        std::error_code ec;
        // Stops at the first empty or missing path. Earlier buffers are filled; that buffer and
        // the later ones keep what the caller passed in.
        if (file.empty() || !std::filesystem::exists(file, ec)) return;
        *buffers[k] = LoadProfileData(file);
    }
}

bool Profiler::UseRGBSetup(const std::string& profilingSpacePath, const std::string& conversionProfilePath,
                           const std::string& workingSpacePath) {
    return Guarded(fMyModuleNumber, kLocUseRGBSetup, [&] {
        ProfileBuffer buffer1, buffer2, buffer3;
        Load3Profiles(profilingSpacePath, conversionProfilePath, workingSpacePath, buffer1, buffer2, buffer3);
        // The profiles are read before this test, so an uninitialised job still reads the files. A
        // missing first or second profile raises NilObjectException.
        if (!fInitialized) return false;
        if (!buffer1 || !buffer2) throw cvx::fw::NilObjectException("working-space profile not loaded");
        return EngineFunction<ZK_Spectro_UseRGBSetup_Fn>("ZK_Spectro_UseRGBSetup")(
                   buffer1->data(), static_cast<std::int64_t>(buffer1->size()), buffer2->data(),
                   static_cast<std::int64_t>(buffer2->size())) != 0;
    });
}

namespace {

// The engine's conversion; the outputs are written only when it converted.
bool EngineRGB2Lab(std::int64_t red, std::int64_t green, std::int64_t blue, float& L, float& a, float& b) {
    float outL = 0.0f, outA = 0.0f, outB = 0.0f;
    if (EngineFunction<ZK_Spectro_RGB2Lab_Fn>("ZK_Spectro_RGB2Lab")(red, green, blue, &outL, &outA, &outB) == 0)
        return false;
    L = outL;
    a = outA;
    b = outB;
    return true;
}

}  // namespace

bool Profiler::RGB2Lab(std::int64_t red, std::int64_t green, std::int64_t blue, float& L, float& a, float& b) {
    return Guarded(fMyModuleNumber, kLocRGB2LabValues, [&] {
        // The && skips the engine when the job is uninitialised, leaving the outputs as they were.
        return fInitialized && EngineRGB2Lab(red, green, blue, L, a, b);
    });
}

bool Profiler::RGB2Lab(PackedColor color, LabColor& lab) {
    return Guarded(fMyModuleNumber, kLocRGB2LabPacked, [&] {
        // Red is bits 16 to 23, green 8 to 15 and blue 0 to 7, so 0x336699 gives 51, 102, 153.
        return fInitialized && EngineRGB2Lab((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, lab.L,
                                             lab.a, lab.b);
    });
}

bool Profiler::RGB2Lab(const RGBColor& rgb, LabColor& lab) {
    return Guarded(fMyModuleNumber, kLocRGB2LabObject, [&] {
        return fInitialized && EngineRGB2Lab(rgb.R, rgb.G, rgb.B, lab.L, lab.a, lab.b);
    });
}

bool Profiler::Lab2RGB(const LabColor& lab, PackedColor& color) {
    return Guarded(fMyModuleNumber, kLocLab2RGBPacked, [&] {
        if (!fInitialized) return false;
        std::int64_t r = 0, g = 0, b = 0;
        // The reverse conversion goes through the host's matching with the display transform, not
        // through the engine. color is written only on success.
        if (!fHost.MatchLabToRGB(lab.L, lab.a, lab.b, r, g, b, kDisplayTransform)) return false;
        color = PackRGB(r, g, b);
        return true;
    });
}

bool Profiler::Lab2RGB(const LabColor& lab, RGBColor& rgb) {
    return Guarded(fMyModuleNumber, kLocLab2RGBObject, [&] {
        if (!fInitialized) return false;
        std::int64_t r = 0, g = 0, b = 0;
        if (!fHost.MatchLabToRGB(lab.L, lab.a, lab.b, r, g, b, kDisplayTransform)) return false;
        rgb.Assign(r, g, b);
        return true;
    });
}

}  // namespace cvx::profiling
