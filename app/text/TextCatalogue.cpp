/*
 * Resolves each catalogue constant to its translated text or its English default, and lists every
 * constant in a table. The same .def files are expanded twice with different CVX_TEXT definitions:
 * first into one reading function per constant inside its module's namespace, then into
 * CatalogueEntry records. In both passes CVX_MODULE must be defined around each include, because
 * CVX_TEXT reads it when a .def line expands.
 */
#include "TextCatalogue.h"

#include <array>

#include "Localisation.h"
#include "TextBuildConfig.h"

namespace cvx::text {

// A non-empty language that differs from the active one gives English. For example, with "DEU"
// active, a call with "ENU" returns the English text. A call with "" or "DEU" looks up the key and
// falls back to English when it is missing.
std::string GetLocalizedString(std::string_view key, std::string_view english,
                               std::string_view language) {
    const Localisation& active = ActiveLocalisation();
    if (!language.empty() && language != active.LanguageCode()) {
        return std::string(english);
    }
    if (const std::string* text = active.Find(key)) {
        return *text;
    }
    return std::string(english);
}

}  // namespace cvx::text

// One reading function per constant.
#define CVX_TEXT(name, english)                                                  \
    std::string name(std::string_view language) {                                \
        return cvx::text::GetLocalizedString(CVX_MODULE "." #name, english, language); \
    }
// A key is the module, a dot and the constant name, so kLanguage here is read as
// "NVK_21_Strings.kLanguage", the key Localisation treats as the language code; each #undef lets
// the next module redefine the macro.
#define CVX_MODULE "NVK_21_Strings"
namespace NVK_21_Strings {
#include "NVK_21_Strings.def"
#include "NVK_21_Strings_DataFile.def"
}
#undef CVX_MODULE
#define CVX_MODULE "Q7R_31_Strings"
namespace Q7R_31_Strings {
#include "Q7R_31_Strings.def"
}
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ_Strings"
namespace Q7R_VQ_Strings {
#include "Q7R_VQ_Strings.def"
}
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ1_Strings"
namespace Q7R_VQ1_Strings {
#include "Q7R_VQ1_Strings.def"
}
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ2_Strings"
namespace Q7R_VQ2_Strings {
#include "Q7R_VQ2_Strings.def"
}
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ3_Strings"
namespace Q7R_VQ3_Strings {
#include "Q7R_VQ3_Strings.def"
}
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ4_Strings"
namespace Q7R_VQ4_Strings {
#include "Q7R_VQ4_Strings.def"
}
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ5_Strings"
namespace Q7R_VQ5_Strings {
#include "Q7R_VQ5_Strings.def"
}
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ6_Strings"
namespace Q7R_VQ6_Strings {
#include "Q7R_VQ6_Strings.def"
}
#undef CVX_MODULE
#define CVX_MODULE "SoftwareUpdateSTRs"
namespace SoftwareUpdateSTRs {
#include "SoftwareUpdateSTRs.def"
}
#undef CVX_MODULE
#undef CVX_TEXT

// The table of every constant, for tools and tests.
namespace cvx::text {
namespace {
// Each expansion ends in a comma, so all the includes form one initializer list, and std::to_array
// sizes the array from it.
#define CVX_TEXT(name, english) CatalogueEntry{CVX_MODULE, #name, english},
constexpr auto kEntries = std::to_array<CatalogueEntry>({
#define CVX_MODULE "NVK_21_Strings"
#include "NVK_21_Strings.def"
#include "NVK_21_Strings_DataFile.def"
#undef CVX_MODULE
#define CVX_MODULE "Q7R_31_Strings"
#include "Q7R_31_Strings.def"
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ_Strings"
#include "Q7R_VQ_Strings.def"
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ1_Strings"
#include "Q7R_VQ1_Strings.def"
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ2_Strings"
#include "Q7R_VQ2_Strings.def"
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ3_Strings"
#include "Q7R_VQ3_Strings.def"
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ4_Strings"
#include "Q7R_VQ4_Strings.def"
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ5_Strings"
#include "Q7R_VQ5_Strings.def"
#undef CVX_MODULE
#define CVX_MODULE "Q7R_VQ6_Strings"
#include "Q7R_VQ6_Strings.def"
#undef CVX_MODULE
#define CVX_MODULE "SoftwareUpdateSTRs"
#include "SoftwareUpdateSTRs.def"
#undef CVX_MODULE
});
#undef CVX_TEXT
}  // namespace

// The span views a namespace-scope array, so it stays valid for the whole run.
std::span<const CatalogueEntry> CatalogueEntries() { return kEntries; }

}  // namespace cvx::text
