#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gui/GUIControl.h"

class GUIMenu;

// A closed box showing a label and the selected option; a press opens a menu of the options
// right below it (above it where it would not fit below), and a pick selects the option and calls
// the owner's callback.
class GUIDropdown : public GUIControl {
public:
    GUIDropdown();
    ~GUIDropdown() override;

    void SetOptions(const std::vector<std::string>& newOptions);
    void SetLabel(std::string text) { label = std::move(text); }
    void SetSelectedText(std::string text) { selectedText = std::move(text); }
    const std::string& GetSelectedText() const { return selectedText; }
    const std::vector<std::string>& GetOptions() const { return options; }
    void SelectIndex(int index);
    int GetSelectedIndex() const;
    void OpenList();
    static void OnMenuPick(int id, void* context);

    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    void (*callback)(int index, void* context) = nullptr;
    void* context = nullptr;

protected:
    void ForgetOwnInput() override;

private:
    // Lets the drop-down and the menu it opened forget each other, whichever is deleted first:
    // the menu belongs to the GUI manager and may outlive the box.
    struct MenuLink {
        GUIMenu* menu = nullptr;
    };

    int ListTop(int listHeight) const;
    // The open list, if any, picks nothing from now on.
    void DisownList();

    std::string label;
    std::string selectedText;
    std::vector<std::string> options;
    bool pressed = false;
    bool hovered = false;
    std::shared_ptr<MenuLink> menuLink;
};
