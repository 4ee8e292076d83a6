/*
 * Draws a push button and turns a press and release into a click. A press sets a flag, mouse moves
 * only record the pointer, and Draw works out from the recorded point whether the button is
 * hovered; the release clicks if both flags hold. The hover state is therefore that of the last
 * draw. With a normal sprite the button shows one sprite for each state, otherwise the theme draws
 * a frame.
 */
#include "gui/GUIButton.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/DefaultFont.h"
#include "gui/GUITheme.h"

namespace {
void DoNothing(void*) {}

constexpr uint32_t OpaqueBlack = 0xff000000;
} // namespace

GUIButton::GUIButton() : clickCallback(DoNothing) {}

void GUIButton::OnPress(int, int) {
    pressed = true;
}

void GUIButton::OnMouseMove(int mouseX, int mouseY) {
    lastMouseX = mouseX;
    lastMouseY = mouseY;
}

// Releases arrive wherever the pointer is, so the flag tells whether the press began here.
void GUIButton::OnReleaseInternal(int, int) {
    if (!pressed) {
        return;
    }
    pressed = false;
    if (hovered) {
        // Passes the button's own corner, not the pointer. The call comes last because a handler
        // may delete the button.
        Click(x, y);
    }
}

// Without the pressed flag a release that still arrives clicks nothing, and the next Draw does not
// judge hover by an old pointer position.
void GUIButton::ForgetOwnInput() {
    pressed = false;
    hovered = false;
    lastMouseX = 0;
    lastMouseY = 0;
}

void GUIButton::Click(int atX, int atY) {
    // Copies: a handler may give the button another action, or reuse or delete the window,
    // while it runs.
    void (*callback)(void*) = clickCallback;
    void* context = clickContext;
    std::function<void(int, int)> action = onClick;
    if (callback != nullptr) {
        callback(context);
    }
    if (action) {
        action(atX, atY);
    }
}

void GUIButton::Draw() {
    // Worked out at each draw, so a button that moves under a resting pointer is still right.
    hovered = !HasFlag(GUIControlFlag::Hidden) && Contains(lastMouseX, lastMouseY);
    // Moves label and icons one pixel right and down while the button looks pushed in; dragging
    // the pointer off raises them again unless it is toggled.
    const int offset = (pressed && hovered) || toggled ? 1 : 0;
    KGraphics* graphics = GetGraphics();

    if (normalSprite == 0) {
        if (backgroundSprite > 0) {
            GetTheme()->DrawBackground(graphics, x, y, width, height, backgroundSprite);
        }
        uint32_t state =
            (pressed && hovered ? GUIFrameState::Pressed : 0) | (toggled ? GUIFrameState::Toggled : 0);
        GetTheme()->DrawFrame(graphics, x, y, width, height, lightColor, darkColor, fillColor,
                              GUIFrameKind::Button, state);
    } else {
        // Later tests win: disabled over pressed over hovered. A state whose sprite is 0 draws no
        // background at all.
        int sprite = normalSprite;
        if (hovered) {
            sprite = hoverSprite;
        }
        if (pressed) {
            sprite = pressedSprite;
        }
        if (HasFlag(GUIControlFlag::Disabled)) {
            sprite = disabledSprite;
        }
        if (sprite != 0) {
            graphics->DrawTiledSprite(sprite, x, y, width, height);
        }
    }

    if (!label.empty()) {
        int textWidth = DefaultTextWidth(window, label);
        Color colour = Color::FromValue(textColor);
        // Centred by halves: at x 20, width 100 and a text 31 wide, it starts at 20 + 50 - 15 =
        // 55. Black text goes without the outline.
        graphics->DrawText(label, x + width / 2 - textWidth / 2 + offset, y + height / 2 + offset - 8,
                           &colour, textColor != OpaqueBlack, nullptr);
    }
    if (icon > 0) {
        if (Texture* texture = window->GetSpriteStore()->GetTexture(icon)) {
            graphics->DrawSprite(texture, x + width / 2 - texture->width / 2 + offset,
                                 y + height / 2 - texture->height / 2 + offset, 0, 0);
        }
    }
    if (cornerIcon > 0) {
        if (Texture* texture = window->GetSpriteStore()->GetTexture(cornerIcon)) {
            graphics->DrawSprite(texture, x + width - texture->width + offset,
                                 y + height - texture->height + offset, 0, 0);
        }
    }
}

void GUIButton::SetText(std::string text) {
    label = std::move(text);
}
void GUIButton::SetIcon(int sprite) {
    icon = sprite;
}
int GUIButton::GetIcon() const {
    return icon;
}
void GUIButton::SetCornerIcon(int sprite) {
    cornerIcon = sprite;
}
void GUIButton::SetToggled(bool on) {
    toggled = on;
}
