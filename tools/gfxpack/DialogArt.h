#pragma once
#include "engine/Image.h"

// Pictures of the login screen's dialogs in the demo graphics file.

// 32 by 32: a phone showing a code, beside the multi-factor code box.
Image MakeAuthenticatorIcon();

// 26 by 26: a beetle whose legs move, one of three frames (0 to 2) of the crash-reporting
// question's animation.
Image MakeBugIcon(int frame);

// 512 by 128: the translucent ribbon behind a timed banner's picture and caption.
Image MakeBannerRibbon();

// 500 by 300: an open book, two ruled pages on a leather cover, drawn over the game view.
Image MakeOpenBook();
