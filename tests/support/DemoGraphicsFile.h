#pragma once
#include <string>

// The demo graphics file that the build makes with gfxpack, and the gfxpack program itself.
std::string DemoGraphicsPath();
std::string GfxpackPath();
