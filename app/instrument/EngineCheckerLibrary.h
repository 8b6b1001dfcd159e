#pragma once
// The engine library's two checker functions, resolved by name at each call
// from the library file beside the application (the engine front end has
// loaded it already; this binding only adds a reference).

#include <string>

#include "InstrumentServices.h"
#include "SharedLibrary.h"

namespace cvx::instrument {

class EngineCheckerLibrary : public CheckerEngine {
public:
    static constexpr const char* kRelativePath = "../Frameworks/libCorvexPRINT.so";
    static std::string PathFrom(const std::string& executableFolder);

    // The library beside the running executable.
    EngineCheckerLibrary();
    explicit EngineCheckerLibrary(const std::string& path) : library_(path) {}

    std::int64_t InterpolatedEZRGB(std::int64_t r, std::int64_t g, std::int64_t b, std::int64_t& r2,
                                   std::int64_t& g2, std::int64_t& b2) override;
    std::int64_t RGB2Lab(std::int64_t r, std::int64_t g, std::int64_t b, float& L, float& a,
                         float& bb) override;

private:
    cvx::fw::SharedLibrary library_;
};

}  // namespace cvx::instrument
