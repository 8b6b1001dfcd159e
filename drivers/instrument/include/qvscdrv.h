/* qvscdrv: the instrument driver library's exported C interface.
 *
 * The application never links this library: it loads qvscdrv.so at run time
 * and resolves each function by name, using the pointer types below.
 *
 * Results are signed 64-bit values: 0 for success, the driver's own codes
 * 0xE00000nn and the instrument's codes 0xE0010000 + status (both 32-bit
 * values sign-extended, so 0xE0000004 arrives as 0xFFFFFFFFE0000004), or
 * libusb's negative codes unchanged. QVSC_GetErrorMessage gives their texts.
 */
#ifndef QVSCDRV_H
#define QVSCDRV_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One open connection; opaque to the caller. */
typedef struct QVSC_Connection* QVSC_Handle;

/* Button report callbacks; they run on the connection's event thread. */
typedef void (*QVSC_ButtonCallback)(int32_t button);
typedef void (*QVSC_ButtonCallbackEx)(int32_t button, void* user);

/* Output modes of QVSC_SetOutputMode. */
#define QVSC_OUTPUT_RAW 0x00
#define QVSC_OUTPUT_LAB_D50_2 0x10
#define QVSC_OUTPUT_LAB_D65_10 0x11
#define QVSC_OUTPUT_XYZ_D50_2 0x20
#define QVSC_OUTPUT_XYZ_D65_10 0x21

/* One reading, 60 bytes, values in the host's byte order. */
typedef struct flt_structMeasData {
  uint8_t outputMode;     /* 0: output mode of the reading */
  uint8_t reserved1;      /* 1 */
  uint16_t raw0;          /* 2: raw value 0 */
  uint16_t rawLastButOne; /* 4: raw value n - 2 */
  uint16_t raw1;          /* 6: raw value 1 */
  uint16_t rawLast;       /* 8: raw value n - 1 */
  uint16_t rawEven[6];    /* 10: raw values 2, 4, ..., 12 */
  uint16_t rawOdd[6];     /* 22: raw values 3, 5, ..., 13 */
  uint16_t reserved2;     /* 34 */
  float L, a, b;          /* 36, 40, 44 */
  float X, Y, Z;          /* 48, 52, 56 */
} flt_structMeasData;

#ifdef __cplusplus
static_assert(sizeof(flt_structMeasData) == 60, "measurement record is 60 bytes");
static_assert(offsetof(flt_structMeasData, L) == 36, "L at offset 36");
static_assert(offsetof(flt_structMeasData, X) == 48, "X at offset 48");
static_assert(sizeof(wchar_t) == 4, "error texts are 32-bit wide characters");
#else
_Static_assert(sizeof(flt_structMeasData) == 60, "measurement record is 60 bytes");
_Static_assert(sizeof(wchar_t) == 4, "error texts are 32-bit wide characters");
#endif

/* Connection. The forms without a handle work on the library's one global
 * connection. */
int64_t QVSC_OpenConnection(void);
int64_t QVSC_OpenConnectionEx(uint64_t index, QVSC_Handle* handle);
int64_t QVSC_CloseConnection(void);
int64_t QVSC_CloseConnectionEx(QVSC_Handle handle);

/* Identity and state. */
int64_t QVSC_GetUnitID(uint32_t* unitId);
int64_t QVSC_GetUnitIDEx(QVSC_Handle handle, uint32_t* unitId);
int64_t QVSC_GetFirmwareVer(uint32_t* version);
int64_t QVSC_GetFirmwareVerEx(QVSC_Handle handle, uint32_t* version);
int64_t QVSC_GetTileID(uint32_t* tileId);
int64_t QVSC_GetTileIDEx(QVSC_Handle handle, uint32_t* tileId);
int64_t QVSC_GetDeviceType(uint32_t* type);
int64_t QVSC_GetDeviceTypeEx(QVSC_Handle handle, uint32_t* type);
int64_t QVSC_GetApplicationFlags(uint32_t* flags);
int64_t QVSC_GetApplicationFlagsEx(QVSC_Handle handle, uint32_t* flags);
int64_t QVSC_SoftReset(void);
int64_t QVSC_SoftResetEx(QVSC_Handle handle);
int64_t QVSC_HardReset(void);
int64_t QVSC_HardResetEx(QVSC_Handle handle);

/* Output modes, calibration, measurement. Byte-sized values are passed as
 * 32-bit integers and truncated to their low byte. */
