/*
 * Registers Lumarq's pictures from the global namespace, as Q_INIT_RESOURCE requires.
 */
#include "assets/lumarqAssets.h"

#include <QtGlobal>

void initLumarqAssetsResource()
{
    Q_INIT_RESOURCE(lumarq_assets);
}
