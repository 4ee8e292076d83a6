// The game screen's frame: update, drawing and layout.
#include "gamescreen/GameScreen.h"

#include "engine/KWindow.h"
#include "gamescreen/StatusText.h"

void GameScreen::Update() {}

void GameScreen::Draw() {
    StatusText::Instance()->Draw();
}

void GameScreen::DrawOverlays() {
    StatusText::Instance()->DrawLines();
}

void GameScreen::UpdateLayout() {}

void GameScreen::StartFadeIn() {
    fadeInStart = static_cast<uint32_t>(KWindow::GetTicks());
}
