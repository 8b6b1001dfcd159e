// The second USB transport: it reaches the instrument through the separate
// low-level driver bundle QVSCUsb.bundle, a plug-in module loaded at run time
// from the folder of the running executable. The engine library's older
// instrument interface uses it; the driver library's connections do not.
#pragma once

#include "InstTransport.h"
#include "QVSCUsbBundle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qvsc {

class JX3Usb final : public InstTransport {
 public:
  // Result of GetApplicationDirectory when the folder cannot be found.
  static constexpr int kErrNoDirectory = -43;

  // The bundle is looked for beside the running executable...
  JX3Usb();
  // ...or in the given folder (tests).
  explicit JX3Usb(std::string folder);
  ~JX3Usb() override;
  JX3Usb(const JX3Usb&) = delete;
  JX3Usb& operator=(const JX3Usb&) = delete;

  bool JX3USBOpen() override { return JX3USBOpen(0); }
  bool JX3USBOpen(uint32_t index);
  int64_t JX3Read(uint8_t* data, uint32_t* count, uint8_t factor) override;
  int64_t JX3Write(const uint8_t* data, uint32_t* count, uint8_t factor) override;
  int64_t SetApplicationCallback(ButtonCallback callback) override;
  int64_t SetApplicationCallback(ButtonCallbackEx callback, void* user) override;
  uint32_t usbProductID() const override { return m_product; }
  void JX3USBClose() override;

  // Path of the bundle: the folder with "QVSCUsb.bundle" appended; 0, or
  // kErrNoDirectory when a step fails.
  int GetApplicationDirectory(std::string* path) const;
  // 0 when the bundle is loaded with all its required entry points, else
  // 0xE0000008 with nothing left loaded.
  int64_t LoadJX3Bundle();
  void UnloadJX3Bundle();
  bool HasEntryTable() const { return m_entries != nullptr; }

 private:
  struct EntryTable {
    JX3ReadBulkPipeEx_Fn read = nullptr;
    JX3WriteBulkPipeEx_Fn write = nullptr;
    JX3USBOpenEx_Fn open = nullptr;
    JX3USBShutDownEx_Fn shutDown = nullptr;
    ReturnJX3ErrEx_Fn lastError = nullptr;
    JX3SetInterruptCallBack_Fn setCallback = nullptr;
    JX3SetInterruptCallBackEx_Fn setCallbackEx = nullptr;  // optional
    JX3GetUSBProductID_Fn productId = nullptr;
  };

  int64_t GetJX3ExportCalls();

  uint32_t m_product = 0;
  void* m_bundle = nullptr;  // dlopen handle
  std::unique_ptr<EntryTable> m_entries;
  JX3BundleRef m_reference = 0;
  std::string m_folder;  // empty: the executable's folder
};

}  // namespace qvsc
