#pragma once
// What the chart model needs of the running application: the application's
// beep and coded error report, and the engine's RGB-to-Lab conversion for
// the patches' selection marks.

#include "TargetServices.h"

namespace cvx::profiling {

// ZK_Spectro_RGB2Lab, resolved by name from the engine library at every
// call; a missing library or function raises the function-not-found error.
cvx::target::RGBToLabFunction EngineRGBToLabForCharts();

// Corvex3PrintApp.DoBeep, Corvex3PrintApp.HandleExceptionByCode (which
// quits) and the engine conversion above.
cvx::target::TargetServices ApplicationChartServices();

}  // namespace cvx::profiling
