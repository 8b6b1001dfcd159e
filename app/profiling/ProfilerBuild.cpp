// The profile build: the job's measurements in the engine's order, laid out
// in byte buffers made for this one call, the wizard's advanced adjustments,
// one call of the engine's profile build, and the measured order put back.
#include <bit>
#include <cstring>
#include <type_traits>

#include "BuildLayout.h"
#include "Checked.h"
#include "Corvex3PrintApp.h"
#include "EZChartOrder.h"
#include "EngineLibrary.h"
#include "ExtraGrayBuffers.h"
#include "PatchBuffers.h"
#include "ProfileNameCodes.h"
#include "Profiler.h"
#include "ToneCurveBuffer.h"
#include "ZKSpectro.h"

// The build is bound by name; its pointer type must be the library's own
// declaration, argument for argument.
static_assert(std::is_same_v<ZK_Spectro_BuildProfile_Fn, decltype(&ZK_Spectro_BuildProfile)>);
// The engine reads the little-endian buffers as numbers of the machine.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(ZK_LabColor) == cvx::profiling::PatchBuffers::kEntryBytes);

namespace cvx::profiling {

struct Profiler::BuildArguments {
    std::int64_t method;
    std::int64_t basic[8];  // brightness, contrast, saturation, red, green, blue, light brightness, light temperature
    bool showEdits;
    bool highPrecision;
    const ByteBuffer& nameBlock;
    const std::string& profilingSpacePath;
    const std::string& conversionProfilePath;
    const std::string& workingSpacePath;
    const LabColor& refWhite;
    const LabColor& refBlack;
    const std::uint8_t*& profileData;
    std::uint64_t& profileSize;
};

namespace {

// Puts an EZ job's measured order back when the build leaves, by whatever
// road. The normal road restores explicitly, so that a failure there is
// reported (the destructor then finds nothing left to restore); on an
// unwinding road the restore is best effort.
class MeasuredOrderGuard {
public:
    MeasuredOrderGuard(LabRefList& list, std::int64_t count) : fList(list), fCount(count) {}
    ~MeasuredOrderGuard() {
        try {
            RestoreMeasuredOrder(fList, fCount, fOrder);
        } catch (...) {
            // Already leaving through the failure report.
        }
    }
    MeasuredOrderGuard(const MeasuredOrderGuard&) = delete;
    MeasuredOrderGuard& operator=(const MeasuredOrderGuard&) = delete;

