// A run's picture drawn small, as a batch's contact sheet shows it. Each worker draws its own
// from the document, so the batch only copies it into the sheet instead of reading back and
// shrinking every variation's full-size PNG one after another.
#pragma once

#include <string>

#include "app/document_files.h"

namespace nql::app {

inline constexpr int maxThumbnailSide = 2000;

// The PNG picture of the document fitted in `side` x `side` pixels: the picture the options
// draw, smaller (a WxH size keeps its proportions and --stretch; else the picture has the
// artwork's). Uncompressed: it is made to be read back at once. Throws UsageError when it
// cannot be drawn.
std::string thumbnailPng(const doc::Document& document, const PictureOptions& picture, int side);

}  // namespace nql::app
