#pragma once
// The data files hold measurements in the profiling front end's colour type.

#include "../profiling/LabColor.h"

namespace cvx::datafiles {

using LabColor = cvx::profiling::LabColor;

}  // namespace cvx::datafiles
