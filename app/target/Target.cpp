/*
 * Builds one chart page as a single Group2D scene. Every Add call checks the position and a fixed
 * capacity, then creates an element and stores it at the next free slot of its list. It also
 * appends the element's shape to the group and records the group index. DrawWithin derives from
 * the paint device the scale and offset that fit the target onto the page, according to the
 * owner's print quadrant. The Do methods act on stored patches and row markers by list index. Each
 * public method runs its body through Guarded, which reports any exception to fServices and
 * swallows it. A failure therefore shows only as a false, 0 or missing effect.
 */
#include "Target.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "TargetOwner.h"
#include "TargetPatch.h"
#include "TargetPixmap.h"
#include "TargetRowIndicator.h"
#include "TargetString.h"

namespace cvx::target {
namespace {

// Positions are accepted from -10000 to 10000 inclusive on each axis.
constexpr Integer kBoundsLimit = 10000;
constexpr double kQuadrantMargin = 0.012;
constexpr double kBlackFrameWidthFactor = 1.15;

// Only indexes below the count of filled slots reach the vector. The null slots above it are never
// returned, and -1 for "nothing selected" yields null.
template <typename T>
T* At(const std::vector<std::unique_ptr<T>>& list, Integer count, Integer index) {
    if (index < 0 || index >= count) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

// With a width of 1000 and a scaler of 2, the master width is 2000 and the first group scale is
// 0.5, so the scene starts at the given size. The element lists are sized to their capacity up
// front, and their slots stay null until an Add fills them in order.
Target::Target(Integer width, Integer height, double pageWidthInches, double pageHeightInches,
               double targetWidthInches, double targetHeightInches, double dpiScaler,
               double initialGroupScale, TargetOwner* owner, TargetServices services)
    : fOwner(owner), fServices(std::move(services)) {
    fDPIScaler = dpiScaler;
    fMasterWidth = static_cast<double>(width) * dpiScaler;
    fMasterHeight = static_cast<double>(height) * dpiScaler;
    fPageWidthInches = pageWidthInches;
    fPageHeightInches = pageHeightInches;
    fTargetWidthInches = targetWidthInches;
    fTargetHeightInches = targetHeightInches;
    fTargetPatch.resize(kMaxPatches);
    fTargetString.resize(kMaxStrings);
    fTargetPixmap.resize(kMaxPixmaps);
    fTargetRowIndicator.resize(kMaxRowIndicators);
    fGroup2D = std::make_shared<Group2D>();
    fGroupScaleFactor = 1.0 / dpiScaler;
    fInitialGroupScaleFactor = initialGroupScale;
    fSelectedPatch = -1;
    fSelectedRow = -1;
}

Target::~Target() = default;

// Returns true only when the body ran to its end. The location number travels with the module
// number in the report. The Add methods return their own flag, because a body that returns early
// on a rejected position still counts as success here.
template <typename F>
bool Target::Guarded(int location, F&& body) {
    try {
        body();
        return true;
    } catch (...) {
        fServices.Report(std::current_exception(), kModuleNumber, location);
    }
    return false;
}

bool Target::BoundsTest(Integer x, Integer y) {
    return x >= -kBoundsLimit && x <= kBoundsLimit && y >= -kBoundsLimit && y <= kBoundsLimit;
}

TargetPatch* Target::Patch(Integer index) const { return At(fTargetPatch, fIndexPatch, index); }
TargetString* Target::String(Integer index) const { return At(fTargetString, fIndexString, index); }
TargetPixmap* Target::Pixmap(Integer index) const { return At(fTargetPixmap, fIndexPixmap, index); }
TargetRowIndicator* Target::RowIndicator(Integer index) const {
    return At(fTargetRowIndicator, fIndexRowIndicator, index);
}

// The element's group index is the group's count before the append, so it equals the element's
// position in the group.
void Target::AppendElement(TargetElement& element) {
    element.SetGroupIndex(fGroup2D->Count());
    fGroup2D->Append(element.GetObject2DRef());
}

bool Target::AddPatch(Integer x, Integer y, double rotation, Integer width, Integer height, Integer anchor,
                      Integer full, PackedColor pureColor, PackedColor measuredColor, bool blackFrame) {
    bool added = false;
    Guarded(3, [&] {
        // An anchor of 1 treats (x, y) as the top-left corner and moves it to the centre, where
        // shapes are placed. For example, x = 100 and width 40 give 120. Any other anchor takes
        // (x, y) as the centre already.
        if (anchor == 1) {
            x = Trunc(static_cast<double>(x) + RoundHalfAway(static_cast<double>(width) / 2));
            y = Trunc(static_cast<double>(y) + RoundHalfAway(static_cast<double>(height) / 2));
        }
        // A position out of range, or a full list, adds nothing and returns false.
        if (!BoundsTest(x, y) || fIndexPatch >= kMaxPatches) return;
        if (blackFrame) {
            // A black bar behind the patch, one unit shorter and reaching past
            // its right edge into the gap before the next patch.
            const double wide = static_cast<double>(width) * kBlackFrameWidthFactor;
            const Integer frameWidth = Trunc(wide);
            const Integer shift =
                Trunc(RoundHalfAway(static_cast<double>(Trunc(wide - static_cast<double>(width))) / 2 + 1));
            // The frame is a temporary object that is never stored in fTargetPatch. Patch indexes,
            // updates and Release never reach it, and only the shape held by the group remains. It
            // is appended before the patch, so it is drawn behind it.
            TargetPatch frame(true);
            frame.SetOwner(this);
            frame.SetDPIScaler(fDPIScaler);
            frame.SetColor(MakeColor(0, 0, 0));
            frame.SetMeasuredColor(MakeColor(0, 0, 0));
            // The frame's width is the patch width times 1.15, truncated. It is moved right by
            // about half the extra width plus one, and drawn one unit shorter than the patch.
            frame.SetShape(frameWidth, height - 1);
            frame.SetPos(x + shift, y);
            frame.SetRot(rotation);
            AppendElement(frame);
        }
        auto patch = std::make_unique<TargetPatch>(full == 0);
        patch->SetOwner(this);
        patch->SetDPIScaler(fDPIScaler);
        patch->SetColor(pureColor);
        patch->SetMeasuredColor(measuredColor);
        patch->SetShape(width, height);
        patch->SetPos(x, y);
        patch->SetRot(rotation);
        // The reference is taken before the pointer moves into the list, so that the element can
        // still be appended after the move.
        TargetPatch& stored = *patch;
        fTargetPatch[static_cast<std::size_t>(fIndexPatch)] = std::move(patch);
        ++fIndexPatch;
        AppendElement(stored);
        added = true;
    });
    return added;
}

bool Target::AddString(Integer x, Integer y, double rotation, const QString& text, Integer size,
                       const QString& fontName, Integer style, Integer anchor, PackedColor color,
                       QPainter& graphics) {
    bool added = false;
    Guarded(5, [&] {
        // Unlike the other Add methods, the anchor shift comes after this check, so the range test
        // uses the position as given.
        if (!BoundsTest(x, y) || fIndexString >= kMaxStrings) return;
        auto item = std::make_unique<TargetString>();
        item->SetOwner(this);
        item->SetDPIScaler(fDPIScaler);
        item->SetRot(rotation);
        item->SetColor(color);
        item->SetFont(fontName);
        item->SetText(text);
        item->SetTextSize(size, true);
        // A style of 1 sets bold, 2 sets italic, 3 sets both and 0 leaves the text plain.
        if (style == 1 || style == 3) item->SetTextBold(true);
        if (style == 2 || style == 3) item->SetTextItalic(true);

        // Measured in the caller's graphics, which keeps the font and size;
        // its bold and italic state is the caller's.
        QFont font = graphics.font();
        SetDesignFamily(font, fontName);
        SetFontHeight(font, static_cast<double>(size), graphics.device());
        // The caller's painter keeps this family and height after the call.
        graphics.setFont(font);
        const double w = TextWidthIn(graphics, text);
        const double h = TextHeightIn(graphics, text);

        // x is moved by half the width only for a non-zero anchor, but y always moves by half the
        // height. For example, (10, 20) with text 60 x 14 and anchor 1 becomes (40, 27).
        if (anchor != 0) x = Trunc(static_cast<double>(x) + RoundHalfAway(w / 2));
        y = Trunc(static_cast<double>(y) + RoundHalfAway(h / 2));
        item->SetPos(x, y);
        TargetString& stored = *item;
        fTargetString[static_cast<std::size_t>(fIndexString)] = std::move(item);
        ++fIndexString;
        AppendElement(stored);
        // The measured size is set only after the element has been added to the list and the
        // group.
        stored.SetShape(Trunc(w), Trunc(h));
        added = true;
    });
    return added;
}

bool Target::AddPixmap(const QImage& picture, Integer x, Integer y, double rotation, Integer width,
                       Integer height, Integer anchor) {
    bool added = false;
    Guarded(4, [&] {
        if (anchor == 1) {
            x = Trunc(static_cast<double>(x) + RoundHalfAway(static_cast<double>(width) / 2));
            y = Trunc(static_cast<double>(y) + RoundHalfAway(static_cast<double>(height) / 2));
        }
        if (!BoundsTest(x, y) || fIndexPixmap >= kMaxPixmaps) return;
        auto item = std::make_unique<TargetPixmap>();
        item->SetOwner(this);
        item->SetPixmap(picture);
        item->SetDPIScaler(fDPIScaler);
        item->SetShape(width, height);
        item->SetPos(x, y);
        item->SetRot(rotation);
        TargetPixmap& stored = *item;
        fTargetPixmap[static_cast<std::size_t>(fIndexPixmap)] = std::move(item);
        ++fIndexPixmap;
        AppendElement(stored);
        added = true;
    });
    return added;
}

bool Target::AddRowIndicator(Integer x, Integer y, double rotation, Integer width, Integer height,
                             Integer anchor, PackedColor color) {
    bool added = false;
    Guarded(33, [&] {
        if (anchor == 1) {
            // This uses floor, not the rounding that patches and pixmaps use, so an odd width of
            // 25 adds 12.
            x = Trunc(static_cast<double>(x) + std::floor(static_cast<double>(width) / 2));
            y = Trunc(static_cast<double>(y) + std::floor(static_cast<double>(height) / 2));
        }
        if (!BoundsTest(x, y) || fIndexRowIndicator >= kMaxRowIndicators) return;
        auto item = std::make_unique<TargetRowIndicator>();
        item->SetOwner(this);
        item->SetDPIScaler(fDPIScaler);
        item->SetColor(color);
        item->SetShape(width, height);
        item->SetPos(x, y);
        item->SetRot(rotation);
        TargetRowIndicator& stored = *item;
        fTargetRowIndicator[static_cast<std::size_t>(fIndexRowIndicator)] = std::move(item);
        ++fIndexRowIndicator;
        AppendElement(stored);
        added = true;
    });
    return added;
}

void Target::DrawWithin(QPainter& graphics, bool /*intoPicture: same placement either way*/) {
    Guarded(16, [&] {
        // With no elements added, the call only beeps. Every Add must therefore come before the
        // first draw.
        if (fGroup2D->Count() == 0) {
            fServices.Beep();
            return;
        }
        const QPaintDevice* device = graphics.device();
        if (device == nullptr) throw TargetNilObjectError("graphics");
        const double W = device->width();
        const double H = device->height();
        // The page's width sets the resolution.
        const double pixelsPerInch = W / fPageWidthInches;
        const Integer tw = Trunc(RoundHalfAway(pixelsPerInch * fTargetWidthInches));
        const Integer th = Trunc(RoundHalfAway(pixelsPerInch * fTargetHeightInches));
        fGroupScaleFactor = static_cast<double>(tw) / fMasterWidth;
        fGroup2D->Scale = fGroupScaleFactor;

        // This check comes after the group scale is set, so after Release a draw updates the scale
        // and then reports a missing owner.
        if (fOwner == nullptr) throw TargetNilObjectError("page owner window");
        // The first scale seen while the page is shown at full size becomes the reference, and
        // fGroupScaleAdjust is each later scale relative to it.
        if (fOwner->IsShownFullSize() && fInitialGroupScaleFactor == -1)
            fInitialGroupScaleFactor = fGroupScaleFactor;
        fGroupScaleAdjust = fGroupScaleFactor / fInitialGroupScaleFactor;

        // The margins are 1.2% of the device's width and height, for example 10.2 on a device 850
        // wide.
        const double mx = kQuadrantMargin * W;
        const double my = kQuadrantMargin * H;
        const Integer quadrant = fOwner->PrintQuadrant();
        // Quadrants 0 and 5 centre the target. Quadrant 1 is the top right, 2 the top left, 3 the
        // bottom left and 4 the bottom right, since y grows downward. Any other value keeps the
        // offsets of the previous draw.
        switch (quadrant) {
            case 0:
            case 5:
                fGroupOffsetX = (W - static_cast<double>(tw)) / 2;
                fGroupOffsetY = (H - static_cast<double>(th)) / 2;
                break;
            case 1:
                fGroupOffsetX = W - static_cast<double>(tw) - mx;
                fGroupOffsetY = my;
                break;
            case 2:
                fGroupOffsetX = mx;
                fGroupOffsetY = my;
                break;
            case 3:
                fGroupOffsetX = mx;
                fGroupOffsetY = H - static_cast<double>(th) - my;
                break;
            case 4:
                fGroupOffsetX = W - static_cast<double>(tw) - mx;
                fGroupOffsetY = H - static_cast<double>(th) - my;
                break;
            default:
                break;
        }
        // A quarter-page print carries no selection mark.
        const bool hideSelection = quadrant >= 1 && quadrant <= 4;
        if (hideSelection) DoSelectCurrentPatch(false);
        // The save and restore keep these render hints from staying on the caller's painter. The
        // offsets are rounded to whole units.
        graphics.save();
        graphics.setRenderHint(QPainter::Antialiasing, true);
        graphics.setRenderHint(QPainter::TextAntialiasing, true);
        graphics.setRenderHint(QPainter::SmoothPixmapTransform, true);
        fGroup2D->DrawAt(graphics, static_cast<double>(Trunc(RoundHalfAway(fGroupOffsetX))),
                         static_cast<double>(Trunc(RoundHalfAway(fGroupOffsetY))));
        graphics.restore();
        // Re-selects the patch that fSelectedPatch names, even if it was deselected before this
        // draw.
        if (hideSelection) DoSelectCurrentPatch(true);
    });
}

void Target::DoUpdatePatches(Integer mode) {
    Guarded(15, [&] {
        // Patch(i) is non-null for every i below fIndexPatch, because the slots fill in order.
        for (Integer i = 0; i < fIndexPatch; ++i) Patch(i)->DoShowMeas(static_cast<int>(mode));
    });
}

void Target::DoUpdatePatch(Integer index, PackedColor measuredColor) {
    Guarded(13, [&] {
        if (TargetPatch* patch = Patch(index)) patch->SetMeasuredColor(measuredColor);
    });
}

void Target::DoSelectPatch(Integer index) {
    Guarded(12, [&] {
        // The previous patch is deselected before the new index is checked. An index that names no
        // patch therefore leaves nothing shown, while fSelectedPatch still names the old patch.
        if (TargetPatch* previous = Patch(fSelectedPatch)) previous->DoSelect(false);
        if (TargetPatch* patch = Patch(index)) {
            patch->DoSelect(true);
            fSelectedPatch = index;
        }
    });
}

PackedColor Target::DoGetPurePatchColor(Integer index) {
    PackedColor c = 0;
    Guarded(8, [&] {
        // Returns 0 for an index that names no patch, or when the call throws.
        if (TargetPatch* patch = Patch(index)) c = patch->DoGetPureColor();
    });
    return c;
}

void Target::DoSelectCurrentPatch(bool show) {
    Guarded(11, [&] {
        if (TargetPatch* patch = Patch(fSelectedPatch)) patch->DoSelect(show);
    });
}

void Target::Release() {
    Guarded(17, [&] {
        // Releases every stored element, then drops the owner. A later DrawWithin reports a
        // missing owner.
        for (Integer i = 0; i < fIndexPatch; ++i) Patch(i)->Release();
        for (Integer i = 0; i < fIndexString; ++i) String(i)->Release();
        for (Integer i = 0; i < fIndexPixmap; ++i) Pixmap(i)->Release();
        for (Integer i = 0; i < fIndexRowIndicator; ++i) RowIndicator(i)->Release();
        fOwner = nullptr;
    });
}

void Target::DoSelectRow(Integer index) {
    Guarded(122, [&] {
        TargetRowIndicator* marker = RowIndicator(index);
        // An index that names no marker hides the current one but leaves fSelectedRow unchanged.
        if (marker == nullptr) {
            if (TargetRowIndicator* previous = RowIndicator(fSelectedRow)) previous->DoShow(false);
            return;
        }
        // Re-selecting the marker already shown does nothing, so it is not hidden and shown again.
        if (index == fSelectedRow && marker->IsShown()) return;
        if (TargetRowIndicator* previous = RowIndicator(fSelectedRow)) previous->DoShow(false);
        marker->DoShow(true);
        fSelectedRow = index;
    });
}

void Target::DoHighlightPatch(Integer index, bool on) {
    Guarded(121, [&] {
        // An index that names no patch is ignored.
        if (TargetPatch* patch = Patch(index)) patch->DoHighlight(on);
    });
}

PackedColor Target::DoGetMeasuredPatchColor(Integer index) {
    PackedColor c = 0;
    Guarded(81, [&] {
        // Returns 0 for an index that names no patch, or when the call throws.
        if (TargetPatch* patch = Patch(index)) c = patch->DoGetMeasuredColor();
    });
    return c;
}

bool Target::DoGetHighlightState(Integer index) {
    bool on = false;
    Guarded(82, [&] {
        // Returns false for an index that names no patch, or when the call throws.
        if (TargetPatch* patch = Patch(index)) on = patch->IsHighlighted();
    });
    return on;
}

}  // namespace cvx::target
