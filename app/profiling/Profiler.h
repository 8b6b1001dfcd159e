#pragma once
// The profiling job: one set of patch measurements with its chart layout,
// extra patches and reference white and black, the colour conversions, the
// readers of measurement data files, and (through the engine library) the
// profile build.
//
// An engine-bound job (skipEngine false) asks the engine for its single
// profiling job and frees it again when destroyed; the engine refuses a
// second one while the first exists, and that job then simply is not alive.
// The wizard owns the application's one engine-bound job; every other job
// (merging, the information editor, the instrument's emulation) is
// data-only and never touches the engine's job.
//
// Patch indices count from 0 in the order of the measurement file, which is
// the order of the chart's patches. Unexpected failures are reported in the
// coded form with module 6 and the operation's location; the operation then
// gives its type's empty value.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "LabColor.h"
#include "ProfilingHost.h"
#include "RGBColor.h"
#include "TargetJobLink.h"

namespace cvx::profiling {

using ByteBuffer = std::vector<std::uint8_t>;
// A profile file read whole; nullopt when there was no file.
using ProfileBuffer = std::optional<ByteBuffer>;

class Profiler : public cvx::target::TargetJobLink {
public:
    static constexpr std::int64_t kModuleNumber = 6;
    enum Location : std::int64_t {
        kLocConstructor = 1,
        kLocBuildProfile = 2,
        kLocCopyLabArrayTo = 3,
        kLocCreateExtraIndices = 4,
        kLocDestructor = 5,
        kLocErrorMessage = 6,
        kLocGetMaxIndex = 7,
        kLocGetNumLabColors = 8,
        kLocIsAlive = 9,
        kLocLab2RGBPacked = 10,
        kLocLab2RGBObject = 11,
        kLocLoadMeasurementsFromFile = 12,
        kLocLoadMeasurementsFromXML = 14,
        kLocRGB2LabValues = 15,
        kLocRGB2LabPacked = 16,
        kLocRGB2LabObject = 17,
        kLocSetExtraPatches = 20,
        kLocUseRGBSetup = 22,
    };
    // The kind of DoMatchLabToRGBLCMS2 that selects the display transform.
    static constexpr std::int64_t kDisplayTransform = 999;
    static constexpr std::size_t kExtraColorCount = 100;

    Profiler(ProfilingHost& host, bool skipEngine);
    ~Profiler() override;
    Profiler(const Profiler&) = delete;
    Profiler& operator=(const Profiler&) = delete;

    // --- Small operations ---
    bool IsAlive() const;
    // kProfilingErrorMessage with the engine's status in place of "#1".
    std::string ErrorMessage(std::int64_t code) const;
    std::int64_t GetNumLabColors() const;
    // Copies the measured values into the caller's objects; false, and
    // nothing copied, when `dest`'s last index is below fNumVals.
    bool CopyLabArrayTo(LabRefList& dest) const;
    // Releases the profile bytes of the last build (no failure handler).
    void FreeProfileMem();

    // --- Chart indices and extra patches ---
    // The last patch index of a chart of `resolution` levels per channel.
    std::int64_t GetMaxIndex(std::int64_t resolution) const override;
    void SetExtraPatches(bool use25Extra, bool use75Extra, bool useGraysExtra, bool ezColors);

    // --- Profile build ---
    // Builds an ICC printer profile from the job's measurements through one
    // call of the engine. The eight basic adjustments, the two flags, the
    // name block (256 bytes, the name as length-prefixed text), the three
    // profile paths and the reference colours come as arguments; the
    // advanced adjustments and the tone curve are read from the wizard
    // window and the intent setting from the application at the moment of
    // the build. Gives the engine's status, -1 when the job is not engine
    // bound, 0 when no build is made (method other than 1, no patches), or
    // the engine's curve status -1210 for curve data that cannot be used.
    // Only the engine writes `profileData` and `profileSize`: the address
    // and size of the profile bytes, which stay the engine's until
    // FreeProfileMem or the next build. An EZ job's measured order is back
    // in place on every way out.
    std::int64_t BuildProfile(std::int64_t method, std::int64_t brightness, std::int64_t contrast,
                              std::int64_t saturation, std::int64_t red, std::int64_t green, std::int64_t blue,
                              std::int64_t viewingLightBrightness, std::int64_t viewingLightTemp, bool showEdits,
                              bool highPrecision, const ByteBuffer& nameBlock, const std::string& profilingSpacePath,
                              const std::string& conversionProfilePath, const std::string& workingSpacePath,
                              const LabColor& refWhite, const LabColor& refBlack, const std::uint8_t*& profileData,
                              std::uint64_t& profileSize);

