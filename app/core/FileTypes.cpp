/*
 * Registers the application's file types with the framework registry and keeps the returned
 * records in file-scope pointers, which the accessors hand out. _Initialize must run before any
 * accessor is used; until then each returns null.
 */
#include "FileTypes.h"

namespace FileTypes {

namespace {
const cvx::fw::FileType* pImagePict = nullptr;
const cvx::fw::FileType* pImageJpeg = nullptr;
const cvx::fw::FileType* pImageTiff = nullptr;
const cvx::fw::FileType* pTextExcel = nullptr;
const cvx::fw::FileType* pTextTeachText = nullptr;
const cvx::fw::FileType* pProfileSync = nullptr;
const cvx::fw::FileType* pTextXML = nullptr;
const cvx::fw::FileType* pDataAmp = nullptr;
const cvx::fw::FileType* pDataAcv = nullptr;

// Every type is marked imported, with an empty MIME type and ConformsTo; the pointer
// RegisterFileType returns is what the accessors give back.
const cvx::fw::FileType* Make(const char* name, const char* extensions, const char* macType,
                              const char* macCreator) {
    cvx::fw::FileType type;
    type.Name = name;
    type.Extensions = extensions;
    type.MacType = macType;
    type.MacCreator = macCreator;
    type.MIMEType = "";
    type.Imported = true;
    type.ConformsTo = "";
    return cvx::fw::RegisterFileType(type);
}
}  // namespace

void _Initialize() {
    pImagePict = Make("image/pict", ".pict;.pic;.pct", "PICT", "????");
    pImageJpeg = Make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "????");
    pImageTiff = Make("image/tiff", ".jfx;.tif;.tiff", "TIFF", "????");
    // text/Excel and text/TeachText share the .txt extension and the TEXT type; only the creator
    // code differs.
    pTextExcel = Make("text/Excel", ".txt", "TEXT", "XCEL");
    pTextTeachText = Make("text/TeachText", ".txt", "TEXT", "ttxt");
    pProfileSync = Make("profile/sync", ".icc", "prof", "sync");
    // DocumentBatch matches handed-over file names against this type's name and lists its
    // extensions in refusals.
    pTextXML = Make("text/XML", ".xml", "TEXT", "DMIL");
    pDataAmp = Make("data/amp", ".amp", "8BLT", "8BIM");
    pDataAcv = Make("data/acv", ".acv", "8BSC", "8BIM");
}

const cvx::fw::FileType* ImagePict() { return pImagePict; }
const cvx::fw::FileType* ImageJpeg() { return pImageJpeg; }
const cvx::fw::FileType* ImageTiff() { return pImageTiff; }
const cvx::fw::FileType* TextExcel() { return pTextExcel; }
const cvx::fw::FileType* TextTeachText() { return pTextTeachText; }
const cvx::fw::FileType* ProfileSync() { return pProfileSync; }
const cvx::fw::FileType* TextXML() { return pTextXML; }
const cvx::fw::FileType* DataAmp() { return pDataAmp; }
const cvx::fw::FileType* DataAcv() { return pDataAcv; }

}  // namespace FileTypes
