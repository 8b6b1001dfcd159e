// Owning wrappers for Little CMS handles, so no profile or transform leaks on an
// early return.
#pragma once

#include <lcms2.h>

#include <memory>
#include <type_traits>

namespace cvx::lcms {

struct ProfileCloser {
    void operator()(void* h) const noexcept { cmsCloseProfile(h); }
};
struct TransformDeleter {
    void operator()(void* h) const noexcept { cmsDeleteTransform(h); }
};

// cmsHPROFILE and cmsHTRANSFORM are both void*: distinct owners keep them apart.
using Profile = std::unique_ptr<std::remove_pointer_t<cmsHPROFILE>, ProfileCloser>;
using Transform = std::unique_ptr<std::remove_pointer_t<cmsHTRANSFORM>, TransformDeleter>;

}  // namespace cvx::lcms
