// The driver's language file "qvscdrv.err": the input is read over the
// default error texts as the driver reads the file beside it. Every text
// taken is non-empty and within the line limit.
#include <vector>

#include "ErrorTexts.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qvsc::ErrorMap map;
    for (std::size_t i = 0; i < qvsc::deferrorsCount; ++i)
        map[static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(qvsc::deferrors[i].code)))] =
            qvsc::deferrors[i].text;
    // The driver reads the whole file into a buffer of its size.
    const std::vector<char> bytes(data, data + size);
    qvsc::ParseLanguageFile(bytes.data(), bytes.size(), map);
    for (const auto& [code, text] : map) {
        CVX_FUZZ_CHECK(!text.empty());
        CVX_FUZZ_CHECK(text.size() <= qvsc::kMaxLineChars);
    }
    return 0;
}
