/*
 * Supplies the chart window tests' harness: a host window that paints the embedded chart, a grid
 * page builder, and a fixture that makes windows. The fixture's constructor installs BuildGridPage
 * and a services source as process-wide hooks, and its destructor puts them back, so windows built
 * in a test always get the test page and services. Make fills the colour lists only when they are
 * empty, builds the parameters, makes the recording window and registers it with the host. The
 * host's paint then draws that window's page into a white image.
 */
#include "TargetWindowTestSupport.h"

#include "TargetChartModel.h"

using namespace cvx::fw;

namespace cvx::target::testing {
namespace {

const WindowDesign kHostDesign{.width = 320, .height = 320, .title = "Host"};
const ControlDesign kHostControls[] = {
    {.name = "EmbeddedChart", .kind = ControlKind::Canvas, .bounds = {10, 10, 300, 300}},
};
const HandlerBinding<PlainHost> kHostHandlers[] = {
    CVX_HANDLER(PlainHost, EmbeddedChart, Paint),
};

// These kinds ask PatchToRGB for 9 levels; every other kind asks for 5.
bool NineLevels(Integer kind) { return kind == 3 || kind == 4 || kind == 9 || kind == 11 || kind == 12; }

}  // namespace

PlainHost::PlainHost() { Create<PlainHost>(kHostDesign, kHostControls, kHostHandlers); }

void PlainHost::EmbeddedChart_Paint(QPainter& g, const QRect&) {
    // Nothing is drawn until Make has registered a window with the host.
    if (target == nullptr) return;
    QImage picture(EmbeddedChart().Width(), EmbeddedChart().Height(), QImage::Format_RGB32);
    // The white fill keeps undrawn areas white, which the coverage check counts as empty.
    picture.fill(Qt::white);
    target->DoDrawIntoPicture(picture);
    g.drawImage(0, 0, picture);
}

void BuildGridPage(TargetWindow& window) {
    TargetChartModel& chart = window.Chart();
    Target& page = chart.NewPageModel();
    const ChartGrid grid = ChartGridOfPage(chart.fTemplate, chart.fPage);
    // A page without a grid keeps the new page model but gets no patches.
    if (grid.columns == 0 || grid.rows == 0) return;
    const TargetPageGeometry& g = chart.Geometry();
    // Cells are square, using the smaller of the two pitches: a 578 x 578 chart with 10 columns
    // and 5 rows gets min(57.8, 115.6) = 57.8.
    const double pitch = std::min(static_cast<double>(g.targetWidth) / static_cast<double>(grid.columns),
                                  static_cast<double>(g.targetHeight) / static_cast<double>(grid.rows));
    const Integer first = cvx::target::PageFirstPatch(chart.fTemplate, chart.fPage);
    for (Integer row = 0; row < grid.rows; ++row) {
        for (Integer column = 0; column < grid.columns; ++column) {
            const Integer index = row * grid.columns + column;
            Integer R = 255, G = 255, B = 255;
            // Indices are offset by the page's first patch, so the colours continue across pages;
            // the measured colour uses the index within the page.
            chart.PatchToRGB(NineLevels(chart.fTemplate) ? 9 : 5, first + index, R, G, B);
            // With a pitch of 57.8, column 3 starts at trunc(173.4) = 173 and is trunc(55.8) = 55
            // wide, which leaves a gap between cells.
            const Integer x = Trunc(static_cast<double>(column) * pitch);
            const Integer y = Trunc(static_cast<double>(row) * pitch);
            page.AddPatch(x, y, 0, Trunc(pitch - 2), Trunc(pitch - 2), 1, 1, MakeColor(R, G, B),
                          window.GetMeasuredColor(index, true), false);
            // The first cell sets left and top; every cell overwrites right and bottom, so the
            // last cell's values remain.
            if (index == 0) {
                page.fPatchesLeft = x;
                page.fPatchesTop = y;
            }
            page.fPatchesRight = Trunc(static_cast<double>(x) + pitch - 2);
            page.fPatchesBottom = Trunc(static_cast<double>(y) + pitch - 1);
        }
    }
    page.fColumns = grid.columns;
    page.fRows = grid.rows;
}

TargetWindowTest::TargetWindowTest() {
    app.SetBooleanSettings(&settings);
    TargetWindow::PageBuilder() = BuildGridPage;
    // The previous services source is kept so the destructor can restore it.
    savedServices = TargetWindow::ServicesSource();
    TargetWindow::ServicesSource() = [] {
        TargetServices services;
        services.reportException = [](std::exception_ptr error, int module, int location) {
            App().HandleExceptionByCode(error, module, location, true);
        };
        // Mid-grey for every colour: black selection marks.
        services.rgbToLab = [](Integer, Integer, Integer, float* L, float* a, float* b) {
            *L = 50;
            *a = *b = 0;
            return true;
        };
        return services;
    };
}

TargetWindowTest::~TargetWindowTest() {
    // Cleared so that windows made after this test do not use the grid builder.
    TargetWindow::PageBuilder() = nullptr;
    TargetWindow::ServicesSource() = savedServices;
}

TargetWindowParameters TargetWindowTest::Parameters(Integer kind, bool embedded) {
    TargetWindowParameters p;
    p.width = 643;
    p.height = 832;
    p.targetWidth = 578;
    p.targetHeight = 578;
    p.pageWidthInches = 8.5;
    p.pageHeightInches = 11;
    p.targetWidthInches = 7.65;
    p.targetHeightInches = 7.65;
    p.printerHorizontalDPI = 720;
    p.templateNumber = kind;
    p.embedded = embedded;
    // Only full-size windows start out measuring.
    p.measuring = !embedded;
    p.showSelection = true;
    return p;
}

void TargetWindowTest::FillLists(Integer kind) {
    const ChartKindInfo* info = FindChartKind(kind);
    // An unknown kind, or a kind without patches, gets a one-entry list.
    const Integer count = info != nullptr && info->patches > 0 ? info->patches : 1;
    colours.assign(static_cast<size_t>(count), MakeColor(255, 255, 255));
    labs.assign(static_cast<size_t>(count), cvx::profiling::LabColor(100, 0, 0));
    // Every third entry gets a colour and a Lab value of its own and the rest stay white at L 100;
    // for example, i = 3 gives RGB (61, 191, 33).
    for (Integer i = 0; i < count; i += 3) {
        colours[static_cast<size_t>(i)] = MakeColor(40 + (i * 7) % 200, 200 - (i * 3) % 150, (i * 11) % 255);
        labs[static_cast<size_t>(i)] = cvx::profiling::LabColor(50.25f, -12.5f, 0.5f);
    }
}

std::unique_ptr<RecordingTargetWindow> TargetWindowTest::Make(Integer kind, bool embedded, Integer mode) {
    // The lists are kept between calls until a test clears them.
    if (colours.empty()) FillLists(kind);
    TargetWindowParameters p = Parameters(kind, embedded);
    p.displayMode = mode;
    auto window = std::make_unique<RecordingTargetWindow>(p, colours, labs, host);
    // The host only borrows the window; the returned pointer owns it.
    host.target = window.get();
    return window;
}

QImage Render(QWidget& widget, const std::string& name) {
    const QImage image = widget.grab().toImage();
    // The image is written to CVX_TEST_OUTPUT_DIR as name.png; a failed save is recorded but the
    // image is still returned.
    const std::string path = std::string(CVX_TEST_OUTPUT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return image;
}

}  // namespace cvx::target::testing
