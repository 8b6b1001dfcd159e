/*
 * The low-level USB driver bundle QVSCUsb.bundle: a plug-in module (a shared
 * object under that file name) that the bundle transport loads from the
 * folder of the running executable and resolves by the names below.
 *
 * The bundle is not part of this system; this header fixes only the calls the
 * transport makes. Results are 32-bit: 0 is success, every other value is the
 * bundle's error code, all 32 bits of it.
 */
#ifndef QVSC_USB_BUNDLE_H
#define QVSC_USB_BUNDLE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* File name of the bundle inside the executable's folder. */
#define QVSCUSB_BUNDLE_FILE "QVSCUsb.bundle"
/* Identifier the transport expects from QVSCUsbBundleIdentifier, compared
 * ignoring case. */
#define QVSCUSB_BUNDLE_IDENTIFIER "com.corvex.qvscusb"
/* Passed with every interrupt-callback registration; its meaning is the bundle's. */
#define QVSCUSB_CALLBACK_KIND 242u

#if defined(__GNUC__)
#define QVSCUSB_EXPORT __attribute__((visibility("default")))
#else
#define QVSCUSB_EXPORT
#endif

/* A connection of the bundle. 0 names none; shutting it down is harmless. */
typedef uint64_t JX3BundleRef;

/* Called on the bundle's own thread with the first byte of a button report. */
typedef void (*JX3InterruptProc)(int32_t button);
typedef void (*JX3InterruptProcEx)(int32_t button, void* user);

/* Required entry points, in the order of the transport's table. */

/* One bulk transfer of *count bytes with a limit of factor x 1000 ms (0: none);
 * *count becomes the bytes moved. */
QVSCUSB_EXPORT int32_t JX3ReadBulkPipeEx(JX3BundleRef ref, uint8_t* data, uint32_t* count,
                                         uint8_t factor);
QVSCUSB_EXPORT int32_t JX3WriteBulkPipeEx(JX3BundleRef ref, const uint8_t* data,
                                          uint32_t* count, uint8_t factor);
/* Opens the index-th instrument; *ref names the connection on success. */
QVSCUSB_EXPORT int32_t JX3USBOpenEx(uint32_t index, JX3BundleRef* ref);
/* Stops the connection's callbacks and closes it; any ref is accepted. */
QVSCUSB_EXPORT int32_t JX3USBShutDownEx(JX3BundleRef ref);
/* The connection's last error code. */
QVSCUSB_EXPORT int32_t ReturnJX3ErrEx(JX3BundleRef ref);
QVSCUSB_EXPORT int32_t JX3SetInterruptCallBack(JX3BundleRef ref, JX3InterruptProc proc,
                                               uint32_t kind);
/* Optional: a bundle may lack this one. */
QVSCUSB_EXPORT int32_t JX3SetInterruptCallBackEx(JX3BundleRef ref, JX3InterruptProcEx proc,
                                                 void* user, uint32_t kind);
/* USB product identifier of the open instrument. */
QVSCUSB_EXPORT int32_t JX3GetUSBProductID(JX3BundleRef ref, uint32_t* productID);

/* Optional: the bundle's identifier; without it the bundle is taken as it is. */
QVSCUSB_EXPORT const char* QVSCUsbBundleIdentifier(void);

typedef int32_t (*JX3ReadBulkPipeEx_Fn)(JX3BundleRef, uint8_t*, uint32_t*, uint8_t);
typedef int32_t (*JX3WriteBulkPipeEx_Fn)(JX3BundleRef, const uint8_t*, uint32_t*, uint8_t);
typedef int32_t (*JX3USBOpenEx_Fn)(uint32_t, JX3BundleRef*);
typedef int32_t (*JX3USBShutDownEx_Fn)(JX3BundleRef);
typedef int32_t (*ReturnJX3ErrEx_Fn)(JX3BundleRef);
typedef int32_t (*JX3SetInterruptCallBack_Fn)(JX3BundleRef, JX3InterruptProc, uint32_t);
typedef int32_t (*JX3SetInterruptCallBackEx_Fn)(JX3BundleRef, JX3InterruptProcEx, void*,
                                                uint32_t);
typedef int32_t (*JX3GetUSBProductID_Fn)(JX3BundleRef, uint32_t*);
typedef const char* (*QVSCUsbBundleIdentifier_Fn)(void);

#ifdef __cplusplus
}
#endif

#endif /* QVSC_USB_BUNDLE_H */
