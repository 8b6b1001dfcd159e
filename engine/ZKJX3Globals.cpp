/*
 * Holds the single driver connection that the ZK_JX3_ functions share.
 */
#include "ZKJX3Globals.h"

qvsc::CInstDriver* gZK_JX3_Driver = nullptr;
