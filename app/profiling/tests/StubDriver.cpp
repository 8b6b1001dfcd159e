// A stand-in driver library: it keeps the registered button callback and
// presses the button from a thread of its own, as the driver's event thread
// does.
#include <cstdint>
#include <thread>

#include "qvscdrv.h"

#define STUB_API extern "C" __attribute__((visibility("default")))

namespace {
QVSC_ButtonCallback gCallback = nullptr;
int gRegistrations = 0;
}  // namespace

STUB_API int64_t QVSC_SetButtonCallBack(QVSC_ButtonCallback callback) {
    gCallback = callback;
    ++gRegistrations;
    return 0;
}

STUB_API int Stub_Registrations() { return gRegistrations; }

// `count` presses on a new thread; returns once that thread has ended.
STUB_API void Stub_PressFromThread(int count) {
    QVSC_ButtonCallback callback = gCallback;
    std::thread thread([callback, count] {
        for (int i = 0; i < count; ++i)
            if (callback != nullptr) callback(1);
    });
    thread.join();
}

namespace {
std::thread gPresser;
}

// Presses on a thread of its own while the caller goes on; Stub_JoinPresser
// waits for the end.
STUB_API void Stub_StartPressing(int count) {
    QVSC_ButtonCallback callback = gCallback;
    gPresser = std::thread([callback, count] {
        for (int i = 0; i < count; ++i)
            if (callback != nullptr) callback(1);
    });
}

STUB_API void Stub_JoinPresser() {
    if (gPresser.joinable()) gPresser.join();
}
