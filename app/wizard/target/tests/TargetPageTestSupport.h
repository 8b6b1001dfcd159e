#pragma once
// Page 3 of a returning user's wizard with an instrument attached: the page
// shown as the page machine shows it, the chart rows by template number and
// pictures of the wizard written to the build folder.

#include <QDir>
#include <QImage>

#include "WizardTestSupport.h"

namespace cvx::wizard::testing {

class TargetPageTest : public WizardTest {
protected:
    // The wizard on page 3 with `storedTemplate` as the stored chart kind.
    void OpenPageThree(std::int64_t storedTemplate) {
        StartReturningUser([storedTemplate](cvx::core::AppSettings& s) { s.fTemplate = storedTemplate; });
        AttachInstrument();
        Show(3);
    }
    void Show(int page) {
        W().fPage = page;
        W().fLastIncrement = -100;
        W().WizardPanel().SetValue(page);
        W().DoPage(page);
    }
    static const ProfilingMainDialog::ChartRow& Row(std::int64_t templateNumber) {
        const ProfilingMainDialog::ChartRow* row = ProfilingMainDialog::ChartRowOfTemplate(templateNumber);
        EXPECT_NE(row, nullptr) << templateNumber;
        return *row;
    }
    cvx::fw::RadioButton& RadioOf(std::int64_t templateNumber) { return (W().*Row(templateNumber).radio)(); }
    cvx::fw::Rectangle& RectOf(std::int64_t templateNumber) { return (W().*Row(templateNumber).rect)(); }
    // A press inside a chart row, as the user chooses it.
    void ClickRow(std::int64_t templateNumber) { RectOf(templateNumber).onMouseDown(3, 3); }

    void SavePicture(const QString& name) {
        W().Show();
        const QImage image = W().grab().toImage();
        EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(name))) << name.toStdString();
    }
};

}  // namespace cvx::wizard::testing
