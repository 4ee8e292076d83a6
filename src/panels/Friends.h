#pragma once
#include "panels/SideWindow.h"

// The "People" side window with allies, foes and guild members. Its content comes with the side windows.
class Friends : public SideWindow {};
