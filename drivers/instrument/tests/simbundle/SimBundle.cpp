// A stand-in for the low-level USB driver bundle, over the simulated
// instrument: each connection is a libusb transport talking to the simulation.
//
// Variants for the loading tests come from compile definitions:
//   SIM_BUNDLE_IDENTIFIER="..."   the identifier it gives (default: the expected one)
//   SIM_BUNDLE_NO_IDENTIFIER      no identifier function
//   SIM_BUNDLE_OMIT_<entry>       that entry point is missing
#include "DriverErrors.h"
#include "LibUsbWrapper.h"
#include "QVSCUsbBundle.h"
#include "SimBundleControl.h"

#include <map>
#include <memory>
#include <mutex>

#ifndef SIM_BUNDLE_IDENTIFIER
// Unless the build sets another one, the bundle reports the identifier the driver expects.
#define SIM_BUNDLE_IDENTIFIER QVSCUSB_BUNDLE_IDENTIFIER
#endif

namespace {

// Guards every global below; Find and TakeFault lock it only for their own lookups.
std::mutex gMutex;
// Owns each open connection's wrapper, keyed by the ref handed to the caller.
std::map<JX3BundleRef, std::unique_ptr<qvsc::LibUsbWrapper>> gConnections;
JX3BundleRef gNextRef = 1;  // never reused: a stale ref names nothing
// One-shot result for the next read or write in either direction; 0 means none.
int32_t gFailNext = 0;
uint32_t gLastKind = 0;
// Last result per ref, kept even for refs with no connection and after shutdown.
std::map<JX3BundleRef, int32_t> gLastError;

constexpr int32_t kNoConnection = static_cast<int32_t>(0xE00002C0u);

// Returns nullptr for a ref never issued or already shut down.
qvsc::LibUsbWrapper* Find(JX3BundleRef ref) {
  std::lock_guard<std::mutex> lock(gMutex);
  const auto it = gConnections.find(ref);
  return it == gConnections.end() ? nullptr : it->second.get();
}

// Reads and clears the pending result, so it affects one transfer only.
int32_t TakeFault() {
  std::lock_guard<std::mutex> lock(gMutex);
  const int32_t fault = gFailNext;
  gFailNext = 0;
  return fault;
}

int32_t Remember(JX3BundleRef ref, int32_t result) {
  std::lock_guard<std::mutex> lock(gMutex);
  gLastError[ref] = result;
  return result;
}

}  // namespace

extern "C" {

#ifndef SIM_BUNDLE_OMIT_JX3ReadBulkPipeEx
QVSCUSB_EXPORT int32_t JX3ReadBulkPipeEx(JX3BundleRef ref, uint8_t* data, uint32_t* count,
                                         uint8_t factor) {
  // The injected result comes before the ref is looked up, so even an unknown ref gets it, and it
  // is recorded as that ref's last error.
  if (const int32_t fault = TakeFault()) return Remember(ref, fault);
  qvsc::LibUsbWrapper* c = Find(ref);
  if (!c) return Remember(ref, kNoConnection);
  return Remember(ref, static_cast<int32_t>(c->JX3Read(data, count, factor)));
}
#endif

#ifndef SIM_BUNDLE_OMIT_JX3WriteBulkPipeEx
QVSCUSB_EXPORT int32_t JX3WriteBulkPipeEx(JX3BundleRef ref, const uint8_t* data,
                                          uint32_t* count, uint8_t factor) {
  if (const int32_t fault = TakeFault()) return Remember(ref, fault);
  qvsc::LibUsbWrapper* c = Find(ref);
  if (!c) return Remember(ref, kNoConnection);
  return Remember(ref, static_cast<int32_t>(c->JX3Write(data, count, factor)));
}
#endif

#ifndef SIM_BUNDLE_OMIT_JX3USBOpenEx
// The index is ignored; the wrapper is opened before the lock is taken, and on failure it is
// destroyed without using up a ref.
QVSCUSB_EXPORT int32_t JX3USBOpenEx(uint32_t /*index: the first one found*/, JX3BundleRef* ref) {
  auto connection = std::make_unique<qvsc::LibUsbWrapper>();
  if (!connection->JX3USBOpen()) return kNoConnection;
  std::lock_guard<std::mutex> lock(gMutex);
  const JX3BundleRef id = gNextRef++;
  gConnections[id] = std::move(connection);
  *ref = id;
  return 0;
}
#endif

#ifndef SIM_BUNDLE_OMIT_JX3USBShutDownEx
// An unknown ref is ignored with result 0; the wrapper leaves the map under the lock but is
// destroyed after releasing it.
QVSCUSB_EXPORT int32_t JX3USBShutDownEx(JX3BundleRef ref) {
  std::unique_ptr<qvsc::LibUsbWrapper> connection;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    const auto it = gConnections.find(ref);
    if (it == gConnections.end()) return 0;
    connection = std::move(it->second);
    gConnections.erase(it);
  }
  connection.reset();  // stops its button thread and closes the device
  return 0;
}
#endif

