// A localisation file of the text catalogue: read, made the active
// localisation, and every catalogue text looked up through it. A key the
// file gives reads as the file's text, every other as its English text.
#include <string>

#include "FuzzSupport.h"
#include "Localisation.h"
#include "TextCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int skipped = -1;
    cvx::text::SetActiveLocalisation(cvx::text::Localisation::FromText(cvx::fuzz::AsText(data, size), &skipped));
    CVX_FUZZ_CHECK(skipped >= 0);
    const cvx::text::Localisation& active = cvx::text::ActiveLocalisation();
    CVX_FUZZ_CHECK(!active.LanguageCode().empty());
    for (const cvx::text::CatalogueEntry& entry : cvx::text::CatalogueEntries()) {
        const std::string key = std::string(entry.module) + "." + std::string(entry.name);
        const std::string text = cvx::text::GetLocalizedString(key, entry.english, {});
        const std::string* given = active.Find(key);
        CVX_FUZZ_CHECK(text == (given != nullptr ? *given : std::string(entry.english)));
    }
    return 0;
}
