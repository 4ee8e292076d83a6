#pragma once
#include <string>

// A message box to show: kind 2 error, 1 warning, any other value information.
struct MessageBoxRequest {
    std::string title;
    std::string text;
    int kind = 0;
};
