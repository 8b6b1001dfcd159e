/*
 * A chart patch drawn either as a lone square or as a group holding a square and a triangle that
 * shows the measured colour. The constructor picks the form and makes the square or the group the
 * top shape. SetShape needs the owner page and its window; it sizes the square and, for the group
 * form, rebuilds the group's children. DoShowMeas, SetMeasuredColor, DoSelect and DoHighlight then
 * recolour those shapes, with fShowType keeping the last display mode so later colour changes can
 * apply it again.
 */
#include "TargetPatch.h"

#include "Target.h"
#include "TargetOwner.h"
#include "TargetServices.h"

namespace cvx::target {
namespace {

constexpr PackedColor kWhite = MakeColor(255, 255, 255);
constexpr PackedColor kRed = MakeColor(255, 0, 0);
constexpr PackedColor kBlack = MakeColor(0, 0, 0);
// A measured white would vanish on the white page; it is shown as this grey.
constexpr PackedColor kMeasuredWhite = MakeColor(248, 248, 248);
constexpr Integer kMediaSettingCheckKind = 13;

}  // namespace

TargetPatch::TargetPatch(bool simpleSquare) {
    fMeasuredColor = kWhite;
    fSimpleSquare = simpleSquare;
    // The simple form never has a group, so fGroupShape stays null for it.
    if (!simpleSquare) fGroupShape = std::make_shared<Group2D>();
    fRectShape = std::make_shared<RectShape>();
    fShowType = 0;
    fHighlightColor = kRed;
    fHealthy = true;
    if (simpleSquare)
        SetObject2DRef(fRectShape);
    else
        SetObject2DRef(fGroupShape);
    fRectShape->Width = 10;
    fRectShape->Height = 10;
    fRectShape->FillColor = MakeColor(128, 128, 128);
    fRectShape->Border = GetTransparent();
    fBorderColor = kRed;
    fRectShape->BorderColor = fBorderColor;
    fIsWhitePatch = false;
}

RectShape& TargetPatch::SquareOrThrow() const {
    if (!fRectShape) throw TargetNilObjectError("patch square");
    return *fRectShape;
}

FigureShape& TargetPatch::TriangleOrThrow() const {
    if (!fFigureShape) throw TargetNilObjectError("patch triangle");
    return *fFigureShape;
}

void TargetPatch::Release() {
    TargetElement::Release();
    // The group is emptied and dropped after the base has already forgotten the top shape.
    EmptyGroupShape(true);
}

PackedColor TargetPatch::GetSelectionColor(PackedColor c) const {
    const Integer r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
    const bool white = r == 255 && g == 255 && b == 255;
    if (fOwner == nullptr) throw TargetNilObjectError("patch owner page");
    const RGBToLabFunction& convert = fOwner->Services().rgbToLab;
    if (!convert) throw TargetFunctionNotFound("ZK_Spectro_RGB2Lab");
    float L = 0, a = 0, bb = 0;
    // The result is not looked at: without a profiling job nothing is
    // written and L stays 0, which asks for the red mark.
    (void)convert(r, g, b, &L, &a, &bb);
    // A white or dark colour (L below 40) gets a red mark and any other colour a black one.
    return (white || static_cast<double>(L) < 40.0) ? kRed : kBlack;
}

void TargetPatch::SetShape(Integer width, Integer height) {
    const double s = fDPIScaler;
    const double w = static_cast<double>(width) * s;
    const double h = static_cast<double>(height) * s;
    // The sizes are scaled by fDPIScaler; fWidth and fHeight are truncated, while the square keeps
    // the exact values.
    fWidth = Trunc(w);
    fHeight = Trunc(h);
    RectShape& square = SquareOrThrow();
    square.Width = w;
    square.Height = h;
    if (fSimpleSquare) return;

    // The children are cleared but the group is kept, so repeated calls do not stack shapes.
    EmptyGroupShape(false);
    square.Fill = 100;
    square.Border = fHighlighted ? 100 : GetTransparent();
    // The selection colour is recomputed from the current fColor; this throws when there is no
    // owner page.
    fSelectionColor = GetSelectionColor(fColor);
    square.BorderColor = fBorderColor;
    square.FillColor = fColor;
    square.BorderWidth = static_cast<double>(Trunc(6 * s));

    // A missing owner or window throws after the square's size and colours are already set.
    if (fOwner == nullptr) throw TargetNilObjectError("patch owner page");
    const TargetOwner* window = fOwner->Owner();
    if (window == nullptr) throw TargetNilObjectError("page owner window");
    if (window->ChartKind() == kMediaSettingCheckKind) {
        // No outline on the media-setting check, even while highlighted.
        square.BorderWidth = 0;
        square.Border = 100;
        square.BorderColor = fColor;
    }
    if (!fGroupShape) throw TargetNilObjectError("patch group");
    fGroupShape->Append(fRectShape);

    auto figure = std::make_shared<FigureShape>();
    // The half sizes pass through float, so the triangle's corners are float-precise.
    const double hw = static_cast<double>(static_cast<float>(w / 2));
    const double hh = static_cast<double>(static_cast<float>(h / 2));
    // Three lines relative to the figure's origin: the diagonal from (-hw, hh) to (hw, -hh), the
    // side at x = hw and the side at y = hh, closing a triangle over half the square.
    figure->AddLine(-hw, hh, hw, -hh);
    figure->AddLine(hw, -hh, hw, hh);
    figure->AddLine(hw, hh, -hw, hh);
    fFigureShape = figure;
    figure->Border = GetTransparent();
    figure->Fill = GetTransparent();
    figure->BorderColor = MakeColor(224, 224, 224);
    figure->FillColor = fMeasuredColor;
    fGroupShape->Append(figure);
    fHasShapes = true;
}

void TargetPatch::DoShowMeas(bool show) {
    if (fSimpleSquare) return;
    FigureShape& figure = TriangleOrThrow();
    figure.Border = GetTransparent();
    // This overload switches only the triangle's fill; its colour is left as set.
    figure.Fill = show ? 100 : GetTransparent();
}

void TargetPatch::DoShowMeas(int mode) {
    if (fSimpleSquare) return;
    // An out-of-range mode is stored without recolouring, and later calls through fShowType take
    // this branch again.
    if (mode < 0 || mode > 2) {
        fShowType = mode;
        return;
    }
    RectShape& square = SquareOrThrow();
    FigureShape& figure = TriangleOrThrow();
    PackedColor fill = fColor;
    PackedColor mark = fSelected ? fSelectionColor : fColor;
    // Mode 0 fills both shapes with the patch colour, marking it with the selection colour when
    // selected. Mode 1 shows the measured colour in the triangle. Mode 2 shows it in both shapes.
    // Selected patches in modes 1 and 2 get the highlight colour in the triangle.
    if (mode == 1) {
        mark = fSelected ? fHighlightColor : fMeasuredColor;
    } else if (mode == 2) {
        fill = fMeasuredColor;
        mark = fSelected ? fHighlightColor : fMeasuredColor;
    }
    square.FillColor = fill;
    // Unless highlighted, the border takes the fill colour and so does not show.
    square.BorderColor = fHighlighted ? fBorderColor : fill;
    figure.BorderColor = mark;
    figure.FillColor = mark;
    figure.Border = GetTransparent();
    figure.Fill = 100;
    fShowType = mode;
}

void TargetPatch::SetMeasuredColor(PackedColor c) {
    // Pure white and (254, 255, 255) both become the grey.
    fMeasuredColor = (c == kWhite || c == MakeColor(254, 255, 255)) ? kMeasuredWhite : c;
    if (fFigureShape) {
        fFigureShape->FillColor = fMeasuredColor;
        DoShowMeas(fShowType);
    }
}

void TargetPatch::DoSelect(bool selected) {
    // Before SetShape has made the triangle, the selection is not even recorded.
    if (!fFigureShape) return;
    fSelected = selected;
    DoShowMeas(fShowType);
    fIsDirty = true;
}

void TargetPatch::DoHighlight(bool on) {
    // Only a change of state touches the square, so repeated calls with the same value do nothing.
    if (on && !fHighlighted) {
        SquareOrThrow().Border = 100;
        fHighlighted = true;
    } else if (!on && fHighlighted) {
        SquareOrThrow().Border = GetTransparent();
        fHighlighted = false;
    }
}

}  // namespace cvx::target
