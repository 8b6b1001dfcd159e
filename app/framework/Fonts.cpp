/*
 * Registers the Liberation Sans files found in the system font folder with Qt once, maps design
 * font names to a family, and builds fonts from design sizes and styles. DesignFont calls
 * EnsureFontsLoaded first, so any font it builds can use the registered files.
 */
#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

namespace cvx::fw {

namespace {
const char* const kLiberationFolder = "/usr/share/fonts/truetype/liberation/";
const char* const kLiberationFiles[] = {
    "LiberationSans-Regular.ttf",
    "LiberationSans-Bold.ttf",
    "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf",
};
}  // namespace

bool EnsureFontsLoaded() {
    static bool loaded = false;
    static bool tried = false;
    // tried is set only once an application object exists. A call made before that returns false
    // and is tried again later. The result is true if at least one file was registered.
    if (tried || QGuiApplication::instance() == nullptr) return loaded;
    tried = true;
    for (const char* file : kLiberationFiles) {
        QString path = QString::fromLatin1(kLiberationFolder) + QString::fromLatin1(file);
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) loaded = true;
    }
    return loaded;
}

QString FontFamily(std::string_view designName) {
    if (designName.empty() || designName == "System" || designName == "SmallSystem" ||
        designName == "Helvetica" || designName == "Arial" || designName == "Lucida Grande" ||
        designName == "Helvetica Neue") {
        // These names, and an empty name, map to Liberation Sans. Any other name is used as the
        // family unchanged.
        return QStringLiteral("Liberation Sans");
    }
    return QString::fromUtf8(designName.data(), static_cast<int>(designName.size()));
}

QFont DesignFont(std::string_view name, int size, bool bold, bool italic, bool underline) {
    EnsureFontsLoaded();
    QFont font(FontFamily(name));
    // Sizes are in pixels, and a size of 0 or less uses kSystemFontDefaultSize.
    font.setPixelSize(size > 0 ? size : kSystemFontDefaultSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

}  // namespace cvx::fw
