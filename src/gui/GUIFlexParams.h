#pragma once
#include "gui/GUILayoutParams.h"

#include <yoga/Yoga.h>

// Flex settings of one control inside a flex layout. The node exists only between the
// layout's Measure and Layout of one frame.
class GUIFlexParams : public GUILayoutParams {
public:
    // 0 row, 1 row reversed, 2 column, 3 column reversed; other values row.
    int direction = 0;
    float grow = 0;
    float shrink = 1.0f;
    bool wrap = false;
    // 0 start, 1 end, 2 centre, 3 stretch, 4 space between, 5 space around, 6 space evenly.
    int alignContent = 0;
    int alignItems = 3;
    // As the alignments, with 3 meaning centre.
    int justify = 0;
    YGNodeRef node = nullptr;
};
