// The USB transport a connection talks through. The driver library uses the
// libusb one; other builds of the same protocol classes plug in their own.
#pragma once

#include <cstdint>

namespace qvsc {

class InstTransport {
 public:
  using ButtonCallback = void (*)(int32_t button);
  using ButtonCallbackEx = void (*)(int32_t button, void* user);

  virtual ~InstTransport() = default;

  // Finds and opens the instrument; true when it is open and usable.
  virtual bool JX3USBOpen() = 0;
  // One bulk transfer of *count bytes with a limit of factor x 1000 ms (0: none).
  // *count becomes the bytes moved. 0, a negative transport code, or
  // kErrNotOpen when closed.
  virtual int64_t JX3Read(uint8_t* data, uint32_t* count, uint8_t factor) = 0;
  virtual int64_t JX3Write(const uint8_t* data, uint32_t* count, uint8_t factor) = 0;
  // Store a button callback (stopping the event thread while doing so) and
  // start the event thread. The other form's callback stays. Result 0.
  virtual int64_t SetApplicationCallback(ButtonCallback callback) = 0;
  virtual int64_t SetApplicationCallback(ButtonCallbackEx callback, void* user) = 0;
  // Why the last open failed, when the transport knows: libusb's
  // LIBUSB_ERROR_ACCESS for an instrument the process may not open; else 0.
  virtual int64_t OpenError() const { return 0; }
  // Product identifier of the open instrument.
  virtual uint32_t usbProductID() const = 0;
  // Stops the event thread and closes the device; callbacks stay stored.
  virtual void JX3USBClose() = 0;
};

}  // namespace qvsc
