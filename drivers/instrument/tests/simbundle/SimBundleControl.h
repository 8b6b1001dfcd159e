// Test controls of the simulated QVSCUsb.bundle, resolved by name from the
// loaded bundle.
#pragma once

#include <cstdint>

extern "C" {
// The next bulk transfer in either direction fails with this code.
typedef void (*SimBundleFailNextTransfer_Fn)(int32_t code);
// Connections open in the bundle now.
typedef int (*SimBundleOpenConnections_Fn)(void);
// The constant passed with the last callback registration.
typedef uint32_t (*SimBundleLastCallbackKind_Fn)(void);
}
