// Exported QVSC_ functions of the instrument driver library: thin forwarders
// to the connection's methods, on the global connection or a handle.
// First, so its declarations (and only they) get default visibility: the
// rest of the library is hidden.
#pragma GCC visibility push(default)
#include "qvscdrv.h"
#pragma GCC visibility pop

#include "DriverErrors.h"
#include "ErrorTexts.h"
#include "JX3Driver.h"
#include "LibUsbWrapper.h"

#include <memory>
#include <new>

using qvsc::CInstDriver;

namespace {

// The library's one connection for the functions without a handle.
CInstDriver* gDrvObj = nullptr;

// A handle is the connection object's address, cast to the opaque type and back. No table of
// handles is kept, so the pointer is used as given.
CInstDriver* Driver(QVSC_Handle handle) { return reinterpret_cast<CInstDriver*>(handle); }
QVSC_Handle Handle(CInstDriver* driver) { return reinterpret_cast<QVSC_Handle>(driver); }

// No exception leaves the library: any failure inside becomes an internal-state code.
template <typename F>
int64_t Guard(F&& body) noexcept {
  // Anything thrown by the body, std::bad_alloc from make_unique included, is caught here and
  // becomes kErrState, so no exception crosses the C interface.
  try {
    return body();
  } catch (...) {
    return qvsc::kErrState;
  }
}

// Runs an operation on a connection; a missing one gives 0xE0000004.
template <typename F>
int64_t On(CInstDriver* driver, F&& op) noexcept {
  // A null connection, such as the global one before any open, is rejected before the operation
  // runs.
  if (!driver) return qvsc::kErrNotOpen;
  return Guard([&] { return op(*driver); });
}

// Only the low eight bits survive the cast: 0x1FF gives 0xFF, 256 gives 0 and -1 gives 0xFF.
uint8_t Low(int32_t v) { return static_cast<uint8_t>(v); }

}  // namespace

extern "C" {

// The index is ignored; OpenConnection is always given 0.
int64_t QVSC_OpenConnectionEx(uint64_t /*index: the first instrument found is opened*/,
                              QVSC_Handle* handle) {
  // A null out-pointer is refused before anything is opened.
  if (!handle) return qvsc::kErrParameter;
  return Guard([&]() -> int64_t {
    *handle = nullptr;
    qvsc::ReadLanguageFile2();
    // Connections made here run over the libusb transport. The connection object is handed
    // ownership of the transport.
    auto driver = std::make_unique<CInstDriver>(std::make_unique<qvsc::LibUsbWrapper>());
    int64_t rc = driver->OpenConnection(0);
    // The set-up ends with the sampling rate; when that fails the connection
    // is closed like any failed open, so no claimed device is left behind.
    if (rc == qvsc::kOk) rc = driver->SetADCSamplingRate(16, 16);
    if (rc != qvsc::kOk) return rc;  // the unique_ptr closes and deletes
    *handle = Handle(driver.release());
    return qvsc::kOk;
  });
}

int64_t QVSC_CloseConnectionEx(QVSC_Handle handle) {
  CInstDriver* driver = Driver(handle);
  // Closing a null handle counts as success.
  if (!driver) return 0;
  return Guard([&]() -> int64_t {
    // The connection is closed and then the object is freed. The handle must not be used after
    // this.
    driver->CloseConnection();
    delete driver;
    return 0;
  });
}

int64_t QVSC_OpenConnection(void) {
  // Reopening first closes and frees the previous global connection, so repeated opens do not pile
  // up connections.
  if (gDrvObj) {
    QVSC_CloseConnectionEx(Handle(gDrvObj));
    gDrvObj = nullptr;
  }
  QVSC_Handle handle = nullptr;
  const int64_t rc = QVSC_OpenConnectionEx(0, &handle);
  // On failure the Ex form has left the handle null. The global then becomes null, and later
  // global calls return kErrNotOpen.
  gDrvObj = Driver(handle);
  return rc;
}

int64_t QVSC_CloseConnection(void) {
  // This works with no global connection too, since the Ex form accepts null; the result is always
  // 0.
  QVSC_CloseConnectionEx(Handle(gDrvObj));
  gDrvObj = nullptr;
  return 0;
}

// Each use defines a pair of functions. QVSC_GETTER(GetUnitID) gives QVSC_GetUnitID on the global
// connection and QVSC_GetUnitIDEx on a handle, and both call the connection's GetUnitID with the
// caller's pointer.
#define QVSC_GETTER(Name)                                                            \
  int64_t QVSC_##Name(uint32_t* out) {                                               \
    return On(gDrvObj, [&](CInstDriver& d) { return d.Name(out); });                 \
  }                                                                                  \
  int64_t QVSC_##Name##Ex(QVSC_Handle h, uint32_t* out) {                            \
    return On(Driver(h), [&](CInstDriver& d) { return d.Name(out); });               \
  }

