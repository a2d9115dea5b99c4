/*
 * Registers Tavik's pictures from the global namespace, as Q_INIT_RESOURCE requires.
 */
#include "assets/tavikAssets.h"

#include <QtGlobal>

void initTavikAssetsResource()
{
    Q_INIT_RESOURCE(tavik_assets);
}
