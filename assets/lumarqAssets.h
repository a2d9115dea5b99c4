#pragma once

// Registers Lumarq's generated pictures under ":/lumarq" (bitmaps/ and icon.bmp).
void initLumarqAssetsResource();