int64_t QVSC_SetOutputMode(int32_t mode);
int64_t QVSC_SetOutputModeEx(QVSC_Handle handle, int32_t mode);
int64_t QVSC_GetOutputMode(uint8_t* mode);
int64_t QVSC_GetOutputModeEx(QVSC_Handle handle, uint8_t* mode);
int64_t QVSC_Calibrate(int32_t black);
int64_t QVSC_CalibrateEx(QVSC_Handle handle, int32_t black);
int64_t QVSC_Measure(flt_structMeasData* data);
int64_t QVSC_MeasureEx(QVSC_Handle handle, flt_structMeasData* data);
int64_t QVSC_SetADCSamplingRate(int32_t fast);
int64_t QVSC_SetADCSamplingRateEx(QVSC_Handle handle, int32_t fast);
int64_t QVSC_SetAutoTrigger(int32_t a, int32_t b);
int64_t QVSC_SetAutoTriggerEx(QVSC_Handle handle, int32_t a, int32_t b);
int64_t QVSC_SetAutoTriggerParameters(int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5);
int64_t QVSC_SetAutoTriggerParametersEx(QVSC_Handle handle, int32_t p1, int32_t p2, int32_t p3,
                                        int32_t p4, int32_t p5);
int64_t QVSC_GetAutoTriggerParameters(uint8_t* p1, uint8_t* p2, uint8_t* p3, uint8_t* p4,
                                      uint8_t* p5);
int64_t QVSC_GetAutoTriggerParametersEx(QVSC_Handle handle, uint8_t* p1, uint8_t* p2,
                                        uint8_t* p3, uint8_t* p4, uint8_t* p5);

/* Button callback: registering (re)starts the connection's event thread. */
int64_t QVSC_SetButtonCallBack(QVSC_ButtonCallback callback);
int64_t QVSC_SetButtonCallBackEx(QVSC_Handle handle, QVSC_ButtonCallbackEx callback, void* user);

/* File store and lock. Names use at most 5 characters, passwords 10. */
int64_t QVSC1_AddFile(uint32_t size, const uint8_t* data);
int64_t QVSC1_AddFileEx(QVSC_Handle handle, uint32_t size, const uint8_t* data);
int64_t QVSC1_DeleteFile(const char* name);
int64_t QVSC1_DeleteFileEx(QVSC_Handle handle, const char* name);
int64_t QVSC1_Dir(uint32_t* length, uint8_t* buffer);
int64_t QVSC1_DirEx(QVSC_Handle handle, uint32_t* length, uint8_t* buffer);
int64_t QVSC1_GetFile(const char* name, uint32_t* length, uint8_t* buffer);
int64_t QVSC1_GetFileEx(QVSC_Handle handle, const char* name, uint32_t* length, uint8_t* buffer);
int64_t QVSC1_GetFileHeader(const char* name, uint32_t* length, uint8_t* buffer);
int64_t QVSC1_GetFileHeaderEx(QVSC_Handle handle, const char* name, uint32_t* length,
                              uint8_t* buffer);
int64_t QVSC1_SetPassword(const char* oldPassword, const char* newPassword);
int64_t QVSC1_SetPasswordEx(QVSC_Handle handle, const char* oldPassword, const char* newPassword);
int64_t QVSC1_UnlockDevice(const char* password);
int64_t QVSC1_UnlockDeviceEx(QVSC_Handle handle, const char* password);
int64_t QVSC1_LockDevice(void);
int64_t QVSC1_LockDeviceEx(QVSC_Handle handle);

/* Text of a result code as wide characters; always terminated within size
 * (an empty text for an unknown code). Returns the code. */
uint64_t QVSC_GetErrorMessage(uint64_t code, wchar_t* buffer, uint32_t size);

/* Pointer types for resolving the functions by name. */
typedef int64_t (*QVSC_OpenConnection_t)(void);
typedef int64_t (*QVSC_OpenConnectionEx_t)(uint64_t, QVSC_Handle*);
typedef int64_t (*QVSC_CloseConnection_t)(void);
typedef int64_t (*QVSC_CloseConnectionEx_t)(QVSC_Handle);
typedef int64_t (*QVSC_GetU32_t)(uint32_t*);
typedef int64_t (*QVSC_GetU32Ex_t)(QVSC_Handle, uint32_t*);
typedef QVSC_GetU32_t QVSC_GetUnitID_t, QVSC_GetFirmwareVer_t, QVSC_GetTileID_t,
    QVSC_GetDeviceType_t, QVSC_GetApplicationFlags_t;
