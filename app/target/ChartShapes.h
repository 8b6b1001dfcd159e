#pragma once
// A small vector-shape layer for chart pages: rectangles, figures, strings
// and pictures, held in groups, drawn with QPainter into any paint device.
//
// Conventions the chart elements rely on:
// - a shape is placed at (X, Y); rectangles and pictures are centred there,
//   a string is centred on X with its baseline at Y, a figure's points are
//   relative to it;
// - Rotation is in radians about the shape's position; Scale multiplies
//   positions and sizes of everything drawn by the shape (a group's members
//   included);
// - Border and Fill are opacities from 0 (not drawn) to 100 (opaque); a new
//   shape is drawn filled and opaque;
// - a group draws its members in the order they were appended, each placed
//   relative to the group's own position.

#include <QImage>
#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

#include "TargetTypes.h"

class QFont;
class QPaintDevice;
class QPainter;

namespace cvx::target {

class Shape2D {
public:
    virtual ~Shape2D() = default;

    double X = 0;
    double Y = 0;
    double Rotation = 0;
    double Scale = 1;
    double Border = 100;
    double Fill = 100;
    double BorderWidth = 1;
    PackedColor BorderColor = 0;
    PackedColor FillColor = 0;

    // Draws the shape with its placement applied to the painter's transform.
    void Draw(QPainter& painter) const;

protected:
    // Draws in the shape's own coordinates (origin at its position).
    virtual void DrawShape(QPainter& painter) const = 0;
    void ApplyBrushAndPen(QPainter& painter) const;
};

class RectShape : public Shape2D {
public:
    double Width = 0;
    double Height = 0;

protected:
    void DrawShape(QPainter& painter) const override;
};

// Lines joined into one outline; the outline is closed and filled.
class FigureShape : public Shape2D {
public:
    void AddLine(double x1, double y1, double x2, double y2);
    const std::vector<QPointF>& Points() const { return fPoints; }

protected:
    void DrawShape(QPainter& painter) const override;

private:
    std::vector<QPointF> fPoints;
};

// One line of text centred on X with its baseline at Y, drawn in FillColor.
class StringShape : public Shape2D {
public:
    QString Text;
    QString TextFont;
    double TextSize = 12;  // height of the font in shape units
    bool Bold = false;
    bool Italic = false;

protected:
    void DrawShape(QPainter& painter) const override;
};

// A picture drawn scaled into Width x Height, centred on the position.
class PixmapShape : public Shape2D {
public:
    QImage Image;
    double Width = 0;
    double Height = 0;
    double SourceLeft = 0;
    double SourceTop = 0;
    double SourceWidth = 0;
    double SourceHeight = 0;

protected:
    void DrawShape(QPainter& painter) const override;
};

class Group2D : public Shape2D {
public:
    void Append(std::shared_ptr<Shape2D> shape);
    void Remove(Integer index);  // no effect for an index that names no member
    Integer Count() const { return static_cast<Integer>(fMembers.size()); }
    std::shared_ptr<Shape2D> Item(Integer index) const;

    // Draws the group with its position moved by (x, y).
    void DrawAt(QPainter& painter, double x, double y) const;

protected:
    void DrawShape(QPainter& painter) const override;

private:
    std::vector<std::shared_ptr<Shape2D>> fMembers;
};

// Sets the font of `font` to a family and a height in the painter's logical
// units, independent of the device's resolution.
void SetFontHeight(QFont& font, double height, const QPaintDevice* device);

// Sets the font's family to the one a design font name stands for, loaded
// from its files, so that text measures the same on every machine.
void SetDesignFamily(QFont& font, const QString& designName);

// Width of one line of text, and the height of the text wrapped at 5000
// units, in the painter's current font.
double TextWidthIn(const QPainter& painter, const QString& text);
double TextHeightIn(const QPainter& painter, const QString& text);

}  // namespace cvx::target