QVSC_GETTER(GetUnitID)
QVSC_GETTER(GetFirmwareVer)
QVSC_GETTER(GetTileID)
QVSC_GETTER(GetDeviceType)
QVSC_GETTER(GetApplicationFlags)
#undef QVSC_GETTER

int64_t QVSC_SoftReset(void) { return On(gDrvObj, [](CInstDriver& d) { return d.SoftReset(); }); }
int64_t QVSC_SoftResetEx(QVSC_Handle h) {
  return On(Driver(h), [](CInstDriver& d) { return d.SoftReset(); });
}
int64_t QVSC_HardReset(void) { return On(gDrvObj, [](CInstDriver& d) { return d.HardReset(); }); }
int64_t QVSC_HardResetEx(QVSC_Handle h) {
  return On(Driver(h), [](CInstDriver& d) { return d.HardReset(); });
}

// The mode is cut to its low byte, so 0x110 reaches the connection as 0x10
// (QVSC_OUTPUT_LAB_D50_2).
int64_t QVSC_SetOutputModeEx(QVSC_Handle h, int32_t mode) {
  return On(Driver(h), [&](CInstDriver& d) { return d.SetOutputMode(Low(mode)); });
}
// The global forms go through the Ex forms with the global pointer as the handle, so a missing
// global connection gives kErrNotOpen the same way.
int64_t QVSC_SetOutputMode(int32_t mode) { return QVSC_SetOutputModeEx(Handle(gDrvObj), mode); }

int64_t QVSC_GetOutputModeEx(QVSC_Handle h, uint8_t* mode) {
  return On(Driver(h), [&](CInstDriver& d) { return d.GetOutputMode(mode); });
}
int64_t QVSC_GetOutputMode(uint8_t* mode) { return QVSC_GetOutputModeEx(Handle(gDrvObj), mode); }

int64_t QVSC_CalibrateEx(QVSC_Handle h, int32_t black) {
  return On(Driver(h), [&](CInstDriver& d) { return d.Calibrate(Low(black)); });
}
int64_t QVSC_Calibrate(int32_t black) { return QVSC_CalibrateEx(Handle(gDrvObj), black); }

int64_t QVSC_MeasureEx(QVSC_Handle h, flt_structMeasData* data) {
  return On(Driver(h), [&](CInstDriver& d) { return d.Measure(data); });
}
int64_t QVSC_Measure(flt_structMeasData* data) { return QVSC_MeasureEx(Handle(gDrvObj), data); }

int64_t QVSC_SetADCSamplingRateEx(QVSC_Handle h, int32_t fast) {
  return On(Driver(h), [&](CInstDriver& d) {
    // Only the low byte decides. 1 selects the fast setting (16, 16), which the open also applies,
    // while both 0 and 256 select (28, 28).
    return Low(fast) != 0 ? d.SetADCSamplingRate(16, 16) : d.SetADCSamplingRate(28, 28);
  });
}
int64_t QVSC_SetADCSamplingRate(int32_t fast) {
  return QVSC_SetADCSamplingRateEx(Handle(gDrvObj), fast);
}

int64_t QVSC_SetAutoTriggerEx(QVSC_Handle h, int32_t a, int32_t b) {
  return On(Driver(h), [&](CInstDriver& d) { return d.SetAutoTrigger(Low(a), Low(b)); });
}
int64_t QVSC_SetAutoTrigger(int32_t a, int32_t b) {
  return QVSC_SetAutoTriggerEx(Handle(gDrvObj), a, b);
}

int64_t QVSC_SetAutoTriggerParametersEx(QVSC_Handle h, int32_t p1, int32_t p2, int32_t p3,
                                        int32_t p4, int32_t p5) {
  return On(Driver(h), [&](CInstDriver& d) {
    return d.SetAutoTriggerParameters(Low(p1), Low(p2), Low(p3), Low(p4), Low(p5));
  });
}
int64_t QVSC_SetAutoTriggerParameters(int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5) {
  return QVSC_SetAutoTriggerParametersEx(Handle(gDrvObj), p1, p2, p3, p4, p5);
}

