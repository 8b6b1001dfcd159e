#include "CProfiler.h"

CProfiler::CProfiler() = default;
CProfiler::~CProfiler() = default;
