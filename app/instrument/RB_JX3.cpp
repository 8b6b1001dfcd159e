/*
 * Implements the instrument controller on top of DriverLibrary: the constructor binds the library
 * and opens the connection, and later calls read or change the public flags that the windows also
 * read. Most operations run their body through Handled, which turns any failure other than
 * EndException into a coded report at the operation's location and a default result. Calibration
 * and readings share the application's sounds and alerts, and in emulation they take values from
 * the loaded Lab and colour lists instead of the driver. IsTorvane and the trigger calls run
 * outside Handled, so their failures reach whoever calls them.
 */
#include "RB_JX3.h"

#include <cmath>
#include <type_traits>

#include "RuntimeExceptions.h"
#include "SharedLibrary.h"
#include "TextCatalogue.h"

namespace cvx::instrument {

namespace {

// Error-report locations of the operations.
enum Location : int {
    kConstructor = 1,
    kBecomeEmulation = 2,
    kBumpEmulationIndex = 3,
    kCalibrate = 4,
    kDestructor = 6,
    kDisconnect = 7,
    kFreeEmulation = 8,
    kGetEmulationIndex = 9,
    kGetEmulationNumColors = 10,
    kGetFirmwareRev = 11,
    kGetMeas = 12,
    kGetOutputMode = 13,
    kGetUnitID = 14,
    kHasEmulatedColors = 15,
    kIsAlive = 16,
    kIsBlackCalibrated = 17,
    kIsConnected = 18,
    kIsEmulating = 19,
    kIsFullyCalibrated = 20,
    kIsLoaded = 21,
    kIsWhiteCalibrated = 22,
    kSaveBlackCalTime = 23,
    kSaveWhiteCalTime = 24,
    kSetEmulationFrom = 25,
    kSetEmulationIndex = 26,
    kSetOutputMode = 27,
    kSetADCSamplingRate = 41,
    kGetMeasXYZ = 120,
    kTakePulse = 130,
    kOpenFailureText = 140,
};

// Feedback sounds of a reading and a calibration.
constexpr int kSoundDone = 0;
constexpr int kSoundStart = 2;
constexpr int kSoundFlagged = 6;

// The display transform of DoMatchLabToRGBLCMS2.
constexpr int kDisplayColour = 999;

constexpr int32_t kCalibrateBlack = 1;
constexpr int32_t kCalibrateWhite = 0;
// L* above this on the black tile means the instrument is somewhere else.
constexpr float kBlackTileMaxL = 15.0f;
constexpr float kCheckerMaxDeltaE = 50.0f;
constexpr int kSecondModelType = 2;

int32_t LowByte(std::int64_t value) { return static_cast<int32_t>(value & 0xFF); }

}  // namespace

template <class F>
auto RB_JX3::Handled(int location, F&& body) -> decltype(body()) {
    using R = decltype(body());
    try {
        return body();
    } catch (const cvx::fw::EndException&) {
        throw;  // the run is ending: let the quit unwind the caller
    } catch (...) {
        app_.HandleExceptionByCode(std::current_exception(), kModuleNumber, location);
        // For a bool body R{} is false, for an integer 0 and for std::string empty; a void body
        // leaves the catch and returns nothing.
        if constexpr (!std::is_void_v<R>) return R{};
    }
}

// Delegates with the running executable's folder, so the driver is looked for beside the
// application.
RB_JX3::RB_JX3(InstrumentApplication& app, YesNoQuestion& question, CheckerEngine& engine)
    : RB_JX3(app, question, engine, cvx::fw::ExecutableFolder()) {}

RB_JX3::RB_JX3(InstrumentApplication& app, YesNoQuestion& question, CheckerEngine& engine,
               const std::string& executableFolder)
    : app_(app), question_(question), engine_(engine) {
    Construct(executableFolder);
}

// Runs inside Handled, so a throw part-way leaves each flag as already set; fInitialized stays
// false until the open and unit read have both been judged.
void RB_JX3::Construct(const std::string& executableFolder) {
    Handled(kConstructor, [&] {
        const std::string path = DriverLibrary::PathFrom(executableFolder);
        if (!cvx::fw::IsUsableLibraryFile(path)) {
            app_.Alert(NVK_21_Strings::kErrorMissingLibrary());
            app_.Quit();
            // Construction goes on; the first driver call fails to bind.
        }
        // The black calibration time starts at the moment of construction; IsBlackCalibrated does
        // not consult it.
        fBlackCalTime = app_.NowSeconds();
        driver_ = std::make_unique<DriverLibrary>(path);

        uint32_t firmware = 0;
        uint32_t unit = 0;
        // fOpenResult keeps the raw open outcome, which OpenFailureText later compares with
        // kOpenAccessDenied.
        int64_t outcome = driver_->OpenConnection();
        fOpenResult = outcome;
        if (outcome == 0) {
            driver_->GetFirmwareVer(firmware);  // a failed firmware read alone does not count
            // Only the unit-ID read decides whether the connection counts as initialised, while
            // fBundleLoaded is set as soon as the open succeeded, even if that read then fails.
            outcome = driver_->GetUnitID(unit);
            fBundleLoaded = true;
        }
        fInitialized = outcome == 0;
        // Cleared so that the IsTorvane call below asks the device instead of returning a cached
        // answer.
        fGotSensorType = false;
        if (outcome != 0) return;

        // IsLumoraDevice always gives true, so every successful open sets this flag.
        fIsLumoraDevice = IsLumoraDevice();
        fUnitID = unit;
        fFirmwareRev = firmware;
        // The first IsTorvane call reads the device type and marks it fetched; the call on the
        // next line then returns fIsTorvane, which is assigned here.
        fIsTorvane = IsTorvane();
        fTriggeringOn = false;
        if (IsTorvane()) {
            std::int64_t v[5] = {};
            // The saved configuration is written only when the device's current trigger bytes can
            // be read; the values read are not used beyond that check.
            if (GetAutoTriggerBytes(v[0], v[1], v[2], v[3], v[4])) {
                const auto saved = app_.TorvaneConfig();
                SetAutoTriggerBytes(saved[0], saved[1], saved[2], saved[3], saved[4]);
            }
        }
    });
}

// On the second model, automatic triggering is switched off before closing, but only when this
// controller had switched it on.
RB_JX3::~RB_JX3() {
    try {
        Handled(kDestructor, [&] {
            if (IsTorvane() && fTriggeringOn) SetAutoTrigger(0, 16);
            Disconnect();
        });
    } catch (...) {
        // Only the end of the run gets here; it is already under way.
    }
}

// Empty for a successful open and for any refusal other than access denied; only in that one case
// is the driver asked for its message.
std::string RB_JX3::OpenFailureText() {
    return Handled(kOpenFailureText, [&] {
        return fOpenResult == kOpenAccessDenied ? Driver().ErrorMessage(fOpenResult) : std::string();
    });
}

// Throws NilObjectException when no library was created, which an enclosing Handled turns into a
// report and a default result.
const DriverLibrary& RB_JX3::Driver() const {
    if (!driver_) throw cvx::fw::NilObjectException("instrument driver");
    return *driver_;
}

// --- Connection and identity ---

bool RB_JX3::IsAlive(bool probe) {
    // Emulation always counts as alive. Without a probe the construction flags decide; with one, a
    // GetOutputMode round-trip must also succeed, which refreshes fMode too.
    return Handled(kIsAlive, [&] {
        if (fIsEmulation) return true;
        if (!(fBundleLoaded && fInitialized)) return false;
        if (!probe) return true;
        std::int64_t mode = 0;
        return GetOutputMode(mode);
    });
}

std::int64_t RB_JX3::GetUnitID() {
    // In emulation the unit and firmware read 0, not the values stored at construction.
    return Handled(kGetUnitID, [&] { return fIsEmulation ? std::int64_t{0} : fUnitID; });
}

std::int64_t RB_JX3::GetFirmwareRev() {
    return Handled(kGetFirmwareRev, [&] { return fIsEmulation ? std::int64_t{0} : fFirmwareRev; });
}

bool RB_JX3::IsLoaded() {
    return Handled(kIsLoaded, [&] { return fIsEmulation || fBundleLoaded; });
}

bool RB_JX3::IsConnected() {
    return Handled(kIsConnected, [&] { return fIsEmulation || fInitialized; });
}

void RB_JX3::Disconnect() {
    Handled(kDisconnect, [&] {
        // Skipped when no connection is open, so a Disconnect followed by the destructor's own
        // Disconnect calls the driver only once.
        if (!fInitialized) return;
        Driver().CloseConnection();
        fInitialized = false;
    });
}

bool RB_JX3::TakePulse() {
    // A liveness ping: success means the driver answered an output-mode query.
    return Handled(kTakePulse, [&] {
        std::int64_t mode = 0;
        return GetOutputMode(mode);
    });
}

// --- Calibration ---

bool RB_JX3::CalibrateBlack(bool& cancelled) {
    // cancelled is set only when a reading failed or the user declined to go on; a refusal by the
    // driver's calibration itself returns false with cancelled left false.
    return Handled(kCalibrate, [&] {
        cancelled = false;
        if (fIsEmulation) {
            app_.PlaySound(kSoundStart);
            fCalibratedBlack = true;
            app_.PlaySound(kSoundDone);
            SaveBlackCalTime();
            return true;
        }
        // Two readings: the first settles the instrument, the second tells
        // whether it sits on the black tile.
        flt_structMeasData record{};
        int64_t result = Driver().Measure(record);
        if (result == 0) result = Driver().Measure(record);
        if (result != 0) {
            app_.Alert(NVK_21_Strings::kErrMeasurement());
            cancelled = true;
            fCalibratedBlack = false;
            return false;
        }
        // Example: a reading with L* 42 is above 15, so the user is warned, and the calibration
        // goes on only when Ask gives true.
        if (record.L > kBlackTileMaxL &&
            !question_.Ask(NVK_21_Strings::kWarningBlackCal(), NVK_21_Strings::kNo(),
                           NVK_21_Strings::kYes())) {
            fCalibratedBlack = false;
            cancelled = true;
            return false;
        }
        app_.PlaySound(kSoundStart);
        // The driver's calibration result alone sets the flag, and the time is stored only on
        // success.
        fCalibratedBlack = Driver().Calibrate(kCalibrateBlack) == 0;
        app_.PlaySound(kSoundDone);
        if (fCalibratedBlack) SaveBlackCalTime();
        return fCalibratedBlack;
    });
}

bool RB_JX3::CalibrateWhite(bool& cancelled) {
    return Handled(kCalibrate, [&] {
        cancelled = false;
        if (fIsEmulation) {
            app_.PlaySound(kSoundStart);
            fCalibratedWhite = true;
            app_.PlaySound(kSoundDone);
            SaveWhiteCalTime();
            return true;
        }
        // A reading first, only to see that the instrument answers.
        flt_structMeasData record{};
        if (Driver().Measure(record) != 0) {
            app_.Alert(NVK_21_Strings::kErrMeasurement());
            cancelled = true;
            fCalibratedWhite = false;
            return false;
        }
        app_.PlaySound(kSoundStart);
        fCalibratedWhite = Driver().Calibrate(kCalibrateWhite) == 0;
        bool modeAccepted = false;
        // Example: the driver calibrates (result 0) but refuses Lab mode, so modeAccepted stays
        // false and the flag is cleared. The stored white time is then left as it was, and
        // IsWhiteCalibrated goes on judging by the earlier calibration. cancelled stays false in
        // this case.
        if (fCalibratedWhite) modeAccepted = SetOutputMode(kModeLab);
        app_.PlaySound(kSoundDone);
        // Readings after a white calibration are Lab: an instrument that
        // refused the mode is not ready, so its time is not stored.
        if (!modeAccepted) fCalibratedWhite = false;
        if (fCalibratedWhite) SaveWhiteCalTime();
        return fCalibratedWhite;
    });
}

bool RB_JX3::IsBlackCalibrated() {
    // Always gives true and sets fCalibratedBlack to match, whatever the last CalibrateBlack
    // returned.
    return Handled(kIsBlackCalibrated, [&] {
        fCalibratedBlack = true;  // black never expires
        return true;
    });
}

bool RB_JX3::IsWhiteCalibrated() {
    return Handled(kIsWhiteCalibrated, [&] {
        // Expired when no white time was stored (-1) or more than fCalPeriod seconds have passed.
        // With the default 14400, a calibration 14401 seconds old is expired and one exactly 14400
        // old is not; PretendCalibrated overrides both cases.
        bool expired = fWhiteCalTime == -1 || (app_.NowSeconds() - fWhiteCalTime) > fCalPeriod;
        if (app_.PretendCalibrated()) expired = false;
        fCalibratedWhite = !expired;
        return fCalibratedWhite;
    });
}

bool RB_JX3::IsFullyCalibrated() {
    // Short-circuits: white is checked only after black, which always passes.
    return Handled(kIsFullyCalibrated, [&] { return IsBlackCalibrated() && IsWhiteCalibrated(); });
}

void RB_JX3::SaveBlackCalTime() {
    Handled(kSaveBlackCalTime, [&] { fBlackCalTime = app_.NowSeconds(); });
}

void RB_JX3::SaveWhiteCalTime() {
    Handled(kSaveWhiteCalTime, [&] { fWhiteCalTime = app_.NowSeconds(); });
}

// --- Output mode ---

bool RB_JX3::SetOutputMode(std::int64_t mode) {
    return Handled(kSetOutputMode, [&] {
        // In emulation nothing is sent and the mode is accepted. Only the low byte reaches the
        // driver, so 0x110 would be sent as 0x10.
        const bool accepted = fIsEmulation || Driver().SetOutputMode(LowByte(mode)) == 0;
        fMode = mode;  // also when refused
        return accepted;
    });
}

bool RB_JX3::SetOutputModeByIndex(std::int64_t index) {
    return Handled(kSetOutputMode, [&] {
        if (fIsEmulation) return true;
        static constexpr std::int64_t kModes[] = {kModeLab, kModeLabD65, kModeXYZ, kModeXYZD65};
        // Indexes 0 to 3 pick Lab, Lab D65, XYZ and XYZ D65, so 2 sends 0x20. Any other index
        // returns false without touching fMode; emulation returns true before this check.
        if (index < 0 || index > 3) return false;
        const std::int64_t mode = kModes[index];
        const int64_t result = Driver().SetOutputMode(LowByte(mode));
        fMode = mode;
        return result == 0;
    });
}

bool RB_JX3::GetOutputMode(std::int64_t& mode) {
    return Handled(kGetOutputMode, [&] {
        if (fIsEmulation) {
            mode = fMode;
            return true;
        }
        uint8_t read = 0;
        const int64_t result = Driver().GetOutputMode(read);
        // fMode follows the byte the driver reports, which stays 0 when the read fails.
        fMode = read;
        mode = read;
        return result == 0;
    });
}

bool RB_JX3::SetADCSamplingRate(std::int64_t flag) {
    return Handled(kSetADCSamplingRate, [&] {
        if (fIsEmulation) return true;
        // A refusal raises the general instrument alert here, as well as returning false.
        if (Driver().SetADCSamplingRate(LowByte(flag)) != 0) {
            app_.Alert(Q7R_31_Strings::k31ErrSpectroGeneral());
            return false;
        }
        return true;
    });
}

// --- Readings ---

bool RB_JX3::GetMeas(double& L, double& a, double& b, std::int64_t& R, std::int64_t& G,
                     std::int64_t& B, std::int64_t step, CheckerWindow* window) {
    return Handled(kGetMeas, [&] {
        // R, G and B come in as the chart colour and are saved before being overwritten, because
        // the checker comparison needs the chart colour while the outputs end up holding the
        // reading's display colour.
        const std::int64_t chartR = R, chartG = G, chartB = B;
        app_.PlaySound(kSoundStart);
        bool success = true;
        if (fIsEmulation) {
            // With no list loaded, emulation gives a fixed mid-grey: L* 60, a* and b* 0, RGB 128
            // each.
            if (fEmulationNumColors < 1) {
                L = 60;
                a = 0;
                b = 0;
                R = G = B = 128;
            } else {
                const auto index = static_cast<std::size_t>(fEmulationColorIndex);
                const LabColor& lab = fEmulationLabList.at(index);
                L = lab.L;
                a = lab.a;
                b = lab.b;
                // Colours are packed as 0xRRGGBB, so 0x336699 unpacks to R 0x33, G 0x66, B 0x99.
                const std::uint32_t colour = fEmulationColorList.at(index);
                R = (colour >> 16) & 0xFF;
                G = (colour >> 8) & 0xFF;
                B = colour & 0xFF;
                // step advances the playback and wraps at both ends. With 10 colours, index 9 plus
                // 1 goes to 0 and index 0 minus 1 goes to 9. A step past either end always lands
                // on 0 or the last index.
                fEmulationColorIndex += step;
                if (fEmulationColorIndex >= fEmulationNumColors) {
                    fEmulationColorIndex = 0;
                } else if (fEmulationColorIndex < 0) {
                    fEmulationColorIndex = fEmulationNumColors - 1;
                }
            }
        } else {
            flt_structMeasData record{};
            success = Driver().Measure(record) == 0;
            // A failed reading still gives its (zero) values and their colour.
            L = record.L;
            a = record.a;
            b = record.b;
            // The incoming chart colour seeds these ints, and their values after MatchLabToRGB
            // become the outputs.
            int r = static_cast<int>(R), g = static_cast<int>(G), bl = static_cast<int>(B);
            app_.MatchLabToRGB(record.L, record.a, record.b, r, g, bl, kDisplayColour);
            R = r;
            G = g;
            B = bl;
        }

        // Cleared for every reading. It is set only when a checker window is checking outside its
        // own checker patches, the engine predicts a colour (low byte of its answer nonzero), and
        // the two colours lie far apart.
        fFlaggedMeasurement = false;
        if (window != nullptr && window->EZChecking() && !window->IsInEZCheckerPatches()) {
            std::int64_t expectedR = 0, expectedG = 0, expectedB = 0;
            const std::int64_t answer =
                engine_.InterpolatedEZRGB(chartR, chartG, chartB, expectedR, expectedG, expectedB);
            if (static_cast<uint8_t>(answer) != 0) {
                float L1 = 0, a1 = 0, b1 = 0, L2 = 0, a2 = 0, b2 = 0;
                engine_.RGB2Lab(R, G, B, L1, a1, b1);
                engine_.RGB2Lab(expectedR, expectedG, expectedB, L2, a2, b2);
                const float dL = L1 - L2, da = a1 - a2, db = b1 - b2;
                // This is the Lab distance between the reading and the prediction, both converted
                // from RGB. Differences of 30, 40 and 0 give exactly 50, which is not above
                // kCheckerMaxDeltaE, so that reading is not flagged.
                const float sum = dL * dL + da * da + db * db;
                if (std::sqrt(sum) > kCheckerMaxDeltaE) fFlaggedMeasurement = true;
            }
        }
        // The closing sound tells the user whether the reading was flagged.
        app_.PlaySound(fFlaggedMeasurement ? kSoundFlagged : kSoundDone);
        return success;
    });
}

bool RB_JX3::GetMeasXYZ(double& X, double& Y, double& Z, std::int64_t& R, std::int64_t& G,
                        std::int64_t& B, std::int64_t step) {
    return Handled(kGetMeasXYZ, [&] {
        // Unlike GetMeas, there is no checker check here, and the done sound plays only on
        // success.
        app_.PlaySound(kSoundStart);
        if (fIsEmulation) {
            app_.Beep();  // a measured file holds no XYZ
            return false;
        }
        flt_structMeasData record{};
        const bool success = Driver().Measure(record) == 0;
        // Values are copied even after a failed reading, and XYZ and the display colour come from
        // the same record.
        X = record.X;
        Y = record.Y;
        Z = record.Z;
        int r = static_cast<int>(R), g = static_cast<int>(G), bl = static_cast<int>(B);
        app_.MatchLabToRGB(record.L, record.a, record.b, r, g, bl, kDisplayColour);
        R = r;
        G = g;
        B = bl;
        if (success) app_.PlaySound(kSoundDone);
        return success;
    });
}

// --- Second model ---

bool RB_JX3::IsTorvane() {
    // Runs outside Handled, so a missing library throws to the caller. The cached answer returned
    // here is fIsTorvane, which this method never sets itself; Construct assigns it from the first
    // call.
    if (fGotSensorType) return fIsTorvane;
    uint32_t type = 0;
    Driver().GetDeviceType(type);  // a failed read leaves 0: not the second model
    fGotSensorType = true;
    return type == kSecondModelType;
}

bool RB_JX3::SetAutoTrigger(std::int64_t on, std::int64_t value) {
    const int64_t result = Driver().SetAutoTrigger(LowByte(on), LowByte(value));
    // Only 1 and 0 change fTriggeringOn; any other value is still sent as its low byte and leaves
    // the flag as it was. The flag changes even when the driver refuses.
    if (on == 1) {
        fTriggeringOn = true;
    } else if (on == 0) {
        fTriggeringOn = false;
    }
    return result == 0;
}

bool RB_JX3::SetAutoTriggerBytes(std::int64_t v1, std::int64_t v2, std::int64_t v3,
                                 std::int64_t v4, std::int64_t v5) {
    // Each value is cut to its low byte, so 300 is sent as 44.
    return Driver().SetAutoTriggerParameters(LowByte(v1), LowByte(v2), LowByte(v3), LowByte(v4),
                                             LowByte(v5)) == 0;
}

bool RB_JX3::GetAutoTriggerBytes(std::int64_t& v1, std::int64_t& v2, std::int64_t& v3,
                                 std::int64_t& v4, std::int64_t& v5) {
    uint8_t bytes[5] = {};
    const int64_t result =
        Driver().GetAutoTriggerParameters(bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]);
    // The outputs are set even when the read failed, from bytes that start at 0.
    v1 = bytes[0];
    v2 = bytes[1];
    v3 = bytes[2];
    v4 = bytes[3];
    v5 = bytes[4];
    return result == 0;
}

