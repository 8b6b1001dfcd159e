#pragma once
// What building and drawing a chart page read of the chart window, the
// wizard and the application beyond the chart model itself. The chart window
// implements it; the defaults are a window without a wizard: labelled, no
// pictures, no measured colours, no tutorial.

#include <QImage>
#include <string>

#include "TargetTypes.h"

namespace cvx::target {

// The printer description of the current run, printed on chart pages.
struct ChartPageTexts {
    std::string printer;       // fDeviceName
    std::string paper;         // fMediaType
    std::string inkSet;        // fColorant
    std::string mediaSetting;  // fMediaSetting
    std::string notes;         // fNotes
    std::string date;          // fDate
};

class TargetChartHost {
public:
    virtual ~TargetChartHost() = default;

    // The window's.
    // Labels, title, logo and page number are drawn (fLabelling).
    virtual bool Labelling() const { return true; }
    // The measured display colour of a patch of the page shown.
    virtual PackedColor GetMeasuredColor(Integer /*index*/, bool /*asked*/) const {
        return MakeColor(255, 255, 255);
    }
    // The window title follows the page title.
    virtual void AdjustTitle(const std::string& /*title*/) {}
    // The window must redraw (fNeedsRefresh).
    virtual void SetNeedsRefresh() {}
    // The measuring cursor's column (fMeasColumn).
    virtual Integer MeasColumn() const { return 0; }
    // The tutorial's slide of the instrument picture in pixels (fSlideOffset).
    virtual Integer SlideOffset() const { return 0; }

    // The wizard's.
    // The wizard page shown (fPage); patches get black frames only on page 3.
    virtual Integer WizardPage() const { return 0; }
    virtual bool HasPreviewPictures() const { return false; }
    virtual Integer GetMatchingCommand() const { return 0; }
    // Makes the matched picture for the command; false when it cannot.
    virtual bool DoMatchPreviewPicture(Integer /*command*/) { return false; }
    virtual QImage PrintPreviewPicture() const { return {}; }  // fPrintPreviewPicture
    virtual QImage MatchedPicture() const { return {}; }       // fMatchedPicture
    virtual std::string ProfileName() const { return {}; }     // fProfileName
    // The text of the rendering-intent popup's current item.
    virtual std::string IntentText() const { return {}; }
    virtual bool HasMediaSettingCheckPicture() const { return false; }
    virtual QImage MediaSettingCheckPicture() const { return {}; }
    // The strip-reading tutorial runs with the second instrument's picture on
    // (fDoingTutorial and fShowTorvanePicture).
    virtual bool ShowsTutorialPicture() const { return false; }

    // The application's.
    virtual ChartPageTexts Texts() const { return {}; }
    // The maker's logo (LumoraLogo) and the second instrument seen from above
    // (TorvaneTopView); null while the picture cannot be opened.
    virtual const QImage* Logo() const { return nullptr; }
    virtual const QImage* TorvaneTopView() const { return nullptr; }
};

}  // namespace cvx::target
