/*
 * DoSavePrepare walks one prompt from proposal to final name: DefaultName fills an empty proposal,
 * PromptText picks the question, the extension is added when none was typed, the name is cleaned,
 * and SavePromptFolder decides where an existing file is looked for before the replace question.
 * Every way out other than a settled name returns an empty string. ShortDateTimeText and
 * DoRefreshAppDate build the application's date stamp from the C library's local time.
 */
#include "SaveNamePrompts.h"

#include <system_error>

#include "FileNameRules.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

namespace cvx::datafiles {
namespace {

std::string PromptText(SaveNamePrompt prompt) {
    switch (prompt) {
    case SaveNamePrompt::Export: return NVK_21_Strings::kExportToPrompt();
    case SaveNamePrompt::Average: return NVK_21_Strings::k11AverageToPrompt();
    case SaveNamePrompt::InfoSave: return NVK_21_Strings::k12SaveToPrompt();
    case SaveNamePrompt::Preset: return NVK_21_Strings::k20SavePresetPrompt();
    case SaveNamePrompt::SaveTemplate: return NVK_21_Strings::k20SaveTemplatePrompt();
    case SaveNamePrompt::Merge: return Q7R_VQ_Strings::kVQMergePrompt();
    }
    return {};
}

// InfoSave proposes nothing and Preset a fixed catalogue text; the other four prompts offer the
// application's last name for that prompt.
std::string DefaultName(DataFileApplication& app, SaveNamePrompt prompt) {
    switch (prompt) {
    case SaveNamePrompt::InfoSave: return {};
    case SaveNamePrompt::Preset: return NVK_21_Strings::kHuh();
    default: return app.LastSaveName(prompt);
    }
}

// An error from symlink_status counts as no file, so the replace question is then not asked.
bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    // A dangling link still takes the name.
    return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found &&
           !error;
}

}  // namespace

std::filesystem::path SavePromptFolder(DataFileApplication& app, SaveNamePrompt prompt) {
    if (prompt == SaveNamePrompt::Export) return app.ExportFolder();
    DataFileWizard* wizard = app.Wizard();
    // Without a wizard every prompt but Export gets an empty folder, which skips the existence
    // check below.
    if (wizard == nullptr) return {};
    return prompt == SaveNamePrompt::Preset ? wizard->XMLPresetsFolder() : wizard->XMLUserFolder();
}

std::string DoSavePrepare(DataFileApplication& app, SaveNamePrompt prompt, std::string_view proposedName,
                          std::string_view extension) {
    std::string reply(proposedName);
    if (reply.empty()) reply = DefaultName(app, prompt);

    const std::optional<std::string> answer = app.TextPrompt(PromptText(prompt), reply);
    // No answer, or an empty one, is a cancel.
    if (!answer || answer->empty()) return {};
    std::string name = *answer;

    // Any three-letter extension the user typed stays.
    if (ExtensionOf(name).empty()) name += extension;

    // A name that was only shortened is no news to the user; the notice
    // speaks of removed characters.
    if (DoCleanFileName(name).removed) app.Alert(NVK_21_Strings::kErrBadFileNameChars());
    // Nothing of the name was left to save under: as an empty reply.
    if (name.empty()) return {};

    const std::filesystem::path folder = SavePromptFolder(app, prompt);
    if (!folder.empty() && Exists(folder / name)) {
        const std::string message = text::ReplaceFirst(NVK_21_Strings::k11FileWarningExists(), "#1", name);
        // A true return from AlertWithCancel ends the prompt as a cancel, with no name.
        if (app.AlertWithCancel(message)) return {};
    }
    return name;
}

std::string ShortDateTimeText(std::time_t when) {
    std::tm local{};
    // A time that localtime_r cannot convert gives an empty stamp.
    if (::localtime_r(&when, &local) == nullptr) return {};
    char date[128] = {};
    char time[128] = {};
    std::strftime(date, sizeof date, "%x", &local);
    std::strftime(time, sizeof time, "%X", &local);
    return std::string(date) + ", " + time;
}

void DoRefreshAppDate(DataFileApplication& app, std::time_t now) {
    app.SetText(DataFileApplication::Text::Date, ShortDateTimeText(now));
}

}  // namespace cvx::datafiles
