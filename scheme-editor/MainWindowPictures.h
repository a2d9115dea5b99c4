#pragma once

// The main window's pictures decoded on worker threads, the previews' layers made
// into bitmaps at the display depth there too, so that the window does not wait for
// a hundred and more PNG decodes one after another. The program begins them as soon
// as its resources are there; the window takes them as it is made, and when nobody
// began them, its first picture begins them.

#include "platform/forms/Picture.h"

#include <vector>

namespace tavik {

void beginDecodingMainWindowPictures();

// The picture LoadPicture gives for one of the window's own pictures (its icon, the
// buttons, the palettes, the menu pictures, the previews' background), waiting for
// it to be decoded; any other path, or one that did not decode, is loaded here.
forms::StdPicture mainWindowPicture(const char* path);

// The pictures of every layer of the ten previews, preview by preview in the order of
// their tables, waiting for those still being decoded; null where one could not be
// decoded. The decoding is over with them: the next picture asked for begins anew.
std::vector<forms::StdPicture> takeLayerPictures();

} // namespace tavik
