#pragma once
#include <cstdint>

// One corner of an untextured triangle: a window pixel and its colour (0xAABBGGRR).
struct ColouredVertex {
    float x = 0;
    float y = 0;
    uint32_t colour = 0;
};
