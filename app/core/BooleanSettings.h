#pragma once
// The alert's view of the application settings: Boolean settings read and
// written by name, and the writing of the preferences file. The application
// settings implement it; InMemoryBooleanSettings serves tests and runs
// before the settings exist.

#include <map>
#include <string>
#include <string_view>

class BooleanSettings {
public:
    virtual ~BooleanSettings() = default;
    virtual bool GetBoolean(std::string_view name) const = 0;
    virtual void SetBoolean(std::string_view name, bool value) = 0;
    virtual void PrefsWrite() = 0;
};

class InMemoryBooleanSettings : public BooleanSettings {
public:
    bool GetBoolean(std::string_view name) const override {
        auto it = values_.find(name);
        return it != values_.end() && it->second;
    }
    void SetBoolean(std::string_view name, bool value) override {
        values_.insert_or_assign(std::string(name), value);
    }
    void PrefsWrite() override { ++writes_; }

    int Writes() const { return writes_; }
    // True when the setting was ever set.
    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }

private:
    std::map<std::string, bool, std::less<>> values_;
    int writes_ = 0;
};
