#pragma once
// What surrounds a chart page's grid: the caption of the check and preview
// kinds, and on labelled pages the title, the printer-description labels
// with their values or blank lines, the logo and the page number. Also the
// two picture pages: the profile and print preview (kinds 15 and 16) and
// the media-setting check (kind 13), each one picture with a caption.

#include <string>

#include "TargetTypes.h"

class QPainter;
class QString;

namespace cvx::target {

class Target;
class TargetChartHost;
class TargetChartModel;
struct TargetPageLayout;

class TargetPageFurniture {
public:
    // `measuring` is the builder's bold measuring painter.
    TargetPageFurniture(Target& page, const TargetChartModel& chart, TargetChartHost& host, QPainter& measuring)
        : fPage(page), fChart(chart), fHost(host), fMeasuring(measuring) {}

    // After the grid: the check-page caption on kinds 13 to 16, then, when
    // labelling, the title and labels, the logo and the page number.
    void AddFurniture(const TargetPageLayout& L);
    void BuildPreviewPage();
    void BuildMediaSettingCheckPage();

private:
    void AddCheckPageCaption(const TargetPageLayout& L);
    void AddTitleAndLabels(const TargetPageLayout& L);
    void AddLogoAndPageNumber(const TargetPageLayout& L);
    // A label and its value, or a blank line to write on up to `lineEnd`.
    void AddLabelledValue(const std::string& label, const std::string& value, Integer x, Integer y, Integer lineEnd,
                          const TargetPageLayout& L, bool isDate);
    void AddText(Integer x, Integer y, const QString& text, Integer size, Integer style, Integer anchor);
    // Caption text below a picture page's picture, at size 10.
    void AddPictureCaption(Integer x, double pictureBottom, const std::string& text);

    Target& fPage;
    const TargetChartModel& fChart;
    TargetChartHost& fHost;
    QPainter& fMeasuring;
};

// Parts joined with ", " after each non-empty one but the date, which ends
// the text when not empty.
std::string JoinCaption(std::initializer_list<std::string> parts, const std::string& date);

}  // namespace cvx::target
