// A stand-in for the instrument driver library, built from the driver's
// exported header: tests drop it into a staged tree's Frameworks folder as
// qvscdrv.so with a fixture beside it (see StandInControl.h).
#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "StandInControl.h"
#include "qvscdrv.h"

// Marks the driver exports and control functions as unmangled and visible in the built library.
#define STANDIN_API extern "C" __attribute__((visibility("default")))

namespace {

// Sign-extends a 32-bit result code, so 0xE0000004 becomes a negative int64 as the driver's
// results do.
constexpr int64_t Code(uint32_t code) { return static_cast<int32_t>(code); }
const int64_t kNotOpen = Code(0xE0000004u);
const int64_t kNoMode = Code(0xE0000007u);
const int64_t kNoDevice = Code(0xE0000009u);
const int64_t kTimeout = Code(0xE0000006u);

struct Reading {
    float L = 0, a = 0, b = 0, X = 0, Y = 0, Z = 0;
};

struct Instrument {
    uint32_t model = 1;
    uint32_t firmware = 0;
    uint32_t unit = 0;
    std::vector<uint8_t> modes{0x10, 0x11, 0x20, 0x21};
    uint8_t trigger[5] = {0, 0, 0, 0, 0};
    std::vector<Reading> readings;
};

// One process-wide instance holds the emulated instrument, the call counters and the button
// thread; every exported function locks its mutex before reading or changing any of them.
class StandIn {
public:
    std::mutex mutex;
    bool fixtureRead = false;
    bool attached = false;
    Instrument inst;
    bool open = false;
    uint8_t mode = 0x10;
    int32_t autoTrigger[2] = {-1, -1};
    int32_t lastCalibration = -1;
    std::size_t nextReading = 0;
    // Calls per exported name since the library was loaded; open and close do not reset it.
    std::map<std::string, int64_t> calls;
    // Keyed by absolute call number; an entry is removed once it fires, so each injected failure
    // fires once.
    std::map<std::string, std::map<int64_t, int64_t>> failures;  // call number -> code
    std::string log;
    int32_t callsFromEventThread = 0;

    // Event thread.
    QVSC_ButtonCallback callback = nullptr;
    std::thread thread;
    // Compared in Enter to count exported calls that come from inside a button callback.
    std::thread::id threadId;
    std::condition_variable wake;
    std::condition_variable delivered;
    std::deque<int32_t> presses;
    bool stop = false;
    // Presses queued but not yet delivered; StandIn_WaitForPresses waits for it to reach zero.
    int pending = 0;

    ~StandIn() { StopThread(); }

    // Counts an exported call; returns its injected failure code or 0.
    int64_t Enter(const char* name) {
        // The first call of a name is number 1, matching the numbering used by the fixture's fail
        // lines and by StandIn_FailCall.
        const int64_t number = ++calls[name];
        log += name;
        log += '\n';
        if (std::this_thread::get_id() == threadId) ++callsFromEventThread;
        auto found = failures.find(name);
        if (found == failures.end()) return 0;
        auto code = found->second.find(number);
        if (code == found->second.end()) return 0;
        const int64_t result = code->second;
        found->second.erase(code);
        return result;
    }

