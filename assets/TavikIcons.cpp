#include "assets/TavikDrawing.h"
#include "assets/tavikAssets.h"

namespace assets::tavik {

void drawIcons(Output&)
{
}

} // namespace assets::tavik
