/*
 * Draws the shape tree of a chart page with QPainter. Each Shape2D::Draw saves the painter, moves
 * the origin to the shape's position, rotates and scales there, calls the subclass's DrawShape,
 * and then restores the painter. As a result, no transform, pen, brush or font leaks to the next
 * shape. Group2D draws its members inside its own transform, so member positions and sizes follow
 * the group's Scale. The free helpers fit a font's height and measure text in a painter's font.
 */
#include "ChartShapes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <numbers>

#include "Fonts.h"

namespace cvx::target {
namespace {

// Maps an opacity of 0 to 100 onto an alpha of 0 to 1, clamping first. For example, 50 gives 0.5,
// 150 gives 1 and -5 gives 0.
QColor ToQColor(PackedColor c, double opacity) {
    QColor q(static_cast<int>(RedOf(c)), static_cast<int>(GreenOf(c)), static_cast<int>(BlueOf(c)));
    q.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 100.0) / 100.0));
    return q;
}

}  // namespace

// A height of 12 on a 96 dpi device sets 9 points, which the device renders as 12 pixels. A null
// device, or a resolution of 0 or less, counts as 72 dpi, so points then equal the height. A
// height of 0 or less leaves the font's size unchanged.
void SetFontHeight(QFont& font, double height, const QPaintDevice* device) {
    // Point sizes are converted to pixels with the device's resolution; undo
    // that so the height is in logical units on every device.
    const double dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72.0;
    if (height > 0) font.setPointSizeF(height * 72.0 / dpi);
}

void SetDesignFamily(QFont& font, const QString& designName) {
    cvx::fw::EnsureFontsLoaded();
    font.setFamily(cvx::fw::FontFamily(designName.toStdString()));
}

double TextWidthIn(const QPainter& painter, const QString& text) {
    return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
}

double TextHeightIn(const QPainter& painter, const QString& text) {
    // Lays the text out in a 5000-wide box, tall enough to hold any text, so that only words
    // longer than 5000 units, not the box's height, limit the measured block.
    constexpr double kWrapWidth = 5000;
    const QFontMetricsF metrics(painter.font(), painter.device());
    return metrics.boundingRect(QRectF(0, 0, kWrapWidth, 1e6), Qt::TextWordWrap, text).height();
}

void Shape2D::Draw(QPainter& painter) const {
    painter.save();
    // Translates first, then rotates and scales, so that both rotation and scaling happen about
    // the shape's position. The rotation converts from radians to Qt's degrees.
    painter.translate(X, Y);
    if (Rotation != 0) painter.rotate(Rotation * 180.0 / std::numbers::pi);
    if (Scale != 1) painter.scale(Scale, Scale);
    DrawShape(painter);
    painter.restore();
}

void Shape2D::ApplyBrushAndPen(QPainter& painter) const {
    if (Fill > 0)
        painter.setBrush(ToQColor(FillColor, Fill));
    else
        painter.setBrush(Qt::NoBrush);
    // A border is drawn only when both its opacity and its width are positive. The miter join
    // keeps rectangle corners square.
    if (Border > 0 && BorderWidth > 0) {
        QPen pen(ToQColor(BorderColor, Border));
        pen.setWidthF(BorderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
}

void RectShape::DrawShape(QPainter& painter) const {
    ApplyBrushAndPen(painter);
    painter.drawRect(QRectF(-Width / 2, -Height / 2, Width, Height));
}

void FigureShape::AddLine(double x1, double y1, double x2, double y2) {
    // The start point is skipped when it equals the last stored point, so chained lines share
    // their joints. Lines (0,0)-(10,0), (10,0)-(10,10) and (10,10)-(0,0) store three points. A
    // line that does not join the previous one adds both of its ends, and the outline still runs
    // straight between them.
    if (fPoints.empty() || fPoints.back() != QPointF(x1, y1)) fPoints.emplace_back(x1, y1);
    // A line back to the start closes the outline; drawing closes it anyway.
    if (fPoints.size() > 2 && fPoints.front() == QPointF(x2, y2)) return;
    fPoints.emplace_back(x2, y2);
}

void FigureShape::DrawShape(QPainter& painter) const {
    // With fewer than two points nothing is drawn. closeSubpath joins the last point back to the
    // first.
    if (fPoints.size() < 2) return;
    QPainterPath path(fPoints.front());
    for (std::size_t i = 1; i < fPoints.size(); ++i) path.lineTo(fPoints[i]);
    path.closeSubpath();
    ApplyBrushAndPen(painter);
    painter.drawPath(path);
}

void StringShape::DrawShape(QPainter& painter) const {
    // Text is drawn with the pen in FillColor, so Border and BorderWidth have no effect. The font
    // set here is undone by the restore in Draw.
    if (Text.isEmpty() || Fill <= 0) return;
    QFont font = painter.font();
    if (!TextFont.isEmpty()) SetDesignFamily(font, TextFont);
    SetFontHeight(font, TextSize, painter.device());
    font.setBold(Bold);
    font.setItalic(Italic);
    painter.setFont(font);
    painter.setPen(ToQColor(FillColor, Fill));
    // Measures with the same font and device used for drawing, so that starting at minus half the
    // width centres the line on X.
    const double w = QFontMetricsF(font, painter.device()).horizontalAdvance(Text);
    painter.drawText(QPointF(-w / 2, 0), Text);
}

void PixmapShape::DrawShape(QPainter& painter) const {
    if (Image.isNull()) return;
    // The source rectangle is in the picture's own pixels. That part is scaled into Width x
    // Height, centred on the shape's position.
    const QRectF source(SourceLeft, SourceTop, SourceWidth, SourceHeight);
    painter.drawImage(QRectF(-Width / 2, -Height / 2, Width, Height), Image, source);
}

void Group2D::Append(std::shared_ptr<Shape2D> shape) {
    // A null pointer is ignored, so DrawShape never meets an empty member.
    if (shape) fMembers.push_back(std::move(shape));
}

void Group2D::Remove(Integer index) {
    if (index < 0 || index >= Count()) return;
    fMembers.erase(fMembers.begin() + index);
}

std::shared_ptr<Shape2D> Group2D::Item(Integer index) const {
    // Returns null for an index that names no member.
    if (index < 0 || index >= Count()) return nullptr;
    return fMembers[static_cast<std::size_t>(index)];
}

void Group2D::DrawAt(QPainter& painter, double x, double y) const {
    painter.save();
    // The outer translate adds (x, y) to the offset that Draw applies from the group's own X and
    // Y.
    painter.translate(x, y);
    Draw(painter);
    painter.restore();
}

void Group2D::DrawShape(QPainter& painter) const {
    for (const auto& member : fMembers) member->Draw(painter);
}

}  // namespace cvx::target
