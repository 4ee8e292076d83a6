#pragma once
#include "gui/GUIControl.h"

#include <string>
#include <vector>

class GUIButton;

// A choice among strings, stepped with a previous and a next arrow; shows "label: choice".
class GUISelector : public GUIControl {
public:
    GUISelector() = default;

    void SetOptions(const std::vector<std::string>& newOptions);
    // Out of range: index 0 and an empty current text.
    void SetSelectedIndex(int index);
    static void OnNext(void* selector);
    static void OnPrevious(void* selector);

    void Draw() override;

    // Called after each arrow click with the new index and the context.
    void (*callback)(int index, void* context) = nullptr;
    void* context = nullptr;
    std::string label;
    std::string currentText;
    int selectedIndex = 0;
    std::vector<std::string> options;
    GUIButton* previousButton = nullptr;
    GUIButton* nextButton = nullptr;

private:
    void Changed();
};
