#pragma once

// The pictures of the start-up (the splash's, the main window's) decoded on worker
// threads, the previews' layers made into bitmaps at the display depth there too, so
// that the windows do not wait for a hundred and more PNG decodes one after another.
// The program begins them as soon as its resources are there; the windows take them
// as they are made, and when nobody began them, the first picture asked for begins
// them.

#include "platform/forms/Picture.h"

#include <vector>

namespace tavik {

void beginDecodingStartUpPictures();

// The picture LoadPicture gives for one of the start-up's pictures (the splash's, the
// main window's icon, buttons, palettes, menu pictures and previews' background),
// waiting for it to be decoded; any other path, or one that did not decode, is
// loaded here.
forms::StdPicture startUpPicture(const char* path);

// The pictures of every layer of the ten previews, preview by preview in the order of
// their tables, waiting for those still being decoded; null where one could not be
// decoded. The decoding is over with them: the next picture asked for begins anew.
std::vector<forms::StdPicture> takeLayerPictures();

} // namespace tavik
