#pragma once
#include "panels/SideWindow.h"

// The "Party Invite" side window. Its content comes with the side windows.
class PartyInvite : public SideWindow {};
