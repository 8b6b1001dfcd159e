/*
 * Looks up a setting by name with a linear scan of the settings table and returns its Boolean
 * member pointer. The getter and setter both use this lookup, which throws KeyNotFoundException
 * for an unknown name or a row that is not Boolean.
 */
#include "AppSettingsView.h"

#include "RuntimeExceptions.h"

namespace cvx::core {

bool AppSettings::* AppSettingsView::Field(std::string_view name) const {
    for (const SettingDef& def : SettingsTable()) {
        if (def.name == name) {
            if (auto* field = std::get_if<bool AppSettings::*>(&def.ref)) return *field;
        }
    }
    throw cvx::fw::KeyNotFoundException("no Boolean setting " + std::string(name));
}

bool AppSettingsView::GetBoolean(std::string_view name) const { return settings_.*Field(name); }

void AppSettingsView::SetBoolean(std::string_view name, bool value) { settings_.*Field(name) = value; }

}  // namespace cvx::core
