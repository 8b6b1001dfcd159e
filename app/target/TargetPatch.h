#pragma once
// A colour patch: a square in its pure colour with a right triangle over the
// lower-right half that shows the measured colour (split display) or the
// selection mark (pure display). A simple square has no group and no
// triangle; the page uses it for the black frame behind a patch.

#include "TargetElement.h"

namespace cvx::target {

class TargetPatch : public TargetElement {
public:
    explicit TargetPatch(bool simpleSquare);

    void Release() override;
    // Sizes the square and, unless simple, rebuilds the group with the square
    // and the triangle. Needs the owner page and the page's owner window.
    void SetShape(Integer width, Integer height);
    // Shows or hides the triangle without changing the display mode.
    void DoShowMeas(bool show);
    // Applies display mode 0 pure, 1 split or 2 measured; other values are
    // only recorded.
    void DoShowMeas(int mode);
    template <typename T>
    void DoShowMeas(T) = delete;
    void SetMeasuredColor(PackedColor c);
    void DoSelect(bool selected);
    PackedColor DoGetPureColor() const { return fColor; }
    bool IsHighlighted() const { return fHighlighted; }
    void DoHighlight(bool on);
    PackedColor DoGetMeasuredColor() const { return fMeasuredColor; }
    double GetTransparent() const { return 0; }
    // Red for a white patch or one darker than L 40, else black.
    PackedColor GetSelectionColor(PackedColor c) const;

    std::shared_ptr<RectShape> Square() const { return fRectShape; }
    std::shared_ptr<FigureShape> Triangle() const { return fFigureShape; }
    bool IsSimpleSquare() const { return fSimpleSquare; }
    int ShowType() const { return fShowType; }
    bool IsSelected() const { return fSelected; }
    bool HasShapes() const { return fHasShapes; }
    PackedColor SelectionColor() const { return fSelectionColor; }
    PackedColor HighlightColor() const { return fHighlightColor; }
    PackedColor BorderColor() const { return fBorderColor; }

private:
    RectShape& SquareOrThrow() const;
    FigureShape& TriangleOrThrow() const;

    std::shared_ptr<RectShape> fRectShape;
    std::shared_ptr<FigureShape> fFigureShape;
    PackedColor fMeasuredColor = 0;
    bool fSimpleSquare = false;
    bool fIsWhitePatch = false;
    int fShowType = 0;
    PackedColor fHighlightColor = 0;
    bool fSelected = false;
    bool fIsMeasured = false;
    PackedColor fBorderColor = 0;
    PackedColor fSelectionColor = 0;
    bool fHasShapes = false;
    bool fHighlighted = false;
};

}  // namespace cvx::target