typedef QVSC_GetU32Ex_t QVSC_GetUnitIDEx_t, QVSC_GetFirmwareVerEx_t, QVSC_GetTileIDEx_t,
    QVSC_GetDeviceTypeEx_t, QVSC_GetApplicationFlagsEx_t;
typedef int64_t (*QVSC_SoftReset_t)(void);
typedef int64_t (*QVSC_SoftResetEx_t)(QVSC_Handle);
typedef QVSC_SoftReset_t QVSC_HardReset_t, QVSC1_LockDevice_t;
typedef QVSC_SoftResetEx_t QVSC_HardResetEx_t, QVSC1_LockDeviceEx_t;
typedef int64_t (*QVSC_SetOutputMode_t)(int32_t);
typedef int64_t (*QVSC_SetOutputModeEx_t)(QVSC_Handle, int32_t);
typedef QVSC_SetOutputMode_t QVSC_Calibrate_t, QVSC_SetADCSamplingRate_t;
typedef QVSC_SetOutputModeEx_t QVSC_CalibrateEx_t, QVSC_SetADCSamplingRateEx_t;
typedef int64_t (*QVSC_GetOutputMode_t)(uint8_t*);
typedef int64_t (*QVSC_GetOutputModeEx_t)(QVSC_Handle, uint8_t*);
typedef int64_t (*QVSC_Measure_t)(flt_structMeasData*);
typedef int64_t (*QVSC_MeasureEx_t)(QVSC_Handle, flt_structMeasData*);
typedef int64_t (*QVSC_SetAutoTrigger_t)(int32_t, int32_t);
typedef int64_t (*QVSC_SetAutoTriggerEx_t)(QVSC_Handle, int32_t, int32_t);
typedef int64_t (*QVSC_SetAutoTriggerParameters_t)(int32_t, int32_t, int32_t, int32_t, int32_t);
typedef int64_t (*QVSC_SetAutoTriggerParametersEx_t)(QVSC_Handle, int32_t, int32_t, int32_t,
                                                     int32_t, int32_t);
typedef int64_t (*QVSC_GetAutoTriggerParameters_t)(uint8_t*, uint8_t*, uint8_t*, uint8_t*,
                                                   uint8_t*);
typedef int64_t (*QVSC_GetAutoTriggerParametersEx_t)(QVSC_Handle, uint8_t*, uint8_t*, uint8_t*,
                                                     uint8_t*, uint8_t*);
typedef int64_t (*QVSC_SetButtonCallBack_t)(QVSC_ButtonCallback);
typedef int64_t (*QVSC_SetButtonCallBackEx_t)(QVSC_Handle, QVSC_ButtonCallbackEx, void*);
typedef int64_t (*QVSC1_AddFile_t)(uint32_t, const uint8_t*);
typedef int64_t (*QVSC1_AddFileEx_t)(QVSC_Handle, uint32_t, const uint8_t*);
typedef int64_t (*QVSC1_DeleteFile_t)(const char*);
typedef int64_t (*QVSC1_DeleteFileEx_t)(QVSC_Handle, const char*);
typedef QVSC1_DeleteFile_t QVSC1_UnlockDevice_t;
typedef QVSC1_DeleteFileEx_t QVSC1_UnlockDeviceEx_t;
typedef int64_t (*QVSC1_Dir_t)(uint32_t*, uint8_t*);
typedef int64_t (*QVSC1_DirEx_t)(QVSC_Handle, uint32_t*, uint8_t*);
typedef int64_t (*QVSC1_GetFile_t)(const char*, uint32_t*, uint8_t*);
typedef int64_t (*QVSC1_GetFileEx_t)(QVSC_Handle, const char*, uint32_t*, uint8_t*);
typedef QVSC1_GetFile_t QVSC1_GetFileHeader_t;
typedef QVSC1_GetFileEx_t QVSC1_GetFileHeaderEx_t;
typedef int64_t (*QVSC1_SetPassword_t)(const char*, const char*);
typedef int64_t (*QVSC1_SetPasswordEx_t)(QVSC_Handle, const char*, const char*);
typedef uint64_t (*QVSC_GetErrorMessage_t)(uint64_t, wchar_t*, uint32_t);

#ifdef __cplusplus
}
#endif

#endif /* QVSCDRV_H */
