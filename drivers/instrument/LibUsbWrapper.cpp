// libusb transport: open by vendor and product, endpoint discovery, bulk
// transfers for the command protocol and the button-event thread.
#include "LibUsbWrapper.h"

#include "DriverErrors.h"
#include "DriverSettings.h"

#include <libusb.h>

#include <chrono>

namespace qvsc {

namespace {
constexpr int kInterface = 0;
constexpr unsigned kButtonReportSize = 8;
constexpr unsigned kButtonReadTimeoutMs = 1000;
// After a transfer that fails at once (other than by its time-out) the loop
// waits this long before the next try, so a broken endpoint cannot make it spin.
constexpr auto kPauseAfterFailure = std::chrono::milliseconds(100);
}  // namespace

LibUsbWrapper::LibUsbWrapper() {
  // A machine without a USB bus fails here; the context stays null and every
  // open then fails cleanly.
  if (libusb_init(&m_context) != LIBUSB_SUCCESS) {
    m_context = nullptr;
    return;
  }
  libusb_set_option(m_context, LIBUSB_OPTION_LOG_LEVEL, LIBUSB_LOG_LEVEL_ERROR);
}

LibUsbWrapper::~LibUsbWrapper() {
  JX3USBClose();
  if (m_context) libusb_exit(m_context);
}

bool LibUsbWrapper::JX3USBOpen() {
  m_openError = 0;
  if (!m_context) return false;
  if (m_device) JX3USBClose();
  m_product = kProductFirstModel;
  m_device = libusb_open_device_with_vid_pid(m_context, kInstrumentVendorId, kProductFirstModel);
  if (!m_device) {
    m_product = kProductSecondModel;
    m_device = libusb_open_device_with_vid_pid(m_context, kInstrumentVendorId, kProductSecondModel);
  }
  if (!m_device) {
    m_product = 0;
    m_openError = OpenErrorOfAttachedInstrument();
    return false;
  }
  if (libusb_claim_interface(m_device, kInterface) != LIBUSB_SUCCESS) {
    libusb_close(m_device);
    m_device = nullptr;
    return false;
  }
  if (!FindEndpoints() || m_bulkIn == 0 || m_bulkOut == 0) {
    libusb_release_interface(m_device, kInterface);
    libusb_close(m_device);
    m_device = nullptr;
    return false;
  }
  return true;
}

int64_t LibUsbWrapper::OpenErrorOfAttachedInstrument() {
  // The open by identifiers gives no reason; opening the instrument from the
  // bus's list does, so a device node the user may not open is told apart
  // from an instrument that is not there.
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(m_context, &list);
  if (count < 0) return 0;
  int64_t error = 0;
  for (ssize_t i = 0; i < count && error == 0; ++i) {
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(list[i], &descriptor) != LIBUSB_SUCCESS) continue;
    if (descriptor.idVendor != kInstrumentVendorId ||
        (descriptor.idProduct != kProductFirstModel && descriptor.idProduct != kProductSecondModel))
      continue;
    libusb_device_handle* handle = nullptr;
    const int rc = libusb_open(list[i], &handle);
    if (rc == LIBUSB_SUCCESS) {
      libusb_close(handle);
    } else if (rc == LIBUSB_ERROR_ACCESS) {
      error = LIBUSB_ERROR_ACCESS;
    }
  }
  libusb_free_device_list(list, 1);
  return error;
}