    EZSavedOrder& Order() { return fOrder; }
    void Restore() { RestoreMeasuredOrder(fList, fCount, fOrder); }

private:
    LabRefList& fList;
    std::int64_t fCount;
    EZSavedOrder fOrder;
};

template <class T>
T* As(std::vector<std::uint8_t>& buffer) {
    return reinterpret_cast<T*>(buffer.data());
}

template <class T>
const T* AsConst(const std::vector<std::uint8_t>& buffer) {
    return reinterpret_cast<const T*>(buffer.data());
}

}  // namespace

std::int64_t Profiler::BuildProfile(std::int64_t method, std::int64_t brightness, std::int64_t contrast,
                                    std::int64_t saturation, std::int64_t red, std::int64_t green, std::int64_t blue,
                                    std::int64_t viewingLightBrightness, std::int64_t viewingLightTemp,
                                    bool showEdits, bool highPrecision, const ByteBuffer& nameBlock,
                                    const std::string& profilingSpacePath, const std::string& conversionProfilePath,
                                    const std::string& workingSpacePath, const LabColor& refWhite,
                                    const LabColor& refBlack, const std::uint8_t*& profileData,
                                    std::uint64_t& profileSize) {
    const BuildArguments args{method,
                              {brightness, contrast, saturation, red, green, blue, viewingLightBrightness,
                               viewingLightTemp},
                              showEdits,
                              highPrecision,
                              nameBlock,
                              profilingSpacePath,
                              conversionProfilePath,
                              workingSpacePath,
                              refWhite,
                              refBlack,
                              profileData,
                              profileSize};
    return Guarded(fMyModuleNumber, kLocBuildProfile, [&] { return RunBuild(args); });
}

std::int64_t Profiler::RunBuild(const BuildArguments& args) {
    if (!fInitialized) return -1;
    const auto count = static_cast<std::int64_t>(fLabArray.size());
    MeasuredOrderGuard measuredOrder(fLabArray, count);
    const BuildLayout layout = DecideBuildLayout(fNumVals);

    // The EZ chart's pages into build order, for the time of the build.
    if (layout.ezOrder)
        BringIntoBuildOrder(fLabArray, count, layout.count == 729 ? 9 : 5, layout.grays, measuredOrder.Order());

    // The wizard's advanced adjustments and tone curve, as it shows them now.
    const BuildAdjustments adjust = ReadBuildAdjustments(cvx::fw::Deref(fHost.ProfilingMainDialog()));
    const ToneCurveBuffer curve = MakeToneCurveBuffer(adjust.curvePointsNum, adjust.curveData);

    ExtraGrayBuffers grays = EmptyExtraGrayBuffers();
    if (layout.grays) FillExtraGrayBuffers(fLabArray, layout.gridStart, grays);

    if (args.method != 1 || layout.count <= 0) {
        measuredOrder.Restore();
        return 0;
    }

    cvx::fw::Deref(fRefWhiteLab).Assign(args.refWhite.L, args.refWhite.a, args.refWhite.b);
    cvx::fw::Deref(fRefBlackLab).Assign(args.refBlack.L, args.refBlack.a, args.refBlack.b);
    PatchBuffers patches;
    FillPatchBuffers(fLabArray, layout.count, fHas25Extra, fHas75Extra, fExtraColorIndices,
                     cvx::fw::Deref(fRefWhiteLab), cvx::fw::Deref(fRefBlackLab), patches);

    const ProfileNameCodes name = MakeProfileNameCodes(args.nameBlock);

    ProfileBuffer profile1, profile2, profile3;
    Load3Profiles(args.profilingSpacePath, args.conversionProfilePath, args.workingSpacePath, profile1, profile2,
                  profile3);
    if (!profile1 || !profile2) throw cvx::fw::NilObjectException("working-space profile not loaded");

    // Curve data that the engine would refuse, or read past, goes no further.
    if (curve.refused) {
        measuredOrder.Restore();
        return ToneCurveBuffer::kRefusedStatus;
    }

    const bool intent = App().fSettings.fLightroomFriendlyIntent;
    const auto build = EngineFunction<ZK_Spectro_BuildProfile_Fn>("ZK_Spectro_BuildProfile");
    // The engine writes the outputs only when it set up the build.
    std::int64_t bytes = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(args.profileData));
    auto size = static_cast<std::int64_t>(args.profileSize);
    const std::int64_t* basic = args.basic;
    const std::int64_t status = build(
        basic[0], basic[1], basic[2], basic[3], basic[4], basic[5], basic[6], basic[7], args.showEdits ? 1 : 0,
        args.highPrecision ? 1 : 0, args.nameBlock.data(), name.length,
        static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(name.block.data())), profile1->data(),
        static_cast<std::int64_t>(profile1->size()), profile2->data(), static_cast<std::int64_t>(profile2->size()),
        As<ZK_LabColor>(patches.patches), layout.count, fResolution, fPlanesAcross, fPlanesDown,
        AsConst<ZK_LabColor>(patches.white), AsConst<ZK_LabColor>(patches.black), patches.extraCount,
        AsConst<std::uint64_t>(patches.extraColors), grays.count1, As<ZK_LabColor>(grays.buffer1), grays.count2,
        As<ZK_LabColor>(grays.buffer2), adjust.shadow, adjust.highlight, adjust.shadowTintRed,
        adjust.shadowTintGreen, adjust.shadowTintBlue, adjust.highlightTintRed, adjust.highlightTintGreen,
        adjust.highlightTintBlue, curve.count, AsConst<std::uint16_t>(curve.bytes), adjust.absoluteGrays ? 1 : 0,
        intent ? 1 : 0, &bytes, &size);
    args.profileData = reinterpret_cast<const std::uint8_t*>(static_cast<std::intptr_t>(bytes));
    args.profileSize = static_cast<std::uint64_t>(size);
    // A callback inside the call may have ended the run: the profile made
    // is not wanted, and its buffer goes back to the engine first.
    if (const cvx::fw::Application* current = cvx::fw::CurrentApplication();
        current != nullptr && current->IsQuitting()) {
        if (args.profileData != nullptr) FreeProfileMem();
        args.profileData = nullptr;
        args.profileSize = 0;
        cvx::fw::UnwindIfQuitting();
    }

    measuredOrder.Restore();
    return status;
}

}  // namespace cvx::profiling
