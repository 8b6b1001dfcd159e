#pragma once
// The instrument controller: the application's one road to the instrument
// driver. It opens the connection, reads the unit number and firmware,
// calibrates black and white and keeps their times, selects the output
// mode, takes Lab and XYZ readings with their display colour, checks
// readings of a checker chart against the colour the chart predicts, writes
// the second model's automatic-trigger values, and can play a measured file
// back as readings (emulation; nothing in the application switches it on).
//
// Every operation runs on the main thread and blocks it while the driver
// works (a calibration or reading until the driver's time-out). The driver's
// button thread never calls in here: the button reaches the main thread
// through an InstrumentButtonHandOver.
//
// Each operation with a failure handler reports an unexpected failure (a
// function the library lacks, a missing object) through the application's
// coded report with module 5 and its own location, and then gives False, 0
// or nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DriverLibrary.h"
#include "InstrumentServices.h"

namespace cvx::instrument {

class RB_JX3 {
public:
    // Output modes (low byte of the driver's mode).
    static constexpr std::int64_t kModeLab = 0x10;
    static constexpr std::int64_t kModeLabD65 = 0x11;
    static constexpr std::int64_t kModeXYZ = 0x20;
    static constexpr std::int64_t kModeXYZD65 = 0x21;
    static constexpr double kWhiteCalPeriod = 14400.0;
    static constexpr int kModuleNumber = 5;
    // libusb's LIBUSB_ERROR_ACCESS, which the driver's open passes through
    // for an instrument the process may not open.
    static constexpr std::int64_t kOpenAccessDenied = -3;

    // Checks and binds the driver beside the running executable
    // (../Frameworks/qvscdrv.so) and opens the connection.
    RB_JX3(InstrumentApplication& app, YesNoQuestion& question, CheckerEngine& engine);
    // The same from another executable folder (a staged tree in tests).
    RB_JX3(InstrumentApplication& app, YesNoQuestion& question, CheckerEngine& engine,
           const std::string& executableFolder);
    ~RB_JX3();
    RB_JX3(const RB_JX3&) = delete;
    RB_JX3& operator=(const RB_JX3&) = delete;

    // --- Connection and identity ---
    bool IsAlive(bool probe);
    std::int64_t GetUnitID();
    std::int64_t GetFirmwareRev();
    bool IsLoaded();
    bool IsConnected();
    void Disconnect();
    bool TakePulse();
    bool IsLumoraDevice() { return true; }
    // The driver's explanation when the connection could not be opened for
    // a reason the user can mend (an instrument this user may not open);
    // empty otherwise.
    std::string OpenFailureText();

    // --- Calibration ---
    bool CalibrateBlack(bool& cancelled);
    bool CalibrateWhite(bool& cancelled);
    bool IsBlackCalibrated();
    bool IsWhiteCalibrated();
    bool IsFullyCalibrated();

    // --- Output mode ---
    bool SetOutputMode(std::int64_t mode);
    bool GetOutputMode(std::int64_t& mode);
    bool SetOutputModeByIndex(std::int64_t index);
    bool SetADCSamplingRate(std::int64_t flag);

    // --- Readings ---
    // R, G, B in: the chart colour of the patch; out: the reading's display
    // colour. `window` (or null) is the target window that measures; the
    // checker check runs only with one. fFlaggedMeasurement holds the check's
    // verdict afterwards.
    bool GetMeas(double& L, double& a, double& b, std::int64_t& R, std::int64_t& G,
                 std::int64_t& B, std::int64_t step, CheckerWindow* window);
    bool GetMeasXYZ(double& X, double& Y, double& Z, std::int64_t& R, std::int64_t& G,
                    std::int64_t& B, std::int64_t step);

    // --- Second model ---
    bool IsTorvane();
    bool SetAutoTrigger(std::int64_t on, std::int64_t value);
    bool SetAutoTriggerBytes(std::int64_t v1, std::int64_t v2, std::int64_t v3, std::int64_t v4,
                             std::int64_t v5);
    bool GetAutoTriggerBytes(std::int64_t& v1, std::int64_t& v2, std::int64_t& v3,
                             std::int64_t& v4, std::int64_t& v5);

    // --- Emulation ---
    bool IsEmulating();
    void BecomeEmulation(bool on);
    // Loads the readings from a data-only job (`source`) and their display
    // colours through `converter` (may be null: all black).
    void SetEmulationFrom(const EmulationJob* source, const EmulationJob* converter);
    std::int64_t GetEmulationNumColors();
    std::int64_t GetEmulationIndex();
    void BumpEmulationIndex(std::int64_t delta);
    bool HasEmulatedColors();
    void SetEmulationIndex(std::int64_t index);

    // The driver's path for an executable folder.
    static std::string DriverPathFrom(const std::string& executableFolder) {
        return DriverLibrary::PathFrom(executableFolder);
    }

    // --- State (read by the windows) ---
    bool fInitialized = false;
    // The driver's result of opening the connection.
    std::int64_t fOpenResult = 0;
    std::int64_t fFirmwareRev = 0;
    std::int64_t fUnitID = 0;
    std::string fName;
    bool fBundleLoaded = false;
    bool fCalibratedBlack = true;
    bool fCalibratedWhite = false;
    bool fIsEmulation = false;
    std::int64_t fMode = 0;
    std::vector<LabColor> fEmulationLabList = std::vector<LabColor>(1);
    std::int64_t fEmulationNumColors = 0;
    std::int64_t fEmulationColorIndex = 0;
    const EmulationJob* fRBProfilerRef = nullptr;
    std::vector<std::uint32_t> fEmulationColorList = std::vector<std::uint32_t>(1, 0);
    double fBlackCalTime = 0;
    double fCalPeriod = kWhiteCalPeriod;
    double fWhiteCalTime = -1;
    std::int64_t fMyModuleNumber = kModuleNumber;
    bool fIsTorvane = false;
    bool fIsLumoraDevice = false;
    bool fFlaggedMeasurement = false;
    bool fTriggeringOn = false;
    bool fGotSensorType = false;

private:
    void Construct(const std::string& executableFolder);
    void FreeEmulation();
    void SaveBlackCalTime();
    void SaveWhiteCalTime();
    // Driver calls; null library only after a failed construction step.
    const DriverLibrary& Driver() const;
    // Runs an operation's body inside its failure handler.
    template <class F>
    auto Handled(int location, F&& body) -> decltype(body());

    InstrumentApplication& app_;
    YesNoQuestion& question_;
    CheckerEngine& engine_;
    std::unique_ptr<DriverLibrary> driver_;
};

}  // namespace cvx::instrument
