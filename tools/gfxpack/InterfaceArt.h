#pragma once
#include "engine/Image.h"

// The pictures of the demo graphics file that the interface draws: tiled window backgrounds
// (skins), arrow icons, the title bars' close button, the two custom cursors, the mouse-mode
// pictures and the login icons.

enum class Skin { Earth, Dust, DarkScratches, LightStripes, DarkStripes, ModernSlate, ModernDark };
// A seamless 64 by 64 tile.
Image MakeSkin(Skin skin);

enum class ArrowDirection { Up, Down, Left, Right };
// A 10 by 10 arrow head, light with a dark rim so that it reads on every skin.
Image MakeArrowIcon(ArrowDirection direction);

// 12 by 12: a light cross on a clear ground, as the title bars' expand buttons draw their arrows.
Image MakeCloseIcon();

enum class CursorKind { Drag, Hover };
// 32 by 32 pointers in the three cursor colours: black, white and transparent (red neither 0 nor
// 255), stored top row first (as the client reads cursors), the tip at the top-left corner.
Image MakeCursor(CursorKind kind);

// 32 by 48: a mouse with its left or its right button lit.
Image MakeMousePicture(bool leftLit);

enum class LoginIcon { Forget, SwitchMode, SavedAccounts, Password };
// 20 by 20 button icons.
Image MakeLoginIcon(LoginIcon icon);
