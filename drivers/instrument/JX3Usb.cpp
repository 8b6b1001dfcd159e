// Bundle transport: loading QVSCUsb.bundle with its entry points and passing
// each transport operation on to them.
#include "JX3Usb.h"

#include "DriverErrors.h"

#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace qvsc {

namespace {

// Looks a symbol up by name in the loaded module and casts it to the given pointer type. A symbol
// that is not there gives a null pointer, and the callers test for it.
template <typename Fn>
Fn Resolve(void* bundle, const char* name) {
  return reinterpret_cast<Fn>(dlsym(bundle, name));
}

// The folder of the running executable, with a trailing separator.
bool ExecutableFolder(std::string* folder) {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink does not terminate the text. A result that fills the whole buffer may have been cut
  // short, so that case fails rather than give a partial path.
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return false;
  const std::string path(buffer.data(), static_cast<size_t>(n));
  // Everything up to and including the last slash is kept: /opt/app/bin/tool gives /opt/app/bin/.
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  *folder = path.substr(0, slash + 1);
  return true;
}

}  // namespace

JX3Usb::JX3Usb() = default;

JX3Usb::JX3Usb(std::string folder) : m_folder(std::move(folder)) {}

// The connection is shut down while the bundle is still loaded, because the shutDown entry point
// lives inside it.
JX3Usb::~JX3Usb() {
  JX3USBClose();
  UnloadJX3Bundle();
}

// A given folder gets a separator when it lacks one, so "/tmp/x" and "/tmp/x/" both give
// "/tmp/x/QVSCUsb.bundle". An empty folder falls back to the executable's folder.
int JX3Usb::GetApplicationDirectory(std::string* path) const {
  if (!path) return kErrNoDirectory;
  std::string folder = m_folder;
  if (folder.empty()) {
    if (!ExecutableFolder(&folder)) return kErrNoDirectory;
  } else if (folder.back() != '/') {
    folder += '/';
  }
  *path = folder + QVSCUSB_BUNDLE_FILE;
  return 0;
}

int64_t JX3Usb::LoadJX3Bundle() {
  UnloadJX3Bundle();  // a second load must not leak the first
  std::string location;
  const int dirResult = GetApplicationDirectory(&location);
  if (dirResult != 0) {
    std::printf("JX3Usb::LoadJX3Bundle-GetApplicationDirectory failed %d\n", dirResult);
  } else {
    // RTLD_NOW resolves all of the module's symbols at load, so an unresolved dependency fails
    // here rather than at a later call. RTLD_LOCAL keeps its symbols out of later modules'
    // lookups.
    m_bundle = dlopen(location.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_bundle) std::printf("JX3Usb::LoadJX3Bundle-CFBundleCreate failed\n");
  }
  if (!m_bundle) return kErrBundle;

  // The identifier function is optional; a bundle that names itself must name
  // the expected identifier.
  const auto identifier = Resolve<QVSCUsbBundleIdentifier_Fn>(m_bundle, "QVSCUsbBundleIdentifier");
  const char* id = identifier ? identifier() : nullptr;
  // strcasecmp makes the match ignore case. A bundle without the identifier function, or one whose
  // function returns null, is accepted.
  if (id && strcasecmp(id, QVSCUSB_BUNDLE_IDENTIFIER) != 0) {
    std::printf("JX3Usb::LoadJX3Bundle-CFBundleGetIdentifier wrong bundle ID\n");
    // std::exchange nulls the handle as it is closed, so the destructor's unload does not close it
    // a second time.
    dlclose(std::exchange(m_bundle, nullptr));
    return kErrBundle;
  }

  const int64_t rc = GetJX3ExportCalls();
  if (rc != kOk) {
    // The unload also drops the incomplete table, so HasEntryTable is false afterwards and the
    // next JX3USBOpen tries a fresh load.
    UnloadJX3Bundle();
    std::printf("JX3Usb::LoadJX3Bundle-GetJX3ExportCalls failed %d\n", static_cast<int>(rc));
    return kErrBundle;
  }
  return kOk;
}

