/*
 * Checks library files by reading the ELF header and then test-loading them, finds paths beside
 * the running executable through /proc/self/exe, and wraps a dlopen handle whose symbols are
 * looked up with dlsym. A SharedLibrary keeps its handle for its whole life and closes it in the
 * destructor. A failed load leaves the handle null and keeps the loader's message in error_.
 */
#include "SharedLibrary.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "RuntimeExceptions.h"

namespace cvx::fw {

LibraryCheck CheckLibraryFile(const std::string& path) {
    std::error_code ec;
    // The error_code form returns Missing for an absent or unreadable path instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return LibraryCheck::Missing;
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 20> header{};
    // A file shorter than the 20 bytes read is not an ELF shared object.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return LibraryCheck::NotSharedObject;
    }
    if (header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') {
        return LibraryCheck::NotSharedObject;
    }
    // e_type at offset 16, in the byte order the file names (1 little, 2 big).
    unsigned type = header[5] == 2 ? (header[16] << 8) | header[17] : header[16] | (header[17] << 8);
    constexpr unsigned kSharedObject = 3;
    // For example, an executable (type 2) or a relocatable object (type 1) is rejected here.
    if (type != kSharedObject) return LibraryCheck::NotSharedObject;
    // Loaded lazily and closed at once; the load only proves that the loader accepts the file.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) return LibraryCheck::NotLoadable;
    dlclose(handle);
    return LibraryCheck::Ok;
}

std::string ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without /proc the current directory stands in.
    if (ec) return ".";
    return exe.parent_path().string();
}

std::string PathFromExecutable(std::string_view relative) {
    // lexically_normal folds "..": a folder /opt/app/bin with "../lib/x.so" gives
    // /opt/app/lib/x.so.
    return (std::filesystem::path(ExecutableFolder()) / std::filesystem::path(relative))
        .lexically_normal()
        .string();
}

SharedLibrary::SharedLibrary(const std::string& path) : path_(path) {
    // RTLD_NOW resolves all symbols at load, so a missing dependency fails here rather than at the
    // first call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* message = dlerror();
        error_ = message != nullptr ? message : "cannot load " + path;
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

void* SharedLibrary::Symbol(const std::string& name) const {
    if (handle_ == nullptr) throw FunctionNotFoundException(name + " (library not loaded)");
    // Clears any earlier error state before the lookup.
    dlerror();
    void* address = dlsym(handle_, name.c_str());
    // A symbol whose address is null is treated as missing.
    if (address == nullptr) throw FunctionNotFoundException(name);
    return address;
}

}  // namespace cvx::fw