    // Reads the fixture once it is found. fixtureRead is set only after the file opens, so a
    // missing fixture leaves the instrument detached and is looked for again on the next open.
    void ReadFixture() {
        if (fixtureRead) return;
        // dladdr on one of this library's own functions yields the path of the loaded library, so
        // the fixture is found beside wherever it was staged.
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&QVSC_OpenConnection), &info) == 0 ||
            info.dli_fname == nullptr) {
            return;
        }
        std::ifstream in(std::filesystem::path(info.dli_fname).parent_path() / "qvscdrv.fixture");
        if (!in) return;
        fixtureRead = true;
        attached = true;
        std::string line;
        while (std::getline(in, line)) {
            // Drops everything from "#" on, then skips lines that hold no key.
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::string key;
            if (!(words >> key)) continue;
            std::vector<std::string> args;
            for (std::string w; words >> w;) args.push_back(w);
            if (key == "model") {
                inst.model = static_cast<uint32_t>(Number(args.at(0)));
            } else if (key == "firmware") {
                inst.firmware = static_cast<uint32_t>(Number(args.at(0)));
            } else if (key == "unit") {
                inst.unit = static_cast<uint32_t>(Number(args.at(0)));
            } else if (key == "modes") {
                // A modes line replaces the default four modes rather than adding to them.
                inst.modes.clear();
                for (const auto& m : args) inst.modes.push_back(static_cast<uint8_t>(Number(m)));
            } else if (key == "trigger") {
                for (std::size_t i = 0; i < 5; ++i) inst.trigger[i] = static_cast<uint8_t>(Number(args.at(i)));
            } else if (key == "reading") {
                Reading r;
                r.L = std::stof(args.at(0));
                r.a = std::stof(args.at(1));
                r.b = std::stof(args.at(2));
                r.X = std::stof(args.at(3));
                r.Y = std::stof(args.at(4));
                r.Z = std::stof(args.at(5));
                inst.readings.push_back(r);
            } else if (key == "fail") {
                // A fail line without a code injects kTimeout; the call number is absolute, e.g.
                // "fail QVSC_Measure 3" fails the third measurement since load.
                const int64_t code = args.size() > 2 ? ResultCode(args[2]) : kTimeout;
                failures[args.at(0)][Number(args.at(1))] = code;
            }
        }
    }

    // Base 0 lets stoll accept decimal, 0x hexadecimal and leading-0 octal.
    static int64_t Number(const std::string& text) { return std::stoll(text, nullptr, 0); }
    static int64_t ResultCode(const std::string& text) {
        const unsigned long long value = std::stoull(text, nullptr, 0);
        // Codes in the 0x80000000 to 0xFFFFFFFF range are sign-extended like the constants above,
        // so a fixture's 0xE0000006 equals kTimeout.
        if (value >= 0x80000000ull && value <= 0xFFFFFFFFull) return Code(static_cast<uint32_t>(value));
        return static_cast<int64_t>(value);
    }

    // The caller holds the mutex, and Run locks it first, so threadId is set before the new thread
    // can make any call.
    void StartThread(std::unique_lock<std::mutex>& lock) {
        stop = false;
        thread = std::thread([this] { Run(); });
        threadId = thread.get_id();
    }

    // Called without the lock held.
    void StopThread() {
        // The thread is moved out under the lock but joined outside it, because Run must take the
        // mutex to see stop; joining while holding the mutex would never return.
        std::thread finishing;
        {
            std::lock_guard lock(mutex);
            if (!thread.joinable()) return;
            stop = true;
            finishing = std::move(thread);
        }
        wake.notify_all();
        finishing.join();
        std::lock_guard lock(mutex);
        threadId = {};
        // Pending presses are dropped and waiters woken, so StandIn_WaitForPresses does not block
        // on presses that will never arrive.
        pending = 0;
        presses.clear();
        delivered.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !presses.empty(); });
            if (stop) return;
            const int32_t button = presses.front();
            presses.pop_front();
            // The callback is copied and the lock released around the call, so the callback can
            // call exported functions, which take the same mutex.
            QVSC_ButtonCallback call = callback;
            lock.unlock();
            if (call != nullptr) call(button);
            lock.lock();
            --pending;
            delivered.notify_all();
        }
    }
};

// Built on first use; its destructor stops the event thread when the library's statics are
// destroyed.
StandIn& S() {
    static StandIn standIn;
    return standIn;
}

// Common entry: counts the call, then answers not-open or an injected code.
#define ENTER(name)                                      \
    StandIn& s = S();                                    \
    std::unique_lock lock(s.mutex);                      \
    const int64_t injected = s.Enter(name);              \
    if (!s.open) return kNotOpen;                        \
    if (injected != 0) return injected

}  // namespace