bool LibUsbWrapper::FindEndpoints() {
  m_bulkIn = m_bulkOut = m_interruptIn = m_interruptOut = 0;
  libusb_config_descriptor* config = nullptr;
  if (libusb_get_active_config_descriptor(libusb_get_device(m_device), &config) != LIBUSB_SUCCESS ||
      !config)
    return false;
  for (int i = 0; i < config->bNumInterfaces; ++i) {
    const libusb_interface& itf = config->interface[i];
    for (int s = 0; s < itf.num_altsetting; ++s) {
      const libusb_interface_descriptor& alt = itf.altsetting[s];
      for (int e = 0; e < alt.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& ep = alt.endpoint[e];
        const bool in = (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0;
        switch (ep.bmAttributes & 0x03) {
          case LIBUSB_TRANSFER_TYPE_INTERRUPT:
            (in ? m_interruptIn : m_interruptOut) = ep.bEndpointAddress;
            break;
          case LIBUSB_TRANSFER_TYPE_BULK:
            (in ? m_bulkIn : m_bulkOut) = ep.bEndpointAddress;
            break;
          default:
            break;
        }
      }
    }
  }
  libusb_free_config_descriptor(config);
  return true;
}

int64_t LibUsbWrapper::Transfer(uint8_t endpoint, uint8_t* data, uint32_t* count, uint8_t factor) {
  if (!m_device) return kErrNotOpen;
  int transferred = 0;
  const int rc = libusb_bulk_transfer(m_device, endpoint, data, static_cast<int>(*count),
                                      &transferred, factor * 1000u);
  if (rc == LIBUSB_SUCCESS) *count = static_cast<uint32_t>(transferred);
  return rc;
}

int64_t LibUsbWrapper::JX3Read(uint8_t* data, uint32_t* count, uint8_t factor) {
  return Transfer(m_bulkIn, data, count, factor);
}

int64_t LibUsbWrapper::JX3Write(const uint8_t* data, uint32_t* count, uint8_t factor) {
  // libusb takes a mutable pointer for both directions; an OUT transfer only reads it.
  return Transfer(m_bulkOut, const_cast<uint8_t*>(data), count, factor);
}

int64_t LibUsbWrapper::SetApplicationCallback(ButtonCallback callback) {
  StopEventThread();
  m_callback = callback;
  StartEventThread();
  return 0;
}

int64_t LibUsbWrapper::SetApplicationCallback(ButtonCallbackEx callback, void* user) {
  StopEventThread();
  m_callbackEx = callback;
  m_userData = user;
  StartEventThread();
  return 0;
}

void LibUsbWrapper::StartEventThread() {
  // Without an open device or an interrupt endpoint there is nothing to read;
  // a thread would only fail and retry for ever.
  if (!m_device || m_interruptIn == 0) return;
  if (m_running.exchange(true)) return;
  m_loopActive = true;
  m_eventThread = std::thread(&LibUsbWrapper::EventLoop, this);
}

void LibUsbWrapper::StopEventThread() {
  if (!m_running.exchange(false)) return;
  {
    std::lock_guard<std::mutex> lock(m_pauseMutex);
  }
  m_pauseWake.notify_all();
  if (m_eventThread.joinable()) m_eventThread.join();
}

void LibUsbWrapper::EventLoop() {
  while (m_running.load()) {
    unsigned char report[kButtonReportSize] = {};
    int transferred = 0;
    const int rc = libusb_interrupt_transfer(m_device, m_interruptIn, report, kButtonReportSize,
                                             &transferred, kButtonReadTimeoutMs);
    if (rc == LIBUSB_SUCCESS && transferred > 0) {
      if (m_callbackEx) m_callbackEx(report[0], m_userData);
      if (m_callback) m_callback(report[0]);
      continue;
    }
    if (rc == LIBUSB_ERROR_TIMEOUT) continue;  // the read itself waited
    // The instrument is gone: no report will ever come. Stop reading; the
    // next registration or close joins this thread.
    if (rc == LIBUSB_ERROR_NO_DEVICE) break;
    std::unique_lock<std::mutex> lock(m_pauseMutex);
    m_pauseWake.wait_for(lock, kPauseAfterFailure, [this] { return !m_running.load(); });
  }
  m_loopActive = false;
}

void LibUsbWrapper::JX3USBClose() {
  StopEventThread();
  if (m_device) {
    libusb_release_interface(m_device, kInterface);
    libusb_close(m_device);
    m_device = nullptr;
  }
}

}  // namespace qvsc
