#include "gui/GUIDropdown.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/GUIMenu.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"

namespace {
constexpr int MenuRowHeight = 20;
}

GUIDropdown::GUIDropdown() = default;

GUIDropdown::~GUIDropdown() {
    DisownList();
}

void GUIDropdown::DisownList() {
    if (menuLink && menuLink->menu != nullptr) {
        menuLink->menu->menuCallback = nullptr;
        menuLink->menu->menuContext = nullptr;
    }
}

void GUIDropdown::SetOptions(const std::vector<std::string>& newOptions) {
    // A list still open shows the old options, and its rows pick by position: a pick from it
    // would select an option the player never saw, so it picks nothing.
    DisownList();
    options = newOptions;
    selectedText = options.empty() ? std::string() : options.front();
}

void GUIDropdown::SelectIndex(int index) {
    if (index >= 0 && size_t(index) < options.size()) {
        selectedText = options[size_t(index)];
    } else {
        selectedText.clear();
    }
}

int GUIDropdown::GetSelectedIndex() const {
    if (selectedText.empty()) {
        return -1;
    }
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i] == selectedText) {
            return int(i);
        }
    }
    return -1;
}

void GUIDropdown::OpenList() {
    auto* menu = new GUIMenu();
    menu->menuCallback = &GUIDropdown::OnMenuPick;
    menu->menuContext = this;
    const int listHeight = int(options.size()) * MenuRowHeight + 2;
    menu->SetRect(x, ListTop(listHeight), requestedWidth, listHeight);
    auto link = std::make_shared<MenuLink>();
    link->menu = menu;
    menu->AddDestroyHandler([link] { link->menu = nullptr; });
    menuLink = link;
    window->GetGUI()->AddControl(menu, true);
    for (size_t i = 0; i < options.size(); ++i) {
        menu->AddItem(int(i) + 1, options[i], true, nullptr, nullptr);
    }
}

// Below the box, or above it where the list would reach the window's bottom: a menu that reaches it
// flips up by its own height onto the box, and the release of the opening click would then pick a
// row. Above, the list keeps clear of the box and of the line past its bottom edge that the GUI
// manager counts as the menu's, so that release stays the box's.
int GUIDropdown::ListTop(int listHeight) const {
    const int below = y + requestedHeight;
    const int above = y - listHeight - 1;
    if (below + listHeight >= window->GetHeight() && above >= 0) {
        return above;
    }
    return below;
}

void GUIDropdown::OnMenuPick(int id, void* context) {
    auto* dropdown = static_cast<GUIDropdown*>(context);
    // The list outlives a window that closed while it was open; a pick then changes nothing.
    if (dropdown->IsInClosing())
        return;
    dropdown->SelectIndex(id - 1);
    if (dropdown->callback != nullptr) {
        dropdown->callback(id - 1, dropdown->context);
    }
}

void GUIDropdown::OnPress(int, int) {
    pressed = true;
    OpenList();
}

void GUIDropdown::OnMouseMove(int mx, int my) {
    hovered = mx >= x && mx < x + requestedWidth && my >= y && my < y + requestedHeight;
}

void GUIDropdown::ForgetOwnInput() {
    pressed = false;
    hovered = false;
}

void GUIDropdown::OnReleaseInternal(int, int) {
    if (!pressed) {
        return;
    }
    pressed = false;
    if (hovered) {
        OpenList();
    }
}

void GUIDropdown::Draw() {
    KGraphics* graphics = GetGraphics();
    GUITheme* theme = GetTheme();
    int p = pressed ? 1 : 0;
    uint32_t light = pressed ? darkColor : lightColor;
    uint32_t dark = pressed ? lightColor : darkColor;
    int w = requestedWidth;
    int h = requestedHeight;
    if (backgroundSprite > 0) {
        theme->DrawBackground(graphics, x, y, w, h, backgroundSprite);
    }
    theme->DrawFrame(graphics, x, y, w, h, light, dark, fillColor, GUIFrameKind::Button, 0);

    std::string shown = label.empty() ? selectedText : label + ": " + selectedText;
    Color color = Color::FromValue(textColor);
    graphics->DrawText(shown, x + 10 + p, y + h / 2 - 8 + p, &color, textColor != 0xff000000, nullptr);

    if (Texture* arrow = window->GetSpriteStore()->GetTexture(arrowIcons.down)) {
        graphics->DrawSprite(arrow, x + w - arrow->width - 10, y + h / 2 - arrow->height / 2);
    }
}
