// The colour-sync engine: the colour-space conversions, the inverse-LUT builder
// and the profile writer over one shared CSInfoMan.
#pragma once

#include "CColorSpaceMan.h"
#include "CLutBuilder.h"
#include "CSProfileBuilder.h"

class CColorSyncEngine : public CColorSpaceMan, public CLutBuilder, public CSProfileBuilder {
public:
    CColorSyncEngine();
    ~CColorSyncEngine() override;
};
