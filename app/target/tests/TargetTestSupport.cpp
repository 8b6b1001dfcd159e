/*
 * Shared helpers for the chart model tests. A global test environment creates a QApplication
 * before any test runs, unless an application already exists. SRGBToLab converts colours through
 * Little CMS, and FixedLightness ignores its input. ChartUnderTest copies a chart kind's
 * extra-patch flags into its patch set before it makes the chart model, which keeps a pointer to
 * that set. The model is also handed services whose callbacks write into the ChartUnderTest's
 * RecordingServices. Build sets the page and then runs the page builder.
 */
#include "TargetTestSupport.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <QApplication>
#include <memory>

#include "ChartKinds.h"
#include "TargetPageBuilder.h"
#include "TargetPageLayout.h"
#include "TargetString.h"

namespace cvx::target::testing {
namespace {

// Fonts, text measuring and the canvases need an application (offscreen in
// tests).
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // When an application already exists, app_ stays empty and TearDown's reset does nothing.
        if (QGuiApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    // QApplication keeps referring to argc and argv for its whole lifetime, so both live in the
    // environment object alongside the application.
    int argc_ = 1;
    char name_[16] = "target_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Runs during static initialisation; gtest takes ownership of the environment it is given.
[[maybe_unused]] ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

RGBToLabFunction SRGBToLab() {
    struct Transform {
        cmsHTRANSFORM handle = nullptr;
        Transform() {
            cmsHPROFILE srgb = cmsCreate_sRGBProfile();
            cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
            // A Lab v4 profile made with a null white point uses D50. The output format fills a
            // cmsCIELab of doubles.
            handle = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
            // The transform needs neither profile after it is created, so both are closed at once.
            cmsCloseProfile(srgb);
            cmsCloseProfile(lab);
        }
        ~Transform() {
            if (handle) cmsDeleteTransform(handle);
        }
    };
    // Copies of the returned function share one transform, which is deleted when the last copy
    // goes.
    auto transform = std::make_shared<Transform>();
    return [transform](Integer r, Integer g, Integer b, float* L, float* a, float* bb) {
        // A failed transform answers false and leaves L, a and b untouched.
        if (!transform->handle) return false;
        // The casts keep only the low 8 bits, so 256 becomes 0 and -1 becomes 255.
        const unsigned char rgb[3] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                      static_cast<unsigned char>(b)};
        cmsCIELab lab{};
        cmsDoTransform(transform->handle, rgb, &lab, 1);
        *L = static_cast<float>(lab.L);
        *a = static_cast<float>(lab.a);
        *bb = static_cast<float>(lab.b);
        return true;
    };
}

RGBToLabFunction FixedLightness(float value) {
    // All three components are ignored; a and b are always 0.
    return [value](Integer, Integer, Integer, float* L, float* a, float* bb) {
        *L = value;
        *a = 0;
        *bb = 0;
        return true;
    };
}

ChartUnderTest::ChartUnderTest(Integer kind, const TargetPageGeometry& geometry) {
    const ChartKindInfo* info = FindChartKind(kind);
    // Unknown kinds, and kinds without flags, leave the patch set at its defaults. This step must
    // come before the model is made, because the model gets &job.
    if (info != nullptr && info->flags) {
        const ExtraPatchFlags& f = *info->flags;
        job.SetExtraPatches(f.use25, f.use75, f.useGrays, f.ezColors);
    }
    // The services capture &services. Members are destroyed in reverse order, so chart goes before
    // services and job.
    chart = std::make_unique<TargetChartModel>(kind, geometry, 0, &job, services.Make(SRGBToLab()));
}

Target& ChartUnderTest::Build(Integer page) {
    // The builder reads the page from the model, so the page is set first.
    chart->fPage = page;
    TargetPageBuilder::DoMakeTarget(*chart, host);
    return Page();
}

std::vector<const TargetString*> Strings(const Target& page) {
    std::vector<const TargetString*> all;
    for (Integer i = 0; i < page.StringCount(); ++i) all.push_back(page.String(i));
    return all;
}

QString TextOf(const TargetString& item) { return item.Shape()->Text; }

const TargetString* FindString(const Target& page, const QString& text) {
    for (const TargetString* item : Strings(page))
        if (TextOf(*item) == text) return item;
    return nullptr;
}

TargetPageLayout FittedLayout(const TargetChartModel& chart) {
    TargetPageLayout L = LayOutPage(chart);
    MeasuringGraphics graphics;
    // Fonts are fitted against a measuring painter. EZ targets are told apart by the flag.
    FitFonts(L, chart.IsEZTarget(), graphics.Painter());
    return L;
}

QImage SolidPicture(int width, int height, PackedColor colour) {
    // The format is RGB32, so the image has no alpha; the colour is given as its red, green and
    // blue parts.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(static_cast<int>(RedOf(colour)), static_cast<int>(GreenOf(colour)),
                      static_cast<int>(BlueOf(colour))));
    return image;
}

std::string PictureOutputFolder() { return CVX_TARGET_PICTURE_FOLDER; }

TargetServices RecordingServices::Make(RGBToLabFunction rgbToLab) {
    TargetServices services;
    // Both callbacks capture this, so the RecordingServices must outlive every copy of the
    // services.
    services.beep = [this] { ++beeps; };
    services.reportException = [this](std::exception_ptr error, int module, int location) {
        failures.push_back(
            {module, location, cvx::fw::DescribeException(error), cvx::fw::ClassifyException(error)});
    };
    services.rgbToLab = std::move(rgbToLab);
    return services;
}

}  // namespace cvx::target::testing
