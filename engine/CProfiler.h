// The profiling job: one at a time, created by the engine interface and kept
// across builds.
#pragma once

class CProfiler {
public:
    CProfiler();
    virtual ~CProfiler();
    CProfiler(const CProfiler&) = delete;
    CProfiler& operator=(const CProfiler&) = delete;

    // Whether colour management is available: always.
    bool CheckCMS() const { return true; }
};
