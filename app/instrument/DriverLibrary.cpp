/*
 * Each wrapper looks up one driver export by name through library_ at the moment of the call and
 * casts it to the matching function type from qvscdrv.h. It returns the driver's result code
 * widened to int64_t. Reference out-parameters are handed to the driver as pointers, so the
 * caller's variables receive what it writes. Nothing is cached between calls, and no call order is
 * enforced here.
 */
#include "DriverLibrary.h"

#include <QString>
#include <filesystem>
#include <vector>

namespace cvx::instrument {

// Example: folder "/opt/app/bin" gives "/opt/app/bin/../Frameworks/qvscdrv.so", which normalises
// to "/opt/app/Frameworks/qvscdrv.so". The path is only built, not checked on disk.
std::string DriverLibrary::PathFrom(const std::string& executableFolder) {
    return (std::filesystem::path(executableFolder) / kRelativePath).lexically_normal().string();
}

int64_t DriverLibrary::OpenConnection() const {
    return library_.Function<QVSC_OpenConnection_t>("QVSC_OpenConnection")();
}

std::string DriverLibrary::ErrorMessage(int64_t code) const {
    // The zero-filled 1024-wide-character buffer and its passed size bound the driver's text; if
    // the driver writes nothing, the result is an empty string. A negative code is passed in its
    // unsigned 64-bit form, so -1 becomes 0xFFFFFFFFFFFFFFFF.
    std::vector<wchar_t> buffer(1024, L'\0');
    library_.Function<QVSC_GetErrorMessage_t>("QVSC_GetErrorMessage")(static_cast<uint64_t>(code), buffer.data(),
                                                                      static_cast<uint32_t>(buffer.size()));
    return QString::fromWCharArray(buffer.data()).toStdString();
}

int64_t DriverLibrary::CloseConnection() const {
    return library_.Function<QVSC_CloseConnection_t>("QVSC_CloseConnection")();
}

int64_t DriverLibrary::GetFirmwareVer(uint32_t& version) const {
    return library_.Function<QVSC_GetFirmwareVer_t>("QVSC_GetFirmwareVer")(&version);
}

int64_t DriverLibrary::GetUnitID(uint32_t& id) const {
    return library_.Function<QVSC_GetUnitID_t>("QVSC_GetUnitID")(&id);
}

int64_t DriverLibrary::GetDeviceType(uint32_t& type) const {
    return library_.Function<QVSC_GetDeviceType_t>("QVSC_GetDeviceType")(&type);
}

int64_t DriverLibrary::Calibrate(int32_t black) const {
    return library_.Function<QVSC_Calibrate_t>("QVSC_Calibrate")(black);
}

int64_t DriverLibrary::Measure(flt_structMeasData& record) const {
    return library_.Function<QVSC_Measure_t>("QVSC_Measure")(&record);
}

int64_t DriverLibrary::SetOutputMode(int32_t mode) const {
    return library_.Function<QVSC_SetOutputMode_t>("QVSC_SetOutputMode")(mode);
}

int64_t DriverLibrary::GetOutputMode(uint8_t& mode) const {
    return library_.Function<QVSC_GetOutputMode_t>("QVSC_GetOutputMode")(&mode);
}

int64_t DriverLibrary::SetADCSamplingRate(int32_t flag) const {
    return library_.Function<QVSC_SetADCSamplingRate_t>("QVSC_SetADCSamplingRate")(flag);
}

int64_t DriverLibrary::SetAutoTrigger(int32_t on, int32_t value) const {
    return library_.Function<QVSC_SetAutoTrigger_t>("QVSC_SetAutoTrigger")(on, value);
}

int64_t DriverLibrary::SetAutoTriggerParameters(int32_t v1, int32_t v2, int32_t v3, int32_t v4,
                                                int32_t v5) const {
    return library_.Function<QVSC_SetAutoTriggerParameters_t>("QVSC_SetAutoTriggerParameters")(
        v1, v2, v3, v4, v5);
}

int64_t DriverLibrary::GetAutoTriggerParameters(uint8_t& v1, uint8_t& v2, uint8_t& v3, uint8_t& v4,
                                                uint8_t& v5) const {
    return library_.Function<QVSC_GetAutoTriggerParameters_t>("QVSC_GetAutoTriggerParameters")(
        &v1, &v2, &v3, &v4, &v5);
}

}  // namespace cvx::instrument
