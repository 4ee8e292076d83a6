#include "dialogs/items_economy/PremiumShopDialog.h"

#include "dialogs/WindowShell.h"
#include "gui/KGUI.h"
#include "stores/PremiumShopStore.h"

void PremiumShopDialog::OpenWindow() {
    if (!gui.FindControl(WindowId))
        OpenWindowShell(gui, WindowId, Width, Height, "Premium Shop");
    store.RequestShop();
}

void PremiumShopDialog::Close() {
    if (gui.FindControl(WindowId))
        CloseWindowShell(gui, WindowId);
}