int64_t JX3Usb::GetJX3ExportCalls() {
  // A new table replaces any earlier one. It is stored even when incomplete; in that case the
  // caller's unload clears it.
  auto table = std::make_unique<EntryTable>();
  table->read = Resolve<JX3ReadBulkPipeEx_Fn>(m_bundle, "JX3ReadBulkPipeEx");
  table->write = Resolve<JX3WriteBulkPipeEx_Fn>(m_bundle, "JX3WriteBulkPipeEx");
  table->open = Resolve<JX3USBOpenEx_Fn>(m_bundle, "JX3USBOpenEx");
  table->shutDown = Resolve<JX3USBShutDownEx_Fn>(m_bundle, "JX3USBShutDownEx");
  table->lastError = Resolve<ReturnJX3ErrEx_Fn>(m_bundle, "ReturnJX3ErrEx");
  table->setCallback = Resolve<JX3SetInterruptCallBack_Fn>(m_bundle, "JX3SetInterruptCallBack");
  table->setCallbackEx =
      Resolve<JX3SetInterruptCallBackEx_Fn>(m_bundle, "JX3SetInterruptCallBackEx");
  table->productId = Resolve<JX3GetUSBProductID_Fn>(m_bundle, "JX3GetUSBProductID");
  m_entries = std::move(table);
  const EntryTable& t = *m_entries;
  const bool complete = t.read && t.write && t.open && t.shutDown && t.lastError &&
                        t.setCallback && t.productId;
  return complete ? kOk : kErrBundle;
}

void JX3Usb::UnloadJX3Bundle() {
  // The table goes first because its pointers refer into the module that dlclose unmaps.
  m_entries.reset();
  if (m_bundle) dlclose(std::exchange(m_bundle, nullptr));
}

bool JX3Usb::JX3USBOpen(uint32_t index) {
  // The bundle is loaded on the first open. A failed load leaves no table, so the calls through
  // m_entries below are reached only when a table exists.
  if (!m_entries && LoadJX3Bundle() != kOk) return false;
  // Shutting the current reference down first ends any connection this object still holds. The
  // initial reference 0 names none.
  m_entries->shutDown(m_reference);
  if (m_entries->open(index, &m_reference) != 0) {
    // A failed open still shuts the reference down, so nothing the bundle set up is left open.
    m_entries->shutDown(m_reference);
    return false;
  }
  m_entries->productId(m_reference, &m_product);
  return true;
}

// The bundle's result is kept whole: cut to its low byte, an error code
// ending in 0x00 would read as success.
int64_t JX3Usb::JX3Read(uint8_t* data, uint32_t* count, uint8_t factor) {
  // Without a table the bundle was never loaded or failed to load. Otherwise the read goes out
  // with whatever reference the last open left.
  if (!m_entries) return kErrNotOpen;
  return m_entries->read(m_reference, data, count, factor);
}

int64_t JX3Usb::JX3Write(const uint8_t* data, uint32_t* count, uint8_t factor) {
  if (!m_entries) return kErrNotOpen;
  return m_entries->write(m_reference, data, count, factor);
}

int64_t JX3Usb::SetApplicationCallback(ButtonCallback callback) {
  if (!m_entries) return kErrNotOpen;
  // The bundle's own result is not passed on; kOk only says that the registration call was made.
  m_entries->setCallback(m_reference, callback, QVSCUSB_CALLBACK_KIND);
  return kOk;
}

int64_t JX3Usb::SetApplicationCallback(ButtonCallbackEx callback, void* user) {
  if (!m_entries) return kErrNotOpen;
  // This entry point is optional: a bundle without it cannot take the callback.
  if (!m_entries->setCallbackEx) return kErrBundle;
  m_entries->setCallbackEx(m_reference, callback, user, QVSCUSB_CALLBACK_KIND);
  return kOk;
}

void JX3Usb::JX3USBClose() {
  // Only the connection closes. The bundle stays loaded until the destructor or an explicit
  // unload.
  if (m_entries) m_entries->shutDown(m_reference);
}

}  // namespace qvsc