// --- Emulation ---

bool RB_JX3::IsEmulating() {
    return Handled(kIsEmulating, [] { return false; });
}

void RB_JX3::BecomeEmulation(bool on) {
    Handled(kBecomeEmulation, [&] {
        // Switching off also drops the loaded lists and index through FreeEmulation; switching on
        // keeps whatever SetEmulationFrom loaded.
        fIsEmulation = on;
        if (!on) FreeEmulation();
    });
}

void RB_JX3::SetEmulationFrom(const EmulationJob* source, const EmulationJob* converter) {
    Handled(kSetEmulationFrom, [&] {
        if (source == nullptr) throw cvx::fw::NilObjectException("emulation source");
        const std::int64_t count = source->NumVals();
        if (count < 0) throw cvx::fw::OutOfBoundsException("emulation count");
        fEmulationNumColors = count;
        // The lists get one entry more than the count, so 24 readings give 25 entries, and the
        // converter fills a colour for each entry.
        const auto entries = static_cast<std::size_t>(count) + 1;  // upper bound = count
        fEmulationLabList.assign(entries, LabColor{});
        fEmulationColorList.assign(entries, 0);
        // Without a converter the colour list stays all zero, which GetMeas unpacks as black.
        source->CopyLabArrayTo(fEmulationLabList);
        fRBProfilerRef = converter;
        if (converter == nullptr) return;
        for (std::size_t i = 0; i < entries; ++i) {
            converter->Lab2RGB(fEmulationLabList[i], fEmulationColorList[i]);
        }
    });
}

