// Loads a copy of another LUT image into the store.
#include "CLoadMan.h"

#include <cstring>

#include "LibSupport.h"

bool CLoadMan::LoadLutPtr(const unsigned char* source) {
  // Null is the way to empty the store. Blend tables and the image are released before Initialize
  // clears the pointers, and the call always returns true.
  if (!source) {
    FreeBlendLuts();
    image = PMFreeIfPtr(image);
    Initialize();
    return true;
  }

  LutHeader given;
  // Copying the header into a local makes memcpy do the read, so the source needs no particular
  // alignment.
  std::memcpy(&given, source, sizeof given);
  if (BadHeader(given) || !ValidLutResolution(given.resolution)) return false;
  // The early return leaves the current image, blend tables and identifier untouched.
  if (given.kind == kind && given.lutID == lutID) return true;

  FreeBlendLuts();
  image = PMFreeIfPtr(image);
  Initialize();

  resolution = given.resolution;
  kind = given.kind;
  coordShift = given.coordShift;
  // Example: a header blend of -1 or 150 is stored as 0.
  blend = (given.blend > 100 || given.blend < 0) ? 0 : given.blend;
  cellShift = kind == 1 ? 4 : 2;
  lutSize = TableBytes(kind, resolution);
  imageSize = kLutHeaderSize + TableCount(kind) * lutSize;

  image = static_cast<unsigned char*>(PMNewPtr(imageSize));
  // If allocation fails, the old image has already been released, so the store is left empty and
  // the call returns false.
  if (!image) {
    Initialize();
    return false;
  }
  PMBlockMove(source, image, imageSize);
  header = reinterpret_cast<LutHeader*>(image);
  data = image + kLutHeaderSize;
  lut0 = data;

  if (kind == 0 || kind == 1) {
    lut1 = lut0 + lutSize;
    lut2 = lut1 + lutSize;
    // Only three-table kinds get blend tables, and SetBlend then fills them using the loaded blend
    // value.
    AllocateBlendLuts();
    SetBlend(blend);
  }
  NewLutID();
  return true;
}
