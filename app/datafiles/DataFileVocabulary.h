#pragma once
// The words of the data-file formats as compile-time English. They come from
// the same table as the catalogue constants NVK_21_Strings::kXML...(), but a
// localisation never reaches them: what is written and expected in a file
// must not depend on the language the application runs in.

#include <string_view>

namespace cvx::datafiles::vocab {

#define CVX_TEXT(name, english) inline constexpr std::string_view name{english};
#include "NVK_21_Strings_DataFile.def"
#undef CVX_TEXT

// The description placeholders, as the catalogue spells them.
inline constexpr std::string_view kAppNameSub{"{appname}"};
inline constexpr std::string_view kAppVersionSub{"{appversion}"};
inline constexpr std::string_view kCopyrightSub{"{copyright}"};

}  // namespace cvx::datafiles::vocab
