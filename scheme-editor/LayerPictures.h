#pragma once

// The previews' layer pictures decoded, and made into bitmaps at the display depth,
// on worker threads, so that the main window's layer lists do not wait for a hundred
// and more PNG decodes one after another. The program begins them as soon as its
// resources are there; the main window takes them when it builds its lists, and
// decodes them itself (in parallel too) when nobody began them.

#include "platform/forms/Picture.h"

#include <vector>

namespace tavik {

void beginDecodingLayerPictures();

// The pictures of every layer of the ten previews, preview by preview in the order of
// their tables, waiting for those still being decoded. A picture that could not be
// decoded is null. Each call after the first decodes them again. Called on the GUI
// thread.
std::vector<forms::StdPicture> takeLayerPictures();

} // namespace tavik
