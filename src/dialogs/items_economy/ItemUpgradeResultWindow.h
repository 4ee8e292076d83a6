#pragma once
#include "gui/GUIDialog.h"

#include <functional>
#include <memory>

class GameTooltip;
class GUIButton;
class Thing;
class TitledItemSlot;

// The "Enchanted Item" window (GUI id 385): the item before the enchantment on the left and after
// it on the right, each with its description; "Keep" keeps the old one, "Upgrade" takes the new
// one, and either closes the window. Owned by the GUI tree like any window.
class ItemUpgradeResultWindow final : public GUIDialog {
public:
    static constexpr int WindowId = 385;
    static constexpr int Width = 600;
    static constexpr int Height = 480;
    static constexpr int KeepId = 386;
    static constexpr int UpgradeId = 387;

    struct Requests {
        std::function<void()> keep;
        std::function<void()> upgrade;
    };

    explicit ItemUpgradeResultWindow(Requests requests);
    ~ItemUpgradeResultWindow() override;

    // Shows copies of both items with their descriptions.
    void SetItems(const Thing& before, const Thing& after);
    void Layout() override;

    const Thing* GetBefore() const { return before.get(); }
    const Thing* GetAfter() const { return after.get(); }

private:
    Requests requests;
    std::unique_ptr<Thing> before;
    std::unique_ptr<Thing> after;
    TitledItemSlot* beforeSlot;
    TitledItemSlot* afterSlot;
    GameTooltip* beforeTooltip;
    GameTooltip* afterTooltip;
};
