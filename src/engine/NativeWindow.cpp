/*
 * Defaults: no minimum size, no message box, no SDL window.
 */
#include "engine/NativeWindow.h"

void NativeWindow::SetMinimumSize(int, int) {}

bool NativeWindow::ShowMessageBox(MessageBoxRequest) { return false; }

SDL_Window* NativeWindow::GetSDLWindow() const { return nullptr; }
