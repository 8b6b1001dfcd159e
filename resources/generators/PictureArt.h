#pragma once
#include <QImage>
#include <QString>

namespace cvx::resgen {
// Draws the picture of that name at the given size (transparent where the
// picture has no background).
QImage DrawPicture(const QString& name, int width, int height);
}
