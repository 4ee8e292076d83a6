#pragma once

// Sizes a control may request (GUIControl::SetSize) in place of a number of pixels.
// As large as its children.
inline constexpr int SizeWrapContent = -1;
// As large as its parent, and at least as large as its children.
inline constexpr int SizeFillParent = -2;
