// The older instrument interface's one connection, held by the library.
#pragma once

#include "ZKSpectro.h"

#include <cstdint>

namespace qvsc {
class CInstDriver;
}

// The connection of the ZK_JX3_ functions; null when none is open.
extern qvsc::CInstDriver* gZK_JX3_Driver;

// Has the connection's transport call forwarder on each instrument-button
// press: the transport's result, or ZK_JX3_NO_INSTRUMENT without a connection.
int64_t RegisterJX3ButtonForwarder(ZK_JX3MouseClickCallbackProc forwarder);
