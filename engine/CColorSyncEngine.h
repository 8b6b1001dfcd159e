// The colour-sync engine: the colour-space conversions, the inverse-LUT builder and
// the profile writer over one shared CSInfoMan. The builder and the writer join
// as further bases (each deriving virtually from CSInfoMan) when they arrive.
#pragma once

#include "CColorSpaceMan.h"

class CColorSyncEngine : public CColorSpaceMan {
public:
    CColorSyncEngine();
    ~CColorSyncEngine() override;
};
