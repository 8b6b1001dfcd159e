#pragma once
// The application's file types: picture formats, plain text, ICC profiles,
// measurement data files and tone-adjustment files, built once at start-up.
// Each accessor returns the same record every time, or null before
// _Initialize.

#include "FileTypeRegistry.h"

namespace FileTypes {

void _Initialize();

const cvx::fw::FileType* ImagePict();
const cvx::fw::FileType* ImageJpeg();
const cvx::fw::FileType* ImageTiff();
const cvx::fw::FileType* TextExcel();
const cvx::fw::FileType* TextTeachText();
const cvx::fw::FileType* ProfileSync();
const cvx::fw::FileType* TextXML();
const cvx::fw::FileType* DataAmp();
const cvx::fw::FileType* DataAcv();

}  // namespace FileTypes
