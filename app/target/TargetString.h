#pragma once
// A text on a chart page.

#include "TargetElement.h"

namespace cvx::target {

class TargetString : public TargetElement {
public:
    TargetString();

    void SetText(const QString& text);
    // Size in page units; kept as the native size when `keep` is true.
    void SetTextSize(Integer size, bool keep);
    void SetTextBold(bool on);
    void SetTextItalic(bool on);
    void SetFont(const QString& name);
    void SetScale(double) {}
    // Records the measured extent, unscaled; the text shape is not changed.
    void SetShape(Integer width, Integer height) {
        fWidth = width;
        fHeight = height;
    }

    std::shared_ptr<StringShape> Shape() const { return fStringShape; }
    double NativeTextSize() const { return fNativeTextSize; }

private:
    StringShape& ShapeOrThrow() const;

    std::shared_ptr<StringShape> fStringShape;
    double fNativeTextSize = 0;
};

}  // namespace cvx::target
