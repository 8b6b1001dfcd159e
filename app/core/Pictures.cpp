#include "Pictures.h"

#include <QDir>
#include <QImage>
#include <map>
#include <string>

namespace cvx::core {

namespace {

QString& Folder() {
    static QString folder;
    return folder;
}

std::map<std::string, QImage>& Kept() {
    static std::map<std::string, QImage> kept;
    return kept;
}

}  // namespace

void SetPictureFolder(const QString& resourcesFolder) { Folder() = resourcesFolder; }

const QImage* Picture(const char* name) {
    auto& kept = Kept();
    if (auto it = kept.find(name); it != kept.end()) return &it->second;
    if (Folder().isEmpty()) return nullptr;
    // Every picture is looked up by its bare name, LumoraLogo with its
    // extension; on disk all are PNG files.
    QString file = QString::fromLatin1(name);
    if (!file.endsWith(QLatin1String(".png"))) file += QLatin1String(".png");
    QImage image(QDir(Folder()).filePath(file));
    if (image.isNull()) return nullptr;  // looked up again at the next request
    return &kept.emplace(name, std::move(image)).first->second;
}

#define CVX_DEFINE_PICTURE(name) \
    const QImage* name() { return Picture(#name); }
CVX_PICTURES(CVX_DEFINE_PICTURE)
#undef CVX_DEFINE_PICTURE

}  // namespace cvx::core
