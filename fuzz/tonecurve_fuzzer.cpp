// Tone-curve data on its way into a profile build: the application's check
// of the curve block (MakeToneCurveBuffer), then, for a block it hands on,
// the engine's reading of it onto a forward LUT as the build applies it,
// with no length (the application vouches for the block).
#include <cstring>
#include <vector>

#include "CColorEngine.h"
#include "FuzzSupport.h"
#include "ToneCurveBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cvx::profiling::ToneCurveBuffer buffer =
        cvx::profiling::MakeToneCurveBuffer(1, std::vector<std::uint8_t>(data, data + size));
    if (buffer.refused || buffer.count == 0) return 0;
    CVX_FUZZ_CHECK(buffer.bytes.size() == size);
    // Exactly the words handed over, so that a read past them is seen.
    std::vector<std::uint16_t> words(buffer.bytes.size() / 2);
    std::memcpy(words.data(), buffer.bytes.data(), words.size() * 2);
    CColorEngine engine;
    CVX_FUZZ_CHECK(engine.BecomeIdentity(5, 0));
    engine.ApplyPSCurveToForwardLut(words.data());
    return 0;
}
