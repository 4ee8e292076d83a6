// The game screen's side of what the server's handlers change.
#include "gamescreen/GameScreen.h"

#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gamescreen/AnimatedTexts.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/ScreenEffect.h"
#include "gamescreen/TipMessages.h"
#include "gui/GUIDialog.h"
#include "panels/Buffs.h"
#include "panels/Container.h"
#include "panels/ExperienceCalculator.h"
#include "panels/Inventory.h"
#include "stores/InterfaceHintStore.h"
#include "world/Animation.h"
#include "world/Map.h"
#include "world/Thing.h"

#include <algorithm>
#include <limits>

static_assert(ContainerContent::MaxItems == Container::MaxSlots, "the content fills at most every slot");

Map& GameScreen::GetMap() {
    return *map;
}

Animation& GameScreen::GetAnimations() {
    return *animations;
}

void GameScreen::AddAnimatedText(int x, int y, int kind, const std::string& text) {
    animatedTexts->Add(x, y, kind, text, static_cast<uint32_t>(KWindow::GetTicks()));
}

void GameScreen::AddTipMessage(TipMessage&& tip) {
    tipMessages->Add(std::move(tip), static_cast<uint32_t>(KWindow::GetTicks()));
}

void GameScreen::ResumeWalk() {
    clickHandler->ResumeWalk();
}

void GameScreen::OpenContainer(ContainerContent&& content) {
    // A sprite id past the graphics file's range draws no icon.
    int icon = content.icon <= SpriteStore::MaxSpriteId ? static_cast<int>(content.icon) : 0;
    // Only the container windows a use can name are refilled; any other index opens afresh.
    Container* container = content.index < ContainerWindowSlots ? GetContainer(content.index) : nullptr;
    if (container) {
        // A refilled window that was hidden shows again.
        if (GUIDialog* dialog = container->GetDialog())
            dialog->ClearFlags(GUIControlFlag::Hidden);
        container->icon = icon;
        // The label's number, when it has one, is the icon.
        container->SetNameAndLabel(content.title, content.label);
        container->SetSlotCount(content.slotCount);
    } else {
        // A new window takes its name, label, icon and slot count once, before it is laid out.
        std::unique_ptr<Container> created = MakeContainer(content.index);
        created->icon = icon;
        created->SetNameAndLabel(content.title, content.label);
        created->SetSlotCount(content.slotCount);
        container = RegisterContainer(std::move(created));
        if (!container)
            return;
    }
    if (content.extraButton)
        container->AddExtraButton();
    else
        container->RemoveExtraButton();
    if (content.lootButton) {
        // The button pulses for every beginner, staff accounts too.
        container->AddLootButton(IsBeginnerLevel());
        if (!content.items.empty())
            interfaceHintStore->CountLoot();
    } else {
        container->RemoveLootButton();
    }
    int slot = 0;
    for (ContainerContent::Item& item : content.items) {
        Thing* thing = container->SlotAt(slot);
        if (!thing)
            break;
        if (item.id != 0)
            thing->SetId(item.id);
        item.details.ApplyTo(*thing);
        container->EnsureSlot(slot++);
    }
    // The rows to show follow the slots: a refilled window is laid out for its new ones.
    container->Relayout();
}

void GameScreen::ReplaceConditionsAndBuffs(const std::vector<int>& conditions, const std::vector<Buff>& buffList) {
    if (inventory)
        inventory->ReplaceConditions(conditions);
    if (buffs)
        buffs->Replace(buffList);
}

void GameScreen::SetKillTask(const KillTask& task) {
    if (experienceCalculator)
        experienceCalculator->SetTask(task);
}

void GameScreen::RemoveKillTask(int id) {
    if (experienceCalculator)
        experienceCalculator->RemoveTask(id);
}

void GameScreen::StartScreenEffect(ScreenEffectRequest&& request) {
    auto milliseconds = [](uint32_t value) {
        return static_cast<int>(std::min<uint32_t>(value, std::numeric_limits<int32_t>::max()));
    };
    if (std::unique_ptr<ScreenEffect> effect = ScreenEffect::Create(
            request.type, milliseconds(request.duration), milliseconds(request.delay), std::move(request.parameters), *map))
        AddScreenEffect(std::move(effect));
}
