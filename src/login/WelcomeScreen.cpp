#include "login/WelcomeScreen.h"

#include "app/Main.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "login/LoginStore.h"

namespace {

// The first background picture: the scene fills the bottom 2048 by 1151 of a 2048 by 2048 sprite,
// which are its first 1151 stored rows.
constexpr unsigned BackgroundSprite = 3;
constexpr float PictureWidth = 2048;
constexpr float PictureHeight = 1151;

} // namespace

WelcomeScreen::WelcomeScreen(LoginStore& store) : store(store) {}

void WelcomeScreen::Update() {
    store.OnUpdate();
}

void WelcomeScreen::Draw() {
    KWindow* window = Main::GetInstance()->GetWindow();
    // Cover the window: fit the height unless the window is wider than the picture's shape.
    auto width = static_cast<float>(window->GetWidth());
    auto height = static_cast<float>(window->GetHeight());
    int x = 0;
    int y = 0;
    int w = window->GetWidth();
    int h = window->GetHeight();
    if (PictureWidth * height > PictureHeight * width || PictureWidth > width) {
        w = static_cast<int>(PictureWidth * height / PictureHeight);
        x = static_cast<int>((width - static_cast<float>(w)) * 0.5f);
    } else {
        h = static_cast<int>(PictureHeight * width / PictureWidth);
        y = static_cast<int>((height - static_cast<float>(h)) * 0.5f);
    }
    KGraphics* graphics = window->GetGraphics();
    graphics->SetBlendMode(1);
    graphics->SetColor(0xffffffff);
    background.Draw(*window, BackgroundSprite, 0, 0, PictureWidth, PictureHeight, x, y, w, h);
}

void WelcomeScreen::OnEnter() {}

void WelcomeScreen::Layout() {}

void WelcomeScreen::RefetchCharacters() {
    const std::string token = store.Characters().sessionToken;
    if (!token.empty())
        store.OnGetCharacters(token);
}