#ifndef SIM_BUNDLE_OMIT_ReturnJX3ErrEx
// Returns 0 for a ref with no recorded transfer.
QVSCUSB_EXPORT int32_t ReturnJX3ErrEx(JX3BundleRef ref) {
  std::lock_guard<std::mutex> lock(gMutex);
  const auto it = gLastError.find(ref);
  return it == gLastError.end() ? 0 : it->second;
}
#endif

#ifndef SIM_BUNDLE_OMIT_JX3SetInterruptCallBack
// The kind is recorded even when the ref names no connection.
QVSCUSB_EXPORT int32_t JX3SetInterruptCallBack(JX3BundleRef ref, JX3InterruptProc proc,
                                               uint32_t kind) {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gLastKind = kind;
  }
  qvsc::LibUsbWrapper* c = Find(ref);
  if (!c) return kNoConnection;
  return static_cast<int32_t>(c->SetApplicationCallback(proc));
}
#endif

#ifndef SIM_BUNDLE_OMIT_JX3SetInterruptCallBackEx
QVSCUSB_EXPORT int32_t JX3SetInterruptCallBackEx(JX3BundleRef ref, JX3InterruptProcEx proc,
                                                 void* user, uint32_t kind) {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gLastKind = kind;
  }
  qvsc::LibUsbWrapper* c = Find(ref);
  if (!c) return kNoConnection;
  return static_cast<int32_t>(c->SetApplicationCallback(proc, user));
}
#endif

#ifndef SIM_BUNDLE_OMIT_JX3GetUSBProductID
// The product id is read from the connection's wrapper.
QVSCUSB_EXPORT int32_t JX3GetUSBProductID(JX3BundleRef ref, uint32_t* productID) {
  qvsc::LibUsbWrapper* c = Find(ref);
  if (!c) return kNoConnection;
  *productID = c->usbProductID();
  return 0;
}
#endif

#ifndef SIM_BUNDLE_NO_IDENTIFIER
QVSCUSB_EXPORT const char* QVSCUsbBundleIdentifier(void) { return SIM_BUNDLE_IDENTIFIER; }
#endif

// --- Test controls ---

QVSCUSB_EXPORT void SimBundleFailNextTransfer(int32_t code) {
  std::lock_guard<std::mutex> lock(gMutex);
  gFailNext = code;
}

// The count of connections opened and not yet shut down.
QVSCUSB_EXPORT int SimBundleOpenConnections(void) {
  std::lock_guard<std::mutex> lock(gMutex);
  return static_cast<int>(gConnections.size());
}

QVSCUSB_EXPORT uint32_t SimBundleLastCallbackKind(void) {
  std::lock_guard<std::mutex> lock(gMutex);
  return gLastKind;
}

}  // extern "C"
