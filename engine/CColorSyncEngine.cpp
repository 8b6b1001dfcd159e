/*
 * Defaulted construction and destruction of the engine joining the colour-space, LUT and profile
 * bases.
 */
#include "CColorSyncEngine.h"

CColorSyncEngine::CColorSyncEngine() = default;
CColorSyncEngine::~CColorSyncEngine() = default;
