#pragma once
// The chart window's page building, drawing and printing as the chart pages
// need them: the window's labelling, measured colours, title and cursor, the
// wizard's page, the application's printer description, pictures and page
// setup, and the wizard's proof view. The wizard's check pictures and its
// print-all job come with the wizard's pages; until then a window prints
// its page alone.

#include "PreviewPictureOwner.h"
#include "TargetChartHost.h"
#include "TargetChartPrinter.h"

namespace cvx::target {

class TargetWindow;

class TargetWindowChartHost : public TargetChartHost {
public:
    explicit TargetWindowChartHost(TargetWindow& window) : fWindow(window) {}

    bool Labelling() const override;
    PackedColor GetMeasuredColor(Integer index, bool asked) const override;
    void AdjustTitle(const std::string& title) override;
    void SetNeedsRefresh() override;
    Integer MeasColumn() const override;
    Integer SlideOffset() const override;
    Integer WizardPage() const override;
    ChartPageTexts Texts() const override;
    bool HasMediaSettingCheckPicture() const override;
    QImage MediaSettingCheckPicture() const override;
    const QImage* Logo() const override;
    bool ShowsTutorialPicture() const override;
    const QImage* TorvaneTopView() const override;
    // The wizard's proof view, when the owner has one.
    bool HasPreviewPictures() const override;
    Integer GetMatchingCommand() const override;
    bool DoMatchPreviewPicture(Integer command) override;
    QImage PrintPreviewPicture() const override;
    QImage MatchedPicture() const override;
    std::string ProfileName() const override;
    std::string IntentText() const override;

private:
    PreviewPictureOwner* Previews() const;
    TargetWindow& fWindow;
};

class TargetWindowPrintHost : public TargetPrintHost {
public:
    explicit TargetWindowPrintHost(TargetWindow& window) : fWindow(window) {}

    bool PrintAllPages() const override;
    Integer TargetPage() const override;
    Integer LastPageNumber() const override;
    bool DoOutputSetup() override;
    QPrinter* Printer() override;
    std::string AppName() const override;
    std::string WindowTitle() const override;
    void SetWindowTitle(const std::string& title) override;

private:
    TargetWindow& fWindow;
};

// Builds the window's page with the chart page builder.
void BuildChartPage(TargetWindow& window);

}  // namespace cvx::target
