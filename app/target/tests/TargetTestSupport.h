#pragma once
// Fakes and helpers shared by the chart model tests.

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeExceptions.h"
#include "TargetChartHost.h"
#include "TargetChartModel.h"
#include "TargetPageLayout.h"
#include "TargetPatchSet.h"
#include "TargetOwner.h"
#include "TargetServices.h"
#include "TargetString.h"

namespace cvx::target::testing {

// The engine's RGB-to-Lab conversion as sRGB to CIELAB (D50) through
// Little CMS.
RGBToLabFunction SRGBToLab();

// A conversion that answers a fixed L for every colour.
RGBToLabFunction FixedLightness(float L);

struct ReportedFailure {
    int module;
    int location;
    std::string what;
    cvx::fw::ExceptionKind kind;
};

// Services that record beeps and failure reports.
struct RecordingServices {
    int beeps = 0;
    std::vector<ReportedFailure> failures;
    TargetServices Make(RGBToLabFunction rgbToLab);
};

struct FakeOwner : TargetOwner {
    Integer kind = 2;
    bool shown = false;
    Integer quadrant = 0;
    Integer ChartKind() const override { return kind; }
    bool IsShownFullSize() const override { return shown; }
    Integer PrintQuadrant() const override { return quadrant; }
};

// A chart window's surroundings with settable answers; measured colours are
// a fixed function of the patch index so that tests can tell them.
struct FakeChartHost : TargetChartHost {
    bool labelling = true;
    Integer wizardPage = 0;
    ChartPageTexts texts;
    QImage logo;
    QImage torvane;
    bool tutorial = false;
    Integer measColumn = 0;
    Integer slideOffset = 0;
    bool previewPictures = false;
    Integer matchingCommand = 0;
    bool matchSucceeds = true;
    std::vector<Integer> matchCommands;  // commands asked for
    QImage preview;
    QImage matched;
    std::string profileName;
    std::string intentText;
    QImage mediaCheck;
    bool mediaCheckLoaded = false;
    std::string title;
    int refreshes = 0;

    static PackedColor MeasuredOf(Integer index) { return MakeColor(index % 256, 255 - index % 256, 77); }

    bool Labelling() const override { return labelling; }
    PackedColor GetMeasuredColor(Integer index, bool asked) const override {
        return asked ? MeasuredOf(index) : MakeColor(255, 255, 255);
    }
    void AdjustTitle(const std::string& t) override { title = t; }
    void SetNeedsRefresh() override { ++refreshes; }
    Integer MeasColumn() const override { return measColumn; }
    Integer SlideOffset() const override { return slideOffset; }
    Integer WizardPage() const override { return wizardPage; }
    bool HasPreviewPictures() const override { return previewPictures; }
    Integer GetMatchingCommand() const override { return matchingCommand; }
    bool DoMatchPreviewPicture(Integer command) override {
        matchCommands.push_back(command);
        return matchSucceeds;
    }
    QImage PrintPreviewPicture() const override { return preview; }
    QImage MatchedPicture() const override { return matched; }
    std::string ProfileName() const override { return profileName; }
    std::string IntentText() const override { return intentText; }
    bool HasMediaSettingCheckPicture() const override { return mediaCheckLoaded; }
    QImage MediaSettingCheckPicture() const override { return mediaCheck; }
    bool ShowsTutorialPicture() const override { return tutorial; }
    ChartPageTexts Texts() const override { return texts; }
    const QImage* Logo() const override { return logo.isNull() ? nullptr : &logo; }
    const QImage* TorvaneTopView() const override { return torvane.isNull() ? nullptr : &torvane; }
};

// A landscape letter page at one device unit per target pixel: the chart
// 1000 x 778 pixels, 10 x 7.78 inches on an 11 x 8.5 inch page.
constexpr TargetPageGeometry kLetterGeometry{1000, 778, 11, 8.5, 10, 7.78, 1.0};

// A chart window's chart side of one kind with the kind's patch set, built
// page by page through the page builder.
struct ChartUnderTest {
    explicit ChartUnderTest(Integer kind, const TargetPageGeometry& geometry = kLetterGeometry);
    // Turns to the page and builds it; the page model.
    Target& Build(Integer page);
    Target& Page() const { return *chart->PageModel(); }

    TargetPatchSet job;
    RecordingServices services;
    FakeChartHost host;
    std::unique_ptr<TargetChartModel> chart;
};

// The page's texts, in the order they were added.
std::vector<const TargetString*> Strings(const Target& page);
const TargetString* FindString(const Target& page, const QString& text);
QString TextOf(const TargetString& item);

// The layout of the chart's page with its fitted fonts.
TargetPageLayout FittedLayout(const TargetChartModel& chart);

// A picture of one colour.
QImage SolidPicture(int width, int height, PackedColor colour);

// The folder the tests write their pictures into (the build folder).
std::string PictureOutputFolder();

}  // namespace cvx::target::testing
