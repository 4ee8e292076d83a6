#pragma once
#include "engine/Image.h"

// The login screen's pictures in the demo graphics file.

enum class LoginScene { MountainDusk, HarbourNight, CastleDawn };
// A 2048 by 2048 sprite whose bottom 1151 rows hold a 2048 by 1151 landscape (the part the login
// screen shows); the rows above stay transparent.
Image MakeLoginBackground(LoginScene scene);

// The 512 by 120 game logo.
Image MakeLogo();
