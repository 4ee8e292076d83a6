// The game screen's frame: update, drawing and layout.
#include "gamescreen/GameScreen.h"

#include "engine/KWindow.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/StatusText.h"

void GameScreen::Update() {
    WalkHeldDirections();
}

void GameScreen::Draw() {
    StatusText::Instance()->Draw();
    DrawScreenTexts();
}

void GameScreen::DrawOverlays() {
    StatusText::Instance()->DrawLines();
    // Last, so that the dragged thing shows over every window it may be dropped on.
    clickHandler->DrawDrag(mouseX, mouseY, *window->GetGraphics());
}

void GameScreen::UpdateLayout() {
    LayoutChat();
}

void GameScreen::StartFadeIn() {
    fadeInStart = static_cast<uint32_t>(KWindow::GetTicks());
}
