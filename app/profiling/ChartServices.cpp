/*
 * Bundles what the chart code needs from outside it into a TargetServices value: a beep and an
 * exception report that go to the application object, and an RGB-to-Lab conversion done by the
 * engine library.
 */
#include "ChartServices.h"

#include "Corvex3PrintApp.h"
#include "EngineLibrary.h"
#include "ZKSpectro.h"

namespace cvx::profiling {

cvx::target::RGBToLabFunction EngineRGBToLabForCharts() {
    // The lambda captures nothing, so the returned function stays usable after this call and does
    // not depend on any local state; the engine's byte answer is turned into a bool, where any
    // nonzero value means success.
    return [](cvx::target::Integer r, cvx::target::Integer g, cvx::target::Integer b, float* L, float* a,
              float* bb) {
        // Resolved at the point of use, like every engine function.
        return EngineFunction<ZK_Spectro_RGB2Lab_Fn>("ZK_Spectro_RGB2Lab")(r, g, b, L, a, bb) != 0;
    };
}

cvx::target::TargetServices ApplicationChartServices() {
    cvx::target::TargetServices services;
    services.beep = [] { App().DoBeep(); };
    // Every chart failure is passed on with its module and location, so it is reported in the same
    // coded form as the application's other failures.
    services.reportException = [](std::exception_ptr error, int module, int location) {
        App().HandleExceptionByCode(error, module, location, true);
    };
    // The same engine conversion that EngineRGBToLabForCharts hands out is used here, so both give
    // the same result.
    services.rgbToLab = EngineRGBToLabForCharts();
    return services;
}

}  // namespace cvx::profiling
