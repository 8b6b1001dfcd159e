/*
 * Adapts the colour engine library's checker and conversion functions to the TargetCheckerEngine
 * interface. Each override looks its function up by name and forwards its arguments, passing the
 * reference outputs as pointers. One function-local static instance serves the whole application.
 */
#include "TargetWindowEngine.h"

#include "EngineLibrary.h"
#include "ZKSpectro.h"

namespace cvx::target {
namespace {

using cvx::profiling::EngineFunction;

class EngineLibraryChecker : public TargetCheckerEngine {
public:
    bool InitEZChecking() override {
        return EngineFunction<ZK_Spectro_InitEZChecking_Fn>("ZK_Spectro_InitEZChecking")() != 0;
    }
    std::int64_t SetEZCheckingRGBValues(const CheckerBlock& block) override {
        // Only a pointer to the block's first byte is passed; the array's fixed 81-byte size is
        // the only length the call carries.
        return EngineFunction<ZK_Spectro_SetEZCheckingRGBValues_Fn>("ZK_Spectro_SetEZCheckingRGBValues")(
            block.data());
    }
    void FreeEZChecking() override { EngineFunction<ZK_Spectro_FreeEZChecking_Fn>("ZK_Spectro_FreeEZChecking")(); }
    std::int64_t InterpolatedEZRGB(std::int64_t r, std::int64_t g, std::int64_t b, std::int64_t& r2,
                                   std::int64_t& g2, std::int64_t& b2) override {
        return EngineFunction<ZK_Spectro_InterpolatedEZRGB_Fn>("ZK_Spectro_InterpolatedEZRGB")(r, g, b, &r2, &g2,
                                                                                              &b2);
    }
    std::int64_t RGB2Lab(std::int64_t r, std::int64_t g, std::int64_t b, float& L, float& a, float& bb) override {
        return EngineFunction<ZK_Spectro_RGB2Lab_Fn>("ZK_Spectro_RGB2Lab")(r, g, b, &L, &a, &bb);
    }
};

}  // namespace

TargetCheckerEngine& ApplicationCheckerEngine() {
    // Built on the first call and kept for the program's life, so every caller gets the same
    // object.
    static EngineLibraryChecker engine;
    return engine;
}

}  // namespace cvx::target
