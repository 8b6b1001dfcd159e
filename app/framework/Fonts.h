#pragma once
// Fonts of the design data. The design's "System" font and Helvetica are
// Liberation Sans (metric-compatible with Helvetica and Arial), loaded from
// its files at first use so that text measures the same on every machine.
// A design size is a pixel size; size 0 is the system font's default.

#include <QFont>
#include <string_view>

namespace cvx::fw {

constexpr int kSystemFontDefaultSize = 13;

// Loads the font files once; true when Liberation Sans is available.
bool EnsureFontsLoaded();

// The family that a design font name stands for.
QString FontFamily(std::string_view designName);

QFont DesignFont(std::string_view name, int size, bool bold = false, bool italic = false,
                 bool underline = false);

}  // namespace cvx::fw
