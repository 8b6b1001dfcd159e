/*
 * Wraps a StringShape as a page element whose setters write straight into the shape, throwing
 * TargetNilObjectError when the shape is missing. Only the text size is scaled by the DPI factor.
 */
#include "TargetString.h"

#include "TargetServices.h"

namespace cvx::target {

TargetString::TargetString() {
    fStringShape = std::make_shared<StringShape>();
    fHealthy = true;
    SetObject2DRef(fStringShape);
}

StringShape& TargetString::ShapeOrThrow() const {
    if (!fStringShape) throw TargetNilObjectError("text shape");
    return *fStringShape;
}

void TargetString::SetText(const QString& text) { ShapeOrThrow().Text = text; }

void TargetString::SetTextSize(Integer size, bool keep) {
    // Example: size 12 with fDPIScaler 2 gives 24, which also becomes the native text size when
    // keep is true.
    const double scaled = static_cast<double>(size) * fDPIScaler;
    ShapeOrThrow().TextSize = scaled;
    if (keep) fNativeTextSize = scaled;
}

void TargetString::SetTextBold(bool on) { ShapeOrThrow().Bold = on; }
void TargetString::SetTextItalic(bool on) { ShapeOrThrow().Italic = on; }
void TargetString::SetFont(const QString& name) { ShapeOrThrow().TextFont = name; }

}  // namespace cvx::target
