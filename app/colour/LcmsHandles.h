#pragma once
// Owning wrappers for Little CMS handles. Profiles and transforms are plain
// void pointers in the Little CMS interface; each wrapper type closes its own
// kind, so a profile can never be released as a transform, and nothing leaks
// on an early return.

#include <lcms2.h>

#include <QByteArray>
#include <QString>

#include <utility>

namespace cvx::colour {

template <auto Release>
class LcmsHandle {
public:
    LcmsHandle() = default;
    explicit LcmsHandle(void* handle) : fHandle(handle) {}
    LcmsHandle(const LcmsHandle&) = delete;
    LcmsHandle& operator=(const LcmsHandle&) = delete;
    LcmsHandle(LcmsHandle&& other) noexcept : fHandle(std::exchange(other.fHandle, nullptr)) {}
    LcmsHandle& operator=(LcmsHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.fHandle, nullptr));
        return *this;
    }
    ~LcmsHandle() { reset(); }

    void* get() const { return fHandle; }
    explicit operator bool() const { return fHandle != nullptr; }

    // Takes the new handle and releases the one held before.
    void reset(void* handle = nullptr) {
        void* old = std::exchange(fHandle, handle);
        if (old) Release(old);
    }

private:
    void* fHandle = nullptr;
};

using LcmsProfile = LcmsHandle<&cmsCloseProfile>;
using LcmsTransform = LcmsHandle<&cmsDeleteTransform>;

// A pixel format without the bit Little CMS adds to the formats of an
// optimised transform, for comparing a transform's layout with a buffer's.
constexpr cmsUInt32Number PixelLayout(cmsUInt32Number format) {
    return format & ~static_cast<cmsUInt32Number>(OPTIMIZED_SH(1));
}

// A profile file opened for reading; empty when the path is empty or the file
// is no profile Little CMS can read.
LcmsProfile OpenProfileFile(const QString& path);

// A profile from ICC bytes held in memory (an embedded picture profile, say).
LcmsProfile OpenProfileFromMemory(const QByteArray& bytes);

}  // namespace cvx::colour
