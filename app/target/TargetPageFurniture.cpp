/*
 * Adds the texts, blank lines and pictures around a chart page's grid, and builds the two
 * picture-only pages. AddFurniture runs after the grid: the check-page caption on kinds 13 to 16,
 * then, only when the host is labelling, the title with ink set and media setting below it,
 * printer, paper and date in a second column, then the logo and page number. Every position
 * derives from the shared TargetPageLayout, placing the texts below the grid's last row. The texts
 * come from the host's ChartPageTexts, and each empty value is drawn as a blank line to write on.
 */
#include "TargetPageFurniture.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "ChartShapes.h"
#include "Target.h"
#include "TargetChartHost.h"
#include "TargetChartModel.h"
#include "TargetPageLayout.h"
#include "TextCatalogue.h"

namespace cvx::target {
namespace {

constexpr PackedColor kBlack = MakeColor(0, 0, 0);
constexpr PackedColor kWhite = MakeColor(255, 255, 255);
constexpr Integer kPictureCaptionSize = 10;  // trunc(14 x 0.75)
constexpr Integer kPlain = 0;
constexpr Integer kBold = 1;
constexpr Integer kTopLeft = 1;
constexpr Integer kCentred = 0;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Scales a picture to fill the target's width (landscape or square) or its
// height (portrait).
void FitPicture(const QImage& picture, double targetWidth, double targetHeight, double& W, double& H) {
    const auto w = static_cast<double>(picture.width());
    const auto h = static_cast<double>(picture.height());
    if (h <= w) {
        W = targetWidth;
        H = W / w * h;
    } else {
        H = targetHeight;
        W = H / h * w;
    }
}

}  // namespace

// Example: parts "P", "" and "M" with date "D" give "P, M, D"; with an empty date the text ends
// "P, M, ".
std::string JoinCaption(std::initializer_list<std::string> parts, const std::string& date) {
    std::string text;
    for (const std::string& part : parts)
        if (!part.empty()) text += part + ", ";
    if (!date.empty()) text += date;
    return text;
}

void TargetPageFurniture::AddText(Integer x, Integer y, const QString& text, Integer size, Integer style,
                                  Integer anchor) {
    fPage.AddString(x, y, 0.0, text, size, kChartFont, style, anchor, kBlack, fMeasuring);
}

void TargetPageFurniture::AddFurniture(const TargetPageLayout& L) {
    // The caption is added on these kinds whether or not the page is labelled.
    if (fChart.fTemplate >= 13 && fChart.fTemplate <= 16) AddCheckPageCaption(L);
    if (!fHost.Labelling()) return;
    AddTitleAndLabels(L);
    AddLogoAndPageNumber(L);
}

void TargetPageFurniture::AddCheckPageCaption(const TargetPageLayout& L) {
    const ChartPageTexts texts = fHost.Texts();
    const auto rows = static_cast<double>(L.rows);
    // Example: top 50, 10 rows, pitchY 40 and gapY 3 put the caption at 50 + 404 + 9 = 463.
    Integer y = Trunc(std::round(L.top) + (rows + 0.1) * L.pitchY + 3 * L.gapY);
    const Integer x = Trunc(L.left / 2);
    Integer size = L.fontB;
    std::string text;
    switch (fChart.fTemplate) {
        case 13:
            // The media-setting check gets a 2.3 times larger font, two pitches lower.
            size = Trunc(static_cast<double>(L.fontB) * 2.3);
            y = Trunc(static_cast<double>(y) + 2 * L.pitchY);
            text = JoinCaption({texts.printer, texts.mediaSetting}, texts.date);
            break;
        case 14:
            size = Trunc(static_cast<double>(L.fontA) * 0.75);
            text = JoinCaption({texts.printer, texts.notes}, texts.date);
            break;
        default: text = JoinCaption({texts.printer}, texts.date); break;
    }
    AddText(x, y, Q(text), size, kPlain, kTopLeft);
}

void TargetPageFurniture::AddLabelledValue(const std::string& label, const std::string& value, Integer x, Integer y,
                                           Integer lineEnd, const TargetPageLayout& L, bool isDate) {
    AddText(x, y, Q(label), L.fontB, kBold, kTopLeft);
    // The label's width is measured at whatever size the measuring painter last had, not
    // necessarily at fontB.
    const Integer vx = Trunc(TextWidthIn(fMeasuring, Q(label)) + static_cast<double>(x) + 2 * L.gapX);
    if (value.empty()) {
        // An empty value becomes a patch one unit high from vx to lineEnd, half a text height
        // below the label's top, drawn as a rule.
        fPage.AddPatch(vx, y + L.halfTextHeight, 0.0, lineEnd - vx, 1, kTopLeft, 0, kBlack, kWhite, false);
        return;
    }
    // A date sits a further 2 gapX to the right of where other values start.
    const Integer valueX = isDate ? Trunc(static_cast<double>(vx) + 2 * L.gapX) : vx;
    AddText(valueX, y, Q(value), L.fontB, kBold, kTopLeft);
}

void TargetPageFurniture::AddTitleAndLabels(const TargetPageLayout& L) {
    const ChartPageTexts texts = fHost.Texts();
    const bool ez = fChart.IsEZTarget();
    double f = 0.2;
    if (fChart.Is729ColorsLargeTarget()) f = 0.4;
    // The EZ factor overrides the large-729 one.
    if (ez) f = 0.1;
    const auto rows = static_cast<double>(L.rows);
    const Integer y0 = Trunc(std::round(L.top) + L.pitchY * (rows + f) + 3 * L.gapY);
    const Integer x0 = Trunc(L.left / 2);
    AddText(x0, y0, Q(fChart.fName), L.fontB, kBold, kTopLeft);

    const double halfPitch = L.pitchY / 2;
    // The left column's blank lines end 3 pitches (EZ) or 5 pitches past the left margin.
    Integer lineEnd = Trunc((ez ? 3 : 5) * L.pitchX + L.left);
    const Integer y1 = Trunc(static_cast<double>(y0) + halfPitch);
    const Integer y2 = Trunc(static_cast<double>(y1) + halfPitch);
    AddLabelledValue(NVK_21_Strings::kTargetInkset(), texts.inkSet, x0, y1, lineEnd, L, false);
    AddLabelledValue(NVK_21_Strings::kTargetMediaSetting(), texts.mediaSetting, x0, y2, lineEnd, L, false);

    // The second column starts one pitch past the first column's line end and ends 7 or 12 pitches
    // past the left margin.
    Integer x = Trunc(static_cast<double>(lineEnd) + L.pitchX);
    lineEnd = Trunc(L.pitchX * (ez ? 7 : 12) + L.left);
    // On 729 EZ pages up to 7 the whole second column moves left by three quarters of a pitch.
    if (fChart.Is729EZTarget() && fChart.fPage <= 7) {
        x = Trunc(static_cast<double>(x) - 3 * L.pitchX / 4);
        lineEnd = Trunc(static_cast<double>(lineEnd) - 3 * L.pitchX / 4);
    }
    const Integer paperY = Trunc(static_cast<double>(y0) + halfPitch);
    const Integer dateY = Trunc(static_cast<double>(paperY) + halfPitch);
    // The printer sits on the title's line; paper and date follow half a pitch apart.
    AddLabelledValue(NVK_21_Strings::kTargetPrinter(), texts.printer, x, y0, lineEnd, L, false);
    AddLabelledValue(NVK_21_Strings::kTargetPaper(), texts.paper, x, paperY, lineEnd, L, false);
    AddLabelledValue(NVK_21_Strings::kTargetDate(), texts.date, x, dateY, lineEnd, L, true);
}

void TargetPageFurniture::AddLogoAndPageNumber(const TargetPageLayout& L) {
    const auto rows = static_cast<double>(L.rows);
    const Integer y = Trunc(std::round(L.top) + (0.4 + rows) * L.pitchY);
    Integer x = Trunc(std::round(L.left) + L.pitchX * (fChart.IsEZTarget() ? 8 : 13));
    // The logo moves left by seven eighths of a pitch on the same 729 EZ pages as the second
    // column.
    if (fChart.Is729EZTarget() && fChart.fPage <= 7) x = Trunc(static_cast<double>(x) - 7 * L.pitchX / 8);
    // A missing logo picture leaves its place empty; the page number stays.
    double h = 0;
    if (const QImage* logo = fHost.Logo(); logo != nullptr && !logo->isNull()) {
        // The height keeps the logo's aspect: a 240 x 80 logo at logoWidth 120 is 40 high.
        h = L.logoWidth / static_cast<double>(logo->width()) * static_cast<double>(logo->height());
        fPage.AddPixmap(*logo, x, y, 0.0, Trunc(L.logoWidth), Trunc(h), kTopLeft);
    }
    if (fChart.IsMultiPageTarget()) {
        // The number sits a quarter logo width left of the logo, centred on its mid height; with
        // no logo, h is 0 and it centres on y.
        AddText(Trunc(static_cast<double>(x) - L.logoWidth / 4), Trunc(static_cast<double>(y) + h / 2),
                QString::number(fChart.fPage), 2 * L.fontA, kBold, kCentred);
    }
}

void TargetPageFurniture::AddPictureCaption(Integer x, double pictureBottom, const std::string& text) {
    // This leaves the measuring painter at size 10 for any later measuring.
    SetMeasuringSize(fMeasuring, kPictureCaptionSize);
    const Integer y = Trunc(pictureBottom + TextHeightIn(fMeasuring, QStringLiteral("A")));
    AddText(x, y, Q(text), kPictureCaptionSize, kPlain, kTopLeft);
}

void TargetPageFurniture::BuildPreviewPage() {
    const Integer kind = fChart.fTemplate;
    // Kind 16 always uses command 1; kind 15 asks the host.
    const Integer command = kind == 16 ? 1 : fHost.GetMatchingCommand();
    const auto width = static_cast<double>(fChart.Geometry().targetWidth);
    const auto height = static_cast<double>(fChart.Geometry().targetHeight);
    Integer x = 0;
    Integer y = 0;
    double W = 0;
    double H = 0;
    // When the host cannot match a preview, no picture is drawn and the caption goes to the top
    // left, since x, y and H stay 0.
    const QImage preview = fHost.DoMatchPreviewPicture(command) ? fHost.PrintPreviewPicture() : QImage();
    if (!preview.isNull()) {
        FitPicture(preview, width, height, W, H);
        // The picture is centred along the side that FitPicture did not fill.
        if (preview.height() <= preview.width())
            y = Trunc((height - H) / 2);
        else
            x = Trunc((width - W) / 2);
        // The size is fitted to the preview, but kind 16, and kind 15 below command 3, show the
        // host's matched picture at that size.
        const QImage shown = kind == 15 && command >= 3 ? preview : fHost.MatchedPicture();
        fPage.AddPixmap(shown, x, y, 0.0, Trunc(W), Trunc(H), kTopLeft);
    }
    const ChartPageTexts texts = fHost.Texts();
    AddPictureCaption(x, static_cast<double>(y) + H,
                      JoinCaption({fHost.ProfileName(), fHost.IntentText()}, texts.date));
}

void TargetPageFurniture::BuildMediaSettingCheckPage() {
    const QImage picture = fHost.MediaSettingCheckPicture();
    double W = 0;
    double H = 0;
    if (!picture.isNull()) {
        FitPicture(picture, static_cast<double>(fChart.Geometry().targetWidth),
                   static_cast<double>(fChart.Geometry().targetHeight), W, H);
        fPage.AddPixmap(picture, 0, 0, 0.0, Trunc(W), Trunc(H), kTopLeft);
    }
    const ChartPageTexts texts = fHost.Texts();
    // Without a picture H is 0 and the caption starts at the page's top.
    AddPictureCaption(0, H, JoinCaption({texts.printer, texts.mediaSetting}, texts.date));
}

}  // namespace cvx::target