void RB_JX3::FreeEmulation() {
    Handled(kFreeEmulation, [&] {
        fIsEmulation = false;
        // Returns to the single-entry lists the members start with, so the lists are never empty.
        fEmulationLabList.assign(1, LabColor{});
        fEmulationColorList.resize(1);
        fEmulationNumColors = 0;
        fEmulationColorIndex = 0;
    });
}

std::int64_t RB_JX3::GetEmulationNumColors() {
    return Handled(kGetEmulationNumColors, [&] { return fEmulationNumColors; });
}

std::int64_t RB_JX3::GetEmulationIndex() {
    return Handled(kGetEmulationIndex, [&] { return fEmulationColorIndex; });
}

void RB_JX3::BumpEmulationIndex(std::int64_t delta) {
    Handled(kBumpEmulationIndex, [&] {
        const std::int64_t index = fEmulationColorIndex + delta;
        const auto upperBound = static_cast<std::int64_t>(fEmulationLabList.size()) - 1;
        // Moves only within 0 and one below the list's last index. With 25 entries (24 colours)
        // the index stays in 0 to 23, and a move out of that range is ignored rather than wrapped.
        if (index >= 0 && index < upperBound) fEmulationColorIndex = index;
    });
}

void RB_JX3::SetEmulationIndex(std::int64_t index) {
    Handled(kSetEmulationIndex, [&] {
        const auto upperBound = static_cast<std::int64_t>(fEmulationLabList.size()) - 1;
        // Uses the same bounds as BumpEmulationIndex; an index out of range leaves the current
        // one.
        if (index >= 0 && index < upperBound) fEmulationColorIndex = index;
    });
}

bool RB_JX3::HasEmulatedColors() {
    // True only in emulation with at least one loaded colour.
    return Handled(kHasEmulatedColors, [&] { return fIsEmulation && fEmulationNumColors > 0; });
}

}  // namespace cvx::instrument
