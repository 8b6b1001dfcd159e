// Exported ZK_JX3_ functions: the older instrument interface of the engine
// library. One connection, built from the driver's protocol classes over the
// bundle transport (QVSCUsb.bundle beside the running executable); results
// are truth values unless noted.
#include "ZKSpectro.h"

#include "APIGuard.h"
#include "CColorSyncEngine.h"
#include "DriverErrors.h"
#include "JX3Driver.h"
#include "JX3Usb.h"
#include "ZKJX3Globals.h"
#include "ZKSpectroGlobals.h"

#include <memory>
#include <utility>

using qvsc::CInstDriver;

namespace {

// Runs an operation on the connection: 1 when it returns 0; 0 without a connection.
template <typename F>
int64_t Succeeds(F&& op) noexcept
{
    // Without a connection, op is never called and the result is 0.
    if (gZK_JX3_Driver == nullptr)
        return kFalse;
    return Guarded(kFalse, [&] { return op(*gZK_JX3_Driver) == qvsc::kOk ? kTrue : kFalse; });
}

// Keeps only the low 8 bits, e.g. 0x1FF gives 0xFF and 256 gives 0.
uint8_t Low(int64_t v) { return static_cast<uint8_t>(v); }

// A 32-bit reading of the connection into a 64-bit output (-1: no output or connection).
template <typename F>
int64_t ReadValue(uint64_t* out, F&& read) noexcept
{
    // Unlike Succeeds, returns the driver's code itself, not a truth value; *out is cleared first,
    // so every failure after this check leaves 0.
    if (out == nullptr)
        return kStatusFailed;
    *out = 0;
    if (gZK_JX3_Driver == nullptr)
        return kStatusFailed;
    return Guarded(kStatusFailed, [&] {
        uint32_t value = 0;
        const int64_t rc = read(*gZK_JX3_Driver, &value);
        if (rc == qvsc::kOk)
            *out = value;
        return rc;
    });
}

// Both the engine and the flag are needed before Lab values can be turned into RGB.
bool ConversionsReady() { return gCSEngine != nullptr && gHasConversions != 0; }

// Clears the global before the delete, so it never points at a connection being destroyed; with no
// connection nothing happens.
void DeleteConnection() noexcept
{
    // The connection's end closes the transport, which unloads the bundle.
    delete std::exchange(gZK_JX3_Driver, nullptr);
}

}  // namespace

// Returns the transport's own result, or ZK_JX3_NO_INSTRUMENT when no connection exists.
int64_t RegisterJX3ButtonForwarder(ZK_JX3MouseClickCallbackProc forwarder)
{
    if (gZK_JX3_Driver == nullptr)
        return ZK_JX3_NO_INSTRUMENT;
    return Guarded(ZK_JX3_NO_INSTRUMENT,
                   [&] { return gZK_JX3_Driver->Transport().SetApplicationCallback(forwarder); });
}

