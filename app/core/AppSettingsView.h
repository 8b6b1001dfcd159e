#pragma once
// The application settings behind the alert's BooleanSettings view: Boolean
// fields found by name in the settings table, and the preferences file
// written through the given function.

#include <functional>

#include "AppSettings.h"
#include "BooleanSettings.h"

namespace cvx::core {

class AppSettingsView : public BooleanSettings {
public:
    AppSettingsView(AppSettings& settings, std::function<void()> write)
        : settings_(settings), write_(std::move(write)) {}
    bool GetBoolean(std::string_view name) const override;
    void SetBoolean(std::string_view name, bool value) override;
    void PrefsWrite() override {
        if (write_) write_();
    }

private:
    bool AppSettings::* Field(std::string_view name) const;
    AppSettings& settings_;
    std::function<void()> write_;
};

}  // namespace cvx::core
