#include "assets/TavikDrawing.h"
#include "assets/tavikAssets.h"

namespace assets::tavik {

void drawPictures(Output&)
{
}

} // namespace assets::tavik
