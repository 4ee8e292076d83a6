/*
 * Lays out one monster's page from child panels for stats, progress, boosts and loot, and draws
 * the creature's picture and the loot frame itself. SetMonster is the single way in: it keeps a
 * copy of the monster and passes the parts on to the panels, reading the tracked and battle window
 * states from the library and the options. The panels' callbacks go the other way, changing those
 * two, and the two switches then call SetMonster again so that the page shows what was really
 * stored.
 */
#include "dialogs/library_social/BestiaryDetails.h"

#include "dialogs/library_social/BestiaryMonsterBoosts.h"
#include "dialogs/library_social/BestiaryMonsterProgress.h"
#include "dialogs/library_social/BestiaryMonsterStats.h"
#include "dialogs/library_social/BestiaryStages.h"
#include "dialogs/library_social/PlaceOnPage.h"
#include "engine/KGraphics.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "world/Creature.h"

namespace {

// Each column starts where the one before it ends, so a changed panel width moves the columns to
// its right.
constexpr int ProgressLeft = BestiaryDetails::StatsLeft + BestiaryMonsterStats::Width;
constexpr int BoostsLeft = ProgressLeft + BestiaryMonsterProgress::Width;
constexpr int LootLeft = 16;
constexpr int LootBoxTop = 144;
constexpr int LootBoxWidth = 768;
constexpr int LootBoxHeight = 360;

} // namespace

BestiaryDetails::BestiaryDetails(LibraryStore& library, Options& options, Hooks hooks)
    : library(library), options(options) {
    SetSize(Width, Height);
    stats = PlaceOnPage(*this, new BestiaryMonsterStats, StatsLeft, 0);
    progress = PlaceOnPage(*this, new BestiaryMonsterProgress, ProgressLeft, 0);
    boosts = PlaceOnPage(*this, new BestiaryMonsterBoosts(hooks.clock, hooks.unixSeconds), BoostsLeft, 0);
    loot = PlaceOnPage(*this, new BestiaryMonsterLoot(hooks.loot), LootLeft, LootTop);
    // The callbacks write this-> because the constructor's parameters hide the members of the same
    // name and are not captured. The copy passed to SetMonster keeps its argument apart from the
    // member it overwrites.
    progress->onKillCounter = [this](bool tracked) {
        if (!this->monster)
            return;
        this->library.SetMonsterTracked(this->monster->name, tracked);
        // A full tracked set keeps the monster out, and the store is silent when nothing changed.
        SetMonster(MonsterInfo(*this->monster));
    };
    progress->onBattleWindow = [this](bool shown) {
        // The option can only be toggled, so a request that already matches must stop here. Asking
        // to show a monster that is not ignored compares true with false and returns; if it is
        // ignored, both are true and the toggle runs.
        if (!this->monster || shown != this->options.IsBattleIgnored(this->monster->name))
            return;
        this->options.ToggleBattleIgnore(this->monster->name);
        SetMonster(MonsterInfo(*this->monster));
    };
    boosts->onBuy = [this](const MonsterPlayerBoost& boost, int currencyItem, int duration, int button) {
        if (this->monster)
            this->library.BuyMonsterBoost(this->monster->name, boost.kind, currencyItem, duration, button);
    };
}

// Defined here, where Creature is a complete type, as deleting the preview requires.
BestiaryDetails::~BestiaryDetails() = default;

void BestiaryDetails::SetMonster(const MonsterInfo& shown) {
    monster = shown;
    stats->SetMonster(shown);
    bool tracked = library.GetTrackedMonsters().contains(shown.name);
    progress->SetMonster(shown, tracked, !options.IsBattleIgnored(shown.name));
    loot->SetLoot(shown.loot);
    boosts->SetBoosts(shown.boosts);
    // A new creature for each call, so nothing of the monster shown before carries over.
    preview = std::make_unique<Creature>();
    preview->SetName(shown.name);
    preview->SetOutfit(shown.look);
    preview->silhouette = IsLocked(shown);
}

void BestiaryDetails::Draw() {
    GUIControl::Draw();
    KGraphics* graphics = GetGraphics();
    if (!graphics)
        return;
    graphics->DrawBevelBox(x, y, PictureSize, PictureSize, lightColor, darkColor, 0);
    if (preview) {
        int textureWidth = preview->GetSpriteTextureWidth();
        int textureHeight = preview->GetSpriteTextureHeight();
        // Starts half a texture right of and below the picture's centre, then goes back by one
        // sprite. A texture of 64 with a sprite of 32 is drawn exactly at the centre point, one of
        // 32 at 16 pixels left of and above it.
        preview->Draw(x + PictureSize / 2 + textureWidth / 2 - preview->GetSpriteWidth(),
                      y + PictureSize / 2 + textureHeight / 2 - preview->GetSpriteHeight(), 0, false, false,
                      false);
    }
    graphics->DrawBevelBox(x, y + LootBoxTop, LootBoxWidth, LootBoxHeight, lightColor, darkColor, 0);
}