int64_t QVSC_GetAutoTriggerParametersEx(QVSC_Handle h, uint8_t* p1, uint8_t* p2, uint8_t* p3,
                                        uint8_t* p4, uint8_t* p5) {
  return On(Driver(h),
            [&](CInstDriver& d) { return d.GetAutoTriggerParameters(p1, p2, p3, p4, p5); });
}
int64_t QVSC_GetAutoTriggerParameters(uint8_t* p1, uint8_t* p2, uint8_t* p3, uint8_t* p4,
                                      uint8_t* p5) {
  return QVSC_GetAutoTriggerParametersEx(Handle(gDrvObj), p1, p2, p3, p4, p5);
}

int64_t QVSC_SetButtonCallBack(QVSC_ButtonCallback callback) {
  // The callback without user data exists only for the global connection; handles use the Ex form
  // with its user pointer.
  return On(gDrvObj, [&](CInstDriver& d) { return d.SetApplicationCallback(callback); });
}

int64_t QVSC_SetButtonCallBackEx(QVSC_Handle h, QVSC_ButtonCallbackEx callback, void* user) {
  // The user pointer is passed on unchanged alongside the callback.
  return On(Driver(h), [&](CInstDriver& d) { return d.SetApplicationCallback(callback, user); });
}

int64_t QVSC1_AddFileEx(QVSC_Handle h, uint32_t size, const uint8_t* data) {
  return On(Driver(h), [&](CInstDriver& d) { return d.AddFile(size, data); });
}
int64_t QVSC1_AddFile(uint32_t size, const uint8_t* data) {
  return QVSC1_AddFileEx(Handle(gDrvObj), size, data);
}

int64_t QVSC1_DeleteFileEx(QVSC_Handle h, const char* name) {
  return On(Driver(h), [&](CInstDriver& d) { return d.DeleteFile(name); });
}
int64_t QVSC1_DeleteFile(const char* name) { return QVSC1_DeleteFileEx(Handle(gDrvObj), name); }

int64_t QVSC1_DirEx(QVSC_Handle h, uint32_t* length, uint8_t* buffer) {
  return On(Driver(h), [&](CInstDriver& d) { return d.Dir(length, buffer); });
}
int64_t QVSC1_Dir(uint32_t* length, uint8_t* buffer) {
  return QVSC1_DirEx(Handle(gDrvObj), length, buffer);
}

int64_t QVSC1_GetFileEx(QVSC_Handle h, const char* name, uint32_t* length, uint8_t* buffer) {
  return On(Driver(h), [&](CInstDriver& d) { return d.GetFile(name, length, buffer); });
}
int64_t QVSC1_GetFile(const char* name, uint32_t* length, uint8_t* buffer) {
  return QVSC1_GetFileEx(Handle(gDrvObj), name, length, buffer);
}

int64_t QVSC1_GetFileHeaderEx(QVSC_Handle h, const char* name, uint32_t* length,
                              uint8_t* buffer) {
  return On(Driver(h), [&](CInstDriver& d) { return d.GetFileHeader(name, length, buffer); });
}
int64_t QVSC1_GetFileHeader(const char* name, uint32_t* length, uint8_t* buffer) {
  return QVSC1_GetFileHeaderEx(Handle(gDrvObj), name, length, buffer);
}

int64_t QVSC1_SetPasswordEx(QVSC_Handle h, const char* oldPassword, const char* newPassword) {
  return On(Driver(h), [&](CInstDriver& d) { return d.SetPassword(oldPassword, newPassword); });
}
int64_t QVSC1_SetPassword(const char* oldPassword, const char* newPassword) {
  return QVSC1_SetPasswordEx(Handle(gDrvObj), oldPassword, newPassword);
}

int64_t QVSC1_UnlockDeviceEx(QVSC_Handle h, const char* password) {
  return On(Driver(h), [&](CInstDriver& d) { return d.UnlockDevice(password); });
}
int64_t QVSC1_UnlockDevice(const char* password) {
  return QVSC1_UnlockDeviceEx(Handle(gDrvObj), password);
}

int64_t QVSC1_LockDeviceEx(QVSC_Handle h) {
  return On(Driver(h), [](CInstDriver& d) { return d.LockDevice(); });
}
int64_t QVSC1_LockDevice(void) { return QVSC1_LockDeviceEx(Handle(gDrvObj)); }

uint64_t QVSC_GetErrorMessage(uint64_t code, wchar_t* buffer, uint32_t size) {
  // This needs no connection: the code goes straight to the text lookup, so it works before any
  // open.
  return qvsc::GetErrorMessage(code, buffer, size);
}

}  // extern "C"
