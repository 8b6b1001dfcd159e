#pragma once
// The instrument driver library as the controller calls it: the library file
// beside the application, loaded at run time, each function resolved by its
// exported name at the moment of the call. A name the library lacks (or a
// library that did not load) raises the framework's
// FunctionNotFoundException, which fails only the operation that called it.

#include <cstdint>
#include <string>

#include "SharedLibrary.h"
#include "qvscdrv.h"

namespace cvx::instrument {

class DriverLibrary {
public:
    // The driver's place relative to the folder of the executable.
    static constexpr const char* kRelativePath = "../Frameworks/qvscdrv.so";
    // kRelativePath from `executableFolder`.
    static std::string PathFrom(const std::string& executableFolder);

    explicit DriverLibrary(const std::string& path) : library_(path) {}

    const std::string& Path() const { return library_.Path(); }

    int64_t OpenConnection() const;
    int64_t CloseConnection() const;
    // The driver's text of a result code (QVSC_GetErrorMessage); empty when
    // it has none.
    std::string ErrorMessage(int64_t code) const;
    int64_t GetFirmwareVer(uint32_t& version) const;
    int64_t GetUnitID(uint32_t& id) const;
    int64_t GetDeviceType(uint32_t& type) const;
    int64_t Calibrate(int32_t black) const;
    int64_t Measure(flt_structMeasData& record) const;
    int64_t SetOutputMode(int32_t mode) const;
    int64_t GetOutputMode(uint8_t& mode) const;
    int64_t SetADCSamplingRate(int32_t flag) const;
    int64_t SetAutoTrigger(int32_t on, int32_t value) const;
    int64_t SetAutoTriggerParameters(int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5) const;
    int64_t GetAutoTriggerParameters(uint8_t& v1, uint8_t& v2, uint8_t& v3, uint8_t& v4,
                                     uint8_t& v5) const;

private:
    cvx::fw::SharedLibrary library_;
};

}  // namespace cvx::instrument