// Opening always starts closed with the event thread stopped. The fixture is then read, and the
// call is counted even when it fails. A missing instrument outranks an injected code, and either
// failure leaves the connection closed.
STANDIN_API int64_t QVSC_OpenConnection(void) {
    StandIn& s = S();
    {
        std::unique_lock lock(s.mutex);
        s.open = false;
    }
    s.StopThread();
    std::unique_lock lock(s.mutex);
    s.ReadFixture();
    const int64_t injected = s.Enter("QVSC_OpenConnection");
    if (!s.attached) return kNoDevice;
    if (injected != 0) return injected;
    s.open = true;
    return 0;
}

// Closing is counted and returns 0 even when nothing is open; it drops the callback, so a later
// open has no button delivery until one is registered again.
STANDIN_API int64_t QVSC_CloseConnection(void) {
    StandIn& s = S();
    {
        std::unique_lock lock(s.mutex);
        s.Enter("QVSC_CloseConnection");
        s.open = false;
        s.callback = nullptr;
    }
    s.StopThread();
    return 0;
}

STANDIN_API int64_t QVSC_GetFirmwareVer(uint32_t* version) {
    ENTER("QVSC_GetFirmwareVer");
    *version = s.inst.firmware;
    return 0;
}

STANDIN_API int64_t QVSC_GetUnitID(uint32_t* id) {
    ENTER("QVSC_GetUnitID");
    *id = s.inst.unit;
    return 0;
}

STANDIN_API int64_t QVSC_GetDeviceType(uint32_t* type) {
    ENTER("QVSC_GetDeviceType");
    *type = s.inst.model;
    return 0;
}

STANDIN_API int64_t QVSC_Calibrate(int32_t black) {
    ENTER("QVSC_Calibrate");
    // Stores the low byte of the argument, 1 for black and 0 for white as StandIn_State reports
    // it.
    s.lastCalibration = black & 0xFF;
    return 0;
}

STANDIN_API int64_t QVSC_Measure(flt_structMeasData* data) {
    // Zeroing before ENTER means the not-open and injected-failure returns also hand back a
    // zero-filled record.
    std::memset(data, 0, sizeof *data);
    ENTER("QVSC_Measure");
    data->outputMode = s.mode;
    // Without readings a successful measurement still reports the current mode, with all values
    // zero.
    if (s.inst.readings.empty()) return 0;
    const Reading& r = s.inst.readings[s.nextReading];
    // Readings cycle: with three readings the fourth measurement returns the first again. The
    // index advances whatever the mode.
    s.nextReading = (s.nextReading + 1) % s.inst.readings.size();
    // Lab modes fill only L, a and b, XYZ modes only X, Y and Z; any other mode returns zero
    // values.
    if (s.mode == QVSC_OUTPUT_LAB_D50_2 || s.mode == QVSC_OUTPUT_LAB_D65_10) {
        data->L = r.L;
        data->a = r.a;
        data->b = r.b;
    } else if (s.mode == QVSC_OUTPUT_XYZ_D50_2 || s.mode == QVSC_OUTPUT_XYZ_D65_10) {
        data->X = r.X;
        data->Y = r.Y;
        data->Z = r.Z;
    }
    return 0;
}

STANDIN_API int64_t QVSC_SetOutputMode(int32_t mode) {
    ENTER("QVSC_SetOutputMode");
    const auto m = static_cast<uint8_t>(mode & 0xFF);
    // A mode the instrument lacks answers kNoMode and keeps the current mode.
    if (std::find(s.inst.modes.begin(), s.inst.modes.end(), m) == s.inst.modes.end()) return kNoMode;
    s.mode = m;
    return 0;
}

STANDIN_API int64_t QVSC_GetOutputMode(uint8_t* mode) {
    ENTER("QVSC_GetOutputMode");
    *mode = s.mode;
    return 0;
}

STANDIN_API int64_t QVSC_SetADCSamplingRate(int32_t) {
    ENTER("QVSC_SetADCSamplingRate");
    return 0;
}

