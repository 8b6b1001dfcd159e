#pragma once
// Small shared pieces of the chart window's measuring files.

#include <initializer_list>
#include <string>

#include "AppHooks.h"
#include "LabColor.h"

namespace cvx::target {

// The value every patch is reset to before measuring.
inline bool IsUnmeasured(const cvx::profiling::LabColor& lab) {
    return lab.L == 100.0f && lab.a == 0.0f && lab.b == 0.0f;
}

// The second model's automatic-trigger value of a strip reading.
constexpr std::int64_t kStripTriggerValue = 16;

// Replaces "#1", "#2", ... in a message by the values in order.
inline std::string FillPlaceholders(std::string text, std::initializer_list<std::string> values) {
    int n = 1;
    for (const std::string& value : values)
        text = cvx::core::ReplaceAll(std::move(text), "#" + std::to_string(n++), value);
    return text;
}

}  // namespace cvx::target
