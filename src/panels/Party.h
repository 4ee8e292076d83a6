#pragma once
#include "panels/SideWindow.h"

// The "Party" side window with the party's members. Its content comes with the side windows.
class Party : public SideWindow {};
