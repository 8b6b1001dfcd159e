// The operation that only the engine library's build of the connection has.
#include "JX3Driver.h"

#include "DriverErrors.h"
#include "LittleEndian.h"

#ifndef QVSC_BUNDLE_DRIVER
#error "only for the build over the bundle transport"
#endif

namespace qvsc {

int64_t CInstDriver::GetDataUInt(uint32_t* out, uint32_t count, const uint8_t* bytes) {
  if (!out || (!bytes && count > 0)) return kErrParameter;
  *out = __builtin_bswap32(GetLittle(bytes, count));
  return kOk;
}

}  // namespace qvsc
