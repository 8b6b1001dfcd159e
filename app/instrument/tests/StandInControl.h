#pragma once
// The test stand-in for the instrument driver library (qvscdrv.so): the
// driver's exported functions, answered from a fixture, plus the control
// functions below that tests resolve from the same loaded library.
//
// The fixture "qvscdrv.fixture" lies beside the library and is read at
// QVSC_OpenConnection; without it no instrument is attached. Its lines:
//   model 1|2                 device type (first or second model)
//   firmware <n>              unit <n>
//   modes <m> ...             output modes the instrument has (default 16 17 32 33)
//   trigger <5 bytes>         automatic-trigger parameters held by the instrument
//   reading L a b X Y Z       one reading; readings are given in turn, then again
//   fail <Function> <nth> [code]   the nth call of the function fails (default
//                                  code 0xE0000006, a driver time-out)
// Numbers may be decimal or 0x hexadecimal; "#" starts a comment.

#include <cstdint>

extern "C" {
// The nth call (1 = the next one, counted from now) of `function` answers
// `code`; a failed reading leaves the record as zero-filled.
typedef void (*StandIn_FailCall_t)(const char* function, int32_t nth, int64_t code);
// Presses the button: the stand-in's own event thread calls the registered
// callback with `button`. Returns at once.
typedef void (*StandIn_PressButton_t)(int32_t button);
// Waits until every press so far has been delivered.
typedef void (*StandIn_WaitForPresses_t)(void);
// The exported calls in order, one name per line (truncated to size).
typedef void (*StandIn_CallLog_t)(char* buffer, uint32_t size);
// Exported calls made on the stand-in's event thread (from a callback).
typedef int32_t (*StandIn_CallsFromEventThread_t)(void);
// What the instrument holds: the five trigger parameters, the last
// automatic-trigger command (2 values), the current output mode, whether a
// connection is open, the last calibration (-1 none, 1 black, 0 white).
typedef void (*StandIn_State_t)(uint8_t trigger[5], int32_t autoTrigger[2], int32_t* mode,
                                int32_t* open, int32_t* lastCalibration);
}
