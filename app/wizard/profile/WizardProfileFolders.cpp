/*
 * Builds the profile-folder lookup for this run from the application's folder tree, when there is
 * one, and recognises a temporary profile's file name by its exact shape.
 */
#include "WizardProfileFolders.h"

#include <algorithm>
#include <cctype>

#include "Corvex3PrintApp.h"
#include "MeasurementFileCommands.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

cvx::colour::ProfileFolders RunProfileFolders() {
    cvx::colour::ProfileFolderLocations locations;
    if (const cvx::core::FolderTree* folders = App().fFolders.get()) {
        locations.user = folders->fUserProfilesFolder;
        locations.allUsers = folders->fSystemProfilesFolder;
    }
    return cvx::colour::ProfileFolders(locations, nullptr);
}

bool IsTempProfileFileName(std::string_view name) {
    const std::string prefix = cvx::datafiles::MeasurementFileCommands::FormatTempProfileName(0).substr(0, 6);
    const std::string extension = NVK_21_Strings::kExtensionICC();
    // The prefix is the first six characters of a name formatted for 0, so the test does not hang
    // on that number's digits; a six-character prefix and a four-character extension need exactly
    // 16 characters.
    if (name.size() != prefix.size() + 6 + extension.size()) return false;
    if (name.substr(0, prefix.size()) != prefix) return false;
    if (name.substr(name.size() - extension.size()) != extension) return false;
    const std::string_view digits = name.substr(prefix.size(), 6);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace cvx::wizard