extern "C" {

ZK_API int64_t ZK_JX3_Init(uint64_t* unitID, uint64_t* firmwareVersion, int64_t* status)
{
    // Any earlier connection is dropped first, so a failed Init always leaves no connection.
    DeleteConnection();
    return Guarded(kFalse, [&] {
        auto driver = std::make_unique<CInstDriver>(std::make_unique<qvsc::JX3Usb>());
        int64_t rc = driver->OpenConnection(0);
        *status = rc;
        if (rc != qvsc::kOk) {
            // One retry; status reports the second attempt's code.
            rc = driver->OpenConnection(0);
            *status = rc;
        }
        if (rc == qvsc::kErrNotOpen)
            return kFalse;  // no instrument: the connection goes
        // The global takes ownership here; on the kErrNotOpen path the unique_ptr deletes the
        // driver instead.
        gZK_JX3_Driver = driver.release();
        // An instrument that answered with an error keeps its connection.
        if (rc != qvsc::kOk)
            return kTrue;
        // These read through the global, so they must come after it is set; their results are not
        // checked.
        ZK_JX3_GetUnitID(unitID);
        ZK_JX3_GetFirmwareVer(firmwareVersion);
        return kTrue;
    });
}

// A second call finds no connection and does nothing.
ZK_API void ZK_JX3_Shutdown(void) { DeleteConnection(); }

ZK_API int64_t ZK_JX3_GetUnitID(uint64_t* unitID)
{
    return ReadValue(unitID, [](CInstDriver& d, uint32_t* v) { return d.GetUnitID(v); });
}

ZK_API int64_t ZK_JX3_GetFirmwareVer(uint64_t* firmwareVersion)
{
    return ReadValue(firmwareVersion,
                     [](CInstDriver& d, uint32_t* v) { return d.GetFirmwareVer(v); });
}

ZK_API int64_t ZK_JX3_SetApplicationCallback(void) { return kTrue; }

ZK_API int64_t ZK_JX3_CalibrateBlack(void)
{
    // Calibrate is passed 1 for the black calibration and 0 for the white.
    return Succeeds([](CInstDriver& d) { return d.Calibrate(1); });
}

ZK_API int64_t ZK_JX3_CalibrateWhite(void)
{
    return Succeeds([](CInstDriver& d) { return d.Calibrate(0); });
}

ZK_API int64_t ZK_JX3_SetOutputMode(int64_t mode)
{
    return Succeeds([&](CInstDriver& d) { return d.SetOutputMode(Low(mode)); });
}

ZK_API int64_t ZK_JX3_GetOutputMode(uint64_t* mode)
{
    *mode = ~uint64_t(0);
    // *mode is set to all ones beforehand and keeps that value when there is no connection or the
    // read fails.
    return Succeeds([&](CInstDriver& d) {
        uint8_t value = 0;
        const int64_t rc = d.GetOutputMode(&value);
        if (rc == qvsc::kOk)
            *mode = value;
        return rc;
    });
}

ZK_API int64_t ZK_JX3_Measure(double* L, double* a, double* b, int64_t* r, int64_t* g,
                              int64_t* bb)
{
    *L = 0.0;
    *a = 0.0;
    *b = 0.0;
    // r, g and bb are written only when conversions are ready; otherwise they keep the caller's
    // values.
    return Succeeds([&](CInstDriver& d) {
        flt_structMeasData record{};
        const int64_t rc = d.Measure(&record);
        // The values are handed on whatever the result.
        *L = record.L;
        *a = record.a;
        *b = record.b;
        if (ConversionsReady())
            gCSEngine->LabToRGB(record.L, record.a, record.b, r, g, bb);
        return rc;
    });
}

ZK_API int64_t ZK_JX3_MeasureXYZ(double* X, double* Y, double* Z, int64_t* r, int64_t* g,
                                 int64_t* b)
{
    *X = 0.0;
    *Y = 0.0;
    *Z = 0.0;
    return Succeeds([&](CInstDriver& d) {
        flt_structMeasData record{};
        const int64_t rc = d.Measure(&record);
        uint8_t mode = 0;
        // The result is ignored; a failed read leaves mode 0, which is treated as D50.
        d.GetOutputMode(&mode);
        *X = record.X;
        *Y = record.Y;
        *Z = record.Z;
        // Mode 0x20 gives D50 values, 0x21 D65. Writes R, G, B only when it converts.
        const uint8_t d50 = (mode & 1) == 0 ? 1 : 0;
        // The d50 flag comes from bit 0 of the mode: clear gives 1, set gives 0.
        ZK_Spectro_XYZ2RGB(record.X, record.Y, record.Z, r, g, b, d50);
        return rc;
    });
}

ZK_API int64_t ZK_JX3_SetADCSamplingRate(void)
{
    // The two arguments are always 16 and 16.
    return Succeeds([](CInstDriver& d) { return d.SetADCSamplingRate(16, 16); });
}

ZK_API int64_t ZK_JX3_SetAutoTrigger(int64_t v1, int64_t v2)
{
    return Succeeds([&](CInstDriver& d) { return d.SetAutoTrigger(Low(v1), Low(v2)); });
}

ZK_API int64_t ZK_JX3_SetAutoTriggerBytes(int64_t v1, int64_t v2, int64_t v3, int64_t v4,
                                          int64_t v5)
{
    return Succeeds([&](CInstDriver& d) {
        return d.SetAutoTriggerParameters(Low(v1), Low(v2), Low(v3), Low(v4), Low(v5));
    });
}

ZK_API int64_t ZK_JX3_GetAutoTriggerBytes(uint64_t* v1, uint64_t* v2, uint64_t* v3, uint64_t* v4,
                                          uint64_t* v5)
{
    // v1 to v5 are written only when the read succeeds.
    return Succeeds([&](CInstDriver& d) {
        uint8_t p[5] = {};
        const int64_t rc = d.GetAutoTriggerParameters(&p[0], &p[1], &p[2], &p[3], &p[4]);
        if (rc == qvsc::kOk) {
            *v1 = p[0];
            *v2 = p[1];
            *v3 = p[2];
            *v4 = p[3];
            *v5 = p[4];
        }
        return rc;
    });
}

ZK_API int64_t ZK_JX3_SetAutoTriggerParameters(void)
{
    // Only reports whether a connection exists.
    return gZK_JX3_Driver != nullptr ? kTrue : kFalse;
}

ZK_API int64_t ZK_JX3_GetAutoTriggerParameters(void)
{
    // Only reports whether a connection exists.
    return gZK_JX3_Driver != nullptr ? kTrue : kFalse;
}

ZK_API int64_t ZK_JX3_IsLumoraDevice(void)
{
    // Gives 1 only when the flags are read and bit 0 is set; a failed read and a cleared bit both
    // give 0.
    return Succeeds([](CInstDriver& d) {
        uint32_t flags = 0;
        const int64_t rc = d.GetVendorFlags(&flags);
        return rc == qvsc::kOk && (flags & 1) != 0 ? qvsc::kOk : qvsc::kErrState;
    });
}

ZK_API int64_t ZK_JX3_IsTorvane(void)
{
    return Succeeds([](CInstDriver& d) {
        uint32_t type = 0;
        const int64_t rc = d.GetDeviceType(&type);
        // Only a device type of exactly 2 counts; a failed read gives 0.
        return rc == qvsc::kOk && type == 2 ? qvsc::kOk : qvsc::kErrState;
    });
}

}  // extern "C"
