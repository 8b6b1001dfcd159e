#pragma once
// Builds the page model of the page a chart window shows (DoMakeTarget): a
// new Target with the page's grid of patches, their pure and measured
// colours and black frames, row numbers, column letters and row markers,
// then the page furniture; or a picture page for the check and preview
// kinds while the wizard holds their picture.

#include "TargetTypes.h"

namespace cvx::target {

class TargetChartHost;
class TargetChartModel;

class TargetPageBuilder {
public:
    static constexpr int kLocation = 12;

    // Replaces the chart's page model by one of its kind and page. Always
    // true; a failure is reported as the window's (module 15, location 12)
    // and leaves the model as far as it was built.
    static bool DoMakeTarget(TargetChartModel& chart, TargetChartHost& host);
};

}  // namespace cvx::target
