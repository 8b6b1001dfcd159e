// The stored printer set-up string, applied as start-up applies it. A string
// that is accepted gives a set-up whose own string is accepted again and
// reads back to itself; a refused one changes nothing.
#include <string>

#include "FuzzQt.h"
#include "FuzzSupport.h"
#include "PrinterSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cvx::fuzz::EnsureQtApplication();
    static cvx::core::PrinterSetup setup;
    const std::string before = setup.SetupString();
    if (!setup.SetSetupString(std::string(cvx::fuzz::AsText(data, size)))) {
        CVX_FUZZ_CHECK(setup.SetupString() == before);
        return 0;
    }
    const std::string stored = setup.SetupString();
    cvx::core::PrinterSetup again;
    CVX_FUZZ_CHECK(again.SetSetupString(stored));
    CVX_FUZZ_CHECK(again.SetupString() == stored);
    CVX_FUZZ_CHECK(setup.Width() > 0 && setup.Height() > 0);
    return 0;
}
