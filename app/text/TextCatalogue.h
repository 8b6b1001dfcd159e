#pragma once
// The user-interface text catalogue: every user-visible text is a named
// constant, read as Module::kName(language). A read looks the key
// "Module.kName" up in the active localisation and falls back to the
// constant's English text. Placeholders ("#1", "{appname}", ...) are left to
// the caller.

#include <span>
#include <string>
#include <string_view>

namespace cvx::text {

struct CatalogueEntry {
    std::string_view module;
    std::string_view name;
    std::string_view english;
};

// Every constant of the catalogue, module by module in module order.
std::span<const CatalogueEntry> CatalogueEntries();

// The platform lookup every constant goes through: the active localisation's
// text for the key, else the English text unchanged. An empty language means
// the localisation the application runs in; any other code that is not the
// active localisation's gives the English text.
std::string GetLocalizedString(std::string_view key, std::string_view english,
                               std::string_view language);

}  // namespace cvx::text

#define CVX_TEXT(name, english) std::string name(std::string_view language = {});
namespace NVK_21_Strings {
#include "NVK_21_Strings.def"
#include "NVK_21_Strings_DataFile.def"
}
namespace Q7R_31_Strings {
#include "Q7R_31_Strings.def"
}
namespace Q7R_VQ_Strings {
#include "Q7R_VQ_Strings.def"
}
namespace Q7R_VQ1_Strings {
#include "Q7R_VQ1_Strings.def"
}
namespace Q7R_VQ2_Strings {
#include "Q7R_VQ2_Strings.def"
}
namespace Q7R_VQ3_Strings {
#include "Q7R_VQ3_Strings.def"
}
namespace Q7R_VQ4_Strings {
#include "Q7R_VQ4_Strings.def"
}
namespace Q7R_VQ5_Strings {
#include "Q7R_VQ5_Strings.def"
}
namespace Q7R_VQ6_Strings {
#include "Q7R_VQ6_Strings.def"
}
namespace SoftwareUpdateSTRs {
#include "SoftwareUpdateSTRs.def"
}
#undef CVX_TEXT