    // --- Colour conversions and working-space profiles ---
    bool UseRGBSetup(const std::string& profilingSpacePath, const std::string& conversionProfilePath,
                     const std::string& workingSpacePath);
    bool RGB2Lab(std::int64_t red, std::int64_t green, std::int64_t blue, float& L, float& a, float& b);
    bool RGB2Lab(PackedColor color, LabColor& lab);
    bool RGB2Lab(const RGBColor& rgb, LabColor& lab);
    bool Lab2RGB(const LabColor& lab, PackedColor& color);
    bool Lab2RGB(const LabColor& lab, RGBColor& rgb);
    // Reads the three files in order, stopping at the first that does not
    // exist: its buffer and the ones after it are left as they were.
    static void Load3Profiles(const std::string& path1, const std::string& path2, const std::string& path3,
                              ProfileBuffer& buffer1, ProfileBuffer& buffer2, ProfileBuffer& buffer3);
    static ProfileBuffer LoadProfileData(const std::filesystem::path& file);

    // --- Measurement files ---
    // Reads a measurement data file into the job; true when its header and
    // all its patch lines were read. A file that cannot be read is announced
    // (kErrReadingMeasurementFile); a file of an older version is announced
    // and rewritten in the current version in its place. `ignoredFlag` has
    // no effect; `applyHeader` hands the header's values to the application
    // and the wizard.
    bool LoadMeasurementsFromFile(const std::filesystem::path& file, bool ignoredFlag, bool applyHeader);

    // --- TargetJobLink ---
    bool Use25Extra() const override { return fUse25Extra; }
    bool Use75Extra() const override { return fUse75Extra; }
    bool Allow25Extra() const override { return fAllow25Extra; }
    bool Allow75Extra() const override { return fAllow75Extra; }
    cvx::target::Integer ExtraColorIndex(cvx::target::Integer j) const override;

    // The measured values as plain values (empty slots read as (0, 0, 0)).
    std::vector<LabColor> LabValues() const;
    // The patches as one plain list that the job's own entries then point
    // into, so that a chart window writing the list writes the job's patches
    // (an empty slot becomes an unmeasured patch). The list is the job's and
    // stays the same object; a load gives the entries objects of their own
    // again, and the next call fills the list afresh.
    std::vector<LabColor>& ShareLabValues();
    bool IsEngineBound() const { return fInitialized; }
    bool HasCMS() const { return fHasCMS; }

    // --- Properties ---
    LabRefList fLabArray;
    LabRef fMeasWhiteLab;
    LabRef fMeasBlackLab;
    std::int64_t fResolution = 0;
    std::int64_t fPlanesAcross = 0;
    std::int64_t fPlanesDown = 0;
    std::string fMeasDeviceName;
    std::int64_t fNumVals = 0;
    std::vector<PackedColor> fColorList;
    bool fUse25Extra = true;
    bool fUse75Extra = true;
    bool fAllow25Extra = true;
    bool fAllow75Extra = true;
    bool fHas125 = false;
    bool fHas25Extra = false;
    bool fHas75Extra = false;
    std::vector<std::int64_t> fExtraColorIndices;
    std::int64_t fXMLTemplate = 0;
    bool fHasAllMeasurements = false;
    std::int64_t fFirstEmptySlot = -1;
    bool fHasGrays = false;
    bool fUseGraysExtra = true;
    std::int64_t fWhiteIndex = 0;
    std::int64_t fBlackIndex = 0;
    std::int64_t fYellowIndex = 0;
    std::int64_t fGreenIndex = 0;
    std::int64_t fBlueIndex = 0;
    std::int64_t fCyanIndex = 0;
    std::int64_t fMagentaIndex = 0;
    std::int64_t fRedIndex = 0;
    std::int64_t fGray50Index = 0;
    bool fEZColors = false;

    const LabRef& RefWhiteLab() const { return fRefWhiteLab; }
    const LabRef& RefBlackLab() const { return fRefBlackLab; }

private:
    void CreateExtraIndices();
    bool LoadMeasurementsFromXML(const std::filesystem::path& file, bool ignoredFlag, bool applyHeader);
    void ConvertOlderFile(const std::filesystem::path& file);
    bool SetLayout(std::int64_t count);
    struct BuildArguments;
    std::int64_t RunBuild(const BuildArguments& args);

    ProfilingHost& fHost;
    bool fInitialized = false;
    bool fHasCMS = false;
    std::array<std::int64_t, 8> fWhitePositionIndices{};
    std::array<std::int64_t, 8> fBlackPositionIndices{};
    std::array<std::int64_t, 8> fGrayPositionIndices{};
    LabRef fRefWhiteLab;
    LabRef fRefBlackLab;
    // What ShareLabValues hands out; its storage moves only there.
    std::vector<LabColor> fSharedLabValues;
    std::int64_t fMyModuleNumber = kModuleNumber;
};

}  // namespace cvx::profiling
