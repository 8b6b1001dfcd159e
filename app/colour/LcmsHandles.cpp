/*
 * Opens Little CMS profiles from a file path or from bytes in memory, giving an empty handle for
 * empty input or an unreadable profile.
 */
#include "LcmsHandles.h"

#include <QFile>

namespace cvx::colour {

LcmsProfile OpenProfileFile(const QString& path) {
    if (path.isEmpty()) return {};
    const QByteArray native = QFile::encodeName(path);
    return LcmsProfile(cmsOpenProfileFromFile(native.constData(), "r"));
}

LcmsProfile OpenProfileFromMemory(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    return LcmsProfile(
        cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size())));
}

}  // namespace cvx::colour