STANDIN_API int64_t QVSC_SetAutoTrigger(int32_t a, int32_t b) {
    ENTER("QVSC_SetAutoTrigger");
    s.autoTrigger[0] = a & 0xFF;
    s.autoTrigger[1] = b & 0xFF;
    return 0;
}

STANDIN_API int64_t QVSC_SetAutoTriggerParameters(int32_t p1, int32_t p2, int32_t p3, int32_t p4,
                                                  int32_t p5) {
    ENTER("QVSC_SetAutoTriggerParameters");
    const int32_t p[5] = {p1, p2, p3, p4, p5};
    for (int i = 0; i < 5; ++i) s.inst.trigger[i] = static_cast<uint8_t>(p[i] & 0xFF);
    return 0;
}

STANDIN_API int64_t QVSC_GetAutoTriggerParameters(uint8_t* p1, uint8_t* p2, uint8_t* p3,
                                                  uint8_t* p4, uint8_t* p5) {
    ENTER("QVSC_GetAutoTriggerParameters");
    uint8_t* p[5] = {p1, p2, p3, p4, p5};
    for (int i = 0; i < 5; ++i) *p[i] = s.inst.trigger[i];
    return 0;
}

// Registering needs an open connection. Any existing event thread is stopped outside the lock, and
// a null callback leaves no thread, so later presses are dropped.
STANDIN_API int64_t QVSC_SetButtonCallBack(QVSC_ButtonCallback callback) {
    StandIn& s = S();
    {
        std::unique_lock lock(s.mutex);
        s.Enter("QVSC_SetButtonCallBack");
        if (!s.open) return kNotOpen;
    }
    s.StopThread();  // re-registering replaces the thread
    std::unique_lock lock(s.mutex);
    s.callback = callback;
    if (callback != nullptr) s.StartThread(lock);
    return 0;
}

// --- Control of the tests ---

STANDIN_API void StandIn_FailCall(const char* function, int32_t nth, int64_t code) {
    StandIn& s = S();
    std::lock_guard lock(s.mutex);
    // Counts from the calls made so far: nth = 1 targets the next call, e.g. after two
    // measurements it fails measurement number 3.
    s.failures[function][s.calls[function] + nth] = code;
}

STANDIN_API void StandIn_PressButton(int32_t button) {
    StandIn& s = S();
    {
        std::lock_guard lock(s.mutex);
        // Without an event thread there is no callback to deliver to, so the press is dropped
        // rather than left pending.
        if (!s.thread.joinable()) return;
        s.presses.push_back(button);
        ++s.pending;
    }
    s.wake.notify_all();
}

STANDIN_API void StandIn_WaitForPresses(void) {
    StandIn& s = S();
    std::unique_lock lock(s.mutex);
    s.delivered.wait(lock, [&s] { return s.pending == 0; });
}

STANDIN_API void StandIn_CallLog(char* buffer, uint32_t size) {
    StandIn& s = S();
    std::lock_guard lock(s.mutex);
    if (size == 0) return;
    // Copies at most size - 1 bytes and always ends with a NUL; a size of 0 writes nothing.
    const std::size_t n = std::min<std::size_t>(s.log.size(), size - 1);
    std::memcpy(buffer, s.log.data(), n);
    buffer[n] = '\0';
}

STANDIN_API int32_t StandIn_CallsFromEventThread(void) {
    StandIn& s = S();
    std::lock_guard lock(s.mutex);
    return s.callsFromEventThread;
}

STANDIN_API void StandIn_State(uint8_t trigger[5], int32_t autoTrigger[2], int32_t* mode,
                               int32_t* open, int32_t* lastCalibration) {
    StandIn& s = S();
    std::lock_guard lock(s.mutex);
    std::memcpy(trigger, s.inst.trigger, 5);
    autoTrigger[0] = s.autoTrigger[0];
    autoTrigger[1] = s.autoTrigger[1];
    *mode = s.mode;
    *open = s.open ? 1 : 0;
    *lastCalibration = s.lastCalibration;
}
