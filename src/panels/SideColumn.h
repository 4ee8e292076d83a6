#pragma once

// One of the two columns at the sides of the game view that side windows dock into. Its docking
// comes with the side windows.
class SideColumn {
public:
    explicit SideColumn(bool /*left*/) {}
};
