// The driver's USB transport over libusb 1.0, with the button-event thread
// that reads the instrument's interrupt endpoint.
#pragma once

#include "InstTransport.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

struct libusb_context;
struct libusb_device_handle;

namespace qvsc {

class LibUsbWrapper final : public InstTransport {
 public:
  LibUsbWrapper();
  ~LibUsbWrapper() override;
  LibUsbWrapper(const LibUsbWrapper&) = delete;
  LibUsbWrapper& operator=(const LibUsbWrapper&) = delete;

  bool JX3USBOpen() override;
  bool JX3USBOpen(uint32_t /*index*/) { return JX3USBOpen(); }
  int64_t JX3Read(uint8_t* data, uint32_t* count, uint8_t factor) override;
  int64_t JX3Write(const uint8_t* data, uint32_t* count, uint8_t factor) override;
  int64_t SetApplicationCallback(ButtonCallback callback) override;
  int64_t SetApplicationCallback(ButtonCallbackEx callback, void* user) override;
  uint32_t usbProductID() const override { return m_product; }
  int64_t OpenError() const override { return m_openError; }
  void JX3USBClose() override;

  void StartEventThread();
  void StopEventThread();

  // Endpoint addresses found at the last open (0 when none).
  uint8_t BulkIn() const { return m_bulkIn; }
  uint8_t BulkOut() const { return m_bulkOut; }
  uint8_t InterruptIn() const { return m_interruptIn; }
  uint8_t InterruptOut() const { return m_interruptOut; }
  // True while the event loop is executing (it ends itself after an unplug).
  bool EventLoopActive() const { return m_loopActive.load(); }

 private:
  void EventLoop();
  int64_t Transfer(uint8_t endpoint, uint8_t* data, uint32_t* count, uint8_t factor);
  bool FindEndpoints();
  // LIBUSB_ERROR_ACCESS when an instrument is attached that this process
  // may not open; else 0.
  int64_t OpenErrorOfAttachedInstrument();

  libusb_device_handle* m_device = nullptr;
  libusb_context* m_context = nullptr;
  uint32_t m_product = 0;
  int64_t m_openError = 0;
  uint8_t m_bulkIn = 0;
  uint8_t m_bulkOut = 0;
  uint8_t m_interruptIn = 0;
  uint8_t m_interruptOut = 0;
  std::thread m_eventThread;
  std::atomic<bool> m_running{false};
  ButtonCallback m_callback = nullptr;
  ButtonCallbackEx m_callbackEx = nullptr;
  void* m_userData = nullptr;

  // Lets a stop cut short the loop's pause after a failing transfer.
  std::mutex m_pauseMutex;
  std::condition_variable m_pauseWake;
  std::atomic<bool> m_loopActive{false};
};

}  // namespace qvsc
