/*
 * Replaces placeholders in message text for the application's hooks.
 */
#include "AppHooks.h"

namespace cvx::core {

std::string ReplaceAll(std::string text, const std::string& placeholder, const std::string& value) {
    if (placeholder.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(placeholder, pos)) != std::string::npos) {
        text.replace(pos, placeholder.size(), value);
        // Skipping past the inserted value stops it from being matched again; "a" with "a"→"aa"
        // gives "aa".
        pos += value.size();
    }
    return text;
}

}  // namespace cvx::core
