#include "world/LightMap.h"

LightMap* LightMap::Instance() {
    static LightMap* instance = new LightMap();
    return instance;
}
