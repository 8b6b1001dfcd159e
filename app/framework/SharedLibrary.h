#pragma once
// Libraries loaded at run time: a check of a library file (present, an ELF
// shared object, loadable) and the resolution of exported functions by name.
// A function missing from a loaded library raises FunctionNotFoundException.

#include <string>
#include <string_view>

namespace cvx::fw {

enum class LibraryCheck { Ok, Missing, NotSharedObject, NotLoadable };

LibraryCheck CheckLibraryFile(const std::string& path);
inline bool IsUsableLibraryFile(const std::string& path) {
    return CheckLibraryFile(path) == LibraryCheck::Ok;
}

// The folder that holds the running executable.
std::string ExecutableFolder();
// A path relative to that folder ("../Frameworks/qvscdrv.so").
std::string PathFromExecutable(std::string_view relative);

class SharedLibrary {
public:
    // Loads the library; IsLoaded() tells whether that worked.
    explicit SharedLibrary(const std::string& path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }
    // The loader's message for a failed load.
    const std::string& LoadError() const { return error_; }

    // The address of an exported symbol: FunctionNotFoundException when the
    // library is not loaded or does not export the name.
    void* Symbol(const std::string& name) const;

    template <class Fn>
    Fn Function(const std::string& name) const {
        return reinterpret_cast<Fn>(Symbol(name));
    }

private:
    std::string path_;
    std::string error_;
    void* handle_ = nullptr;
};

}  // namespace cvx::fw
