// The game screen's frame:
//   connecting the world drawing and the light to the screen's window, animations and options
//   the update before drawing: the chat line's state, the "NPC" tab's hint, hidden window, house
//   square, chat tabs, walks, hovered creature, tooltips
//   the drawing: the world (scaled through a capture when squares are not 32 pixels), the light,
//   the square highlights, the fade-in and low-health tint, names and bars over the creatures, the
//   floating texts, the status texts, the bottom panel, the band around the map, the side columns,
//   the tips, the screen effects, the banner
//   the overlays after the GUI tree, and the layout of the bottom panel's controls
#include "gamescreen/GameScreen.h"

#include "engine/Clock.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/InputRules.h"
#include "gamescreen/LootHint.h"
#include "gamescreen/ScreenEffect.h"
#include "gamescreen/StatusText.h"
#include "gui/GUIControl.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITextbox.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/Buffs.h"
#include "panels/CStatus.h"
#include "panels/ExperienceCalculator.h"
#include "panels/GameTooltip.h"
#include "panels/HouseSideWindow.h"
#include "panels/SideColumn.h"
#include "panels/SideWindow.h"
#include "panels/TimedBanner.h"
#include "protocol/ChatChannelNames.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/CameraStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/MinimapStore.h"
#include "stores/PlayerStore.h"
#include "world/AmbientLight.h"
#include "world/Animation.h"
#include "world/Creature.h"
#include "world/LightMap.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int TileSize = 32;
constexpr int FadeInMs = 750;
constexpr uint32_t FadeColour = 0xFF000000;
constexpr uint32_t WarningColour = 0xFF0000FF;
constexpr double WarningShare = 0.3;
constexpr double WarningPeriod = 300.0;
constexpr double WarningStrength = 0.12;
// The chat panel never takes more than the window leaves above this, nor less than its least.
constexpr int ChatPanelReserve = 372;
constexpr int ChatPanelLeast = 138;
constexpr uint32_t PanelFrameFlags = 0x800;
// The server's interface hint of this kind points at the "NPC" chat tab.
constexpr uint8_t NpcTabHintKind = 1;
// A hint caption is one line over a tab: what lies beyond this is never seen, and a server's
// 64 KB text would otherwise be measured and drawn glyph by glyph every frame.
constexpr size_t MaxTabHintLength = 200;

void Place(KGUI* gui, int id, int x, int y, int w, int h) {
    if (GUIControl* control = gui ? gui->FindScreenControl<GUIControl>(id) : nullptr)
        control->SetRect(x, y, w, h);
}

MapLayoutInput LayoutInput(const GameScreen& screen) {
    MapLayoutInput layout;
    layout.screenWidth = screen.window->GetWidth();
    layout.screenHeight = screen.window->GetHeight();
    layout.bottomHeight = screen.chatPanelHeight;
    layout.leftColumnWidth = screen.leftColumn->GetWidth();
    layout.rightColumnWidth = screen.rightColumn->GetWidth();
    layout.statBarPosition = screen.options->GetStatBarPosition();
    layout.dontResize = screen.options->ReadBool(Settings::DontResize);
    layout.actionBarSide = screen.actionbox->GetSide();
    layout.actionBarSize = screen.actionbox->GetSlotSize();
    return layout;
}

// The "NPC" tab carries the server's hint while it lasts: as a caption above it and a pulsing
// frame around it.
void ShowNpcTabHint(const InterfaceHintStore& hints) {
    ChatChannel* npc = ChatSystem::Instance()->FindChannel(ChatChannel::ServerType, ChannelNpc);
    if (!npc || !npc->tab)
        return;
    // In 32 bits, as the clock wraps.
    bool lasting = static_cast<int32_t>(hints.GetHintExpiry() - static_cast<uint32_t>(Clock::Now())) >= 0;
    bool shown = hints.GetHintKind() == NpcTabHintKind && lasting;
    std::string caption = shown ? hints.GetHintText().substr(0, MaxTabHintLength) : std::string();
    if (npc->tab->hintCaption != caption)
        npc->tab->hintCaption = std::move(caption);
    npc->tab->highlighted = shown;
}

// Held movement keys walk unless the keys are typed into a text box or steer a list; the chat
// line and the game masters' name box leave them to walking.
bool HeldKeysWalk(const GUIControl* focus) {
    bool takesKeys = dynamic_cast<const GUITextbox*>(focus) || dynamic_cast<const GUISelect*>(focus);
    return !takesKeys || focus->id == GameScreen::ChatLineId || focus->id == InputRules::GMWindowTextId;
}

} // namespace

void GameScreen::ConnectDrawing() {
    map->window = window;
    auto tooltip = std::make_unique<GameTooltip>();
    tooltip->SetWindowRecursive(window);
    map->SetTooltip(std::move(tooltip));
    map->animations = animations.get();
    animations->SetMap(map.get());
    AmbientLight::GetInstance()->SetMap(map.get());
    LightMap::Instance()->SetMap(map.get());
}

void GameScreen::DisconnectDrawing() {
    AmbientLight::GetInstance()->SetMap(nullptr);
    LightMap::Instance()->SetMap(nullptr);
    if (map)
        map->animations = nullptr;
}

void GameScreen::Update() {
    // The frame takes the container windows closed in the pump away.
    PutAwayClosedContainers();
    // Keys that act as hotkeys are not typed into the chat line as well.
    if (chatLine)
        chatLine->SetFlag(GUIControlFlag::Disabled, IsFightMode() && !IsChatLineActive());
    ShowNpcTabHint(*interfaceHintStore);
    if (window->IsHidden())
        heldDirections.fill(false);
    LocalPlayer& player = map->GetLocalPlayer();
    Tile* square = map->GetTile(player.GetOriginX() + LocalPlayer::OriginColumn,
                                player.GetOriginY() + LocalPlayer::OriginRow, player.GetFloor());
    bool inHouse = square && square->HasFlag(TileFlag::House);
    if (inHouse != playerInHouse && houseSideWindow) {
        if (inHouse)
            houseSideWindow->Show();
        else
            houseSideWindow->Hide();
    }
    playerInHouse = inHouse;
    if (inHouse && houseSideWindow)
        houseSideWindow->SetLocked(square->HasFlag(TileFlag::HouseLocked));
    ChatSystem::Instance()->UpdateTabs();
    ChatSystem::Instance()->StartFrame();
    map->UpdateWalks(window->GetFPS());
    if (HeldKeysWalk(gui->focus))
        WalkHeldDirections();
    UpdateSideWindows();
    std::vector<Creature*> hovered = map->GetCreaturesAtScreen(gui->PointerX(), gui->PointerY(), false);
    map->SetHoveredCreature(hovered.empty() ? 0 : hovered.front()->GetId());
    gui->SetControlTooltipsEnabled(options->GetGameTooltips());
    minimapStore->SendPendingRequests();
}

void GameScreen::DockSideWindows() {
    int w = window->GetWidth();
    if (leftColumn->GetWidth() > 0) {
        leftColumn->Collect(sideWindows, *gui, w, false);
        leftColumn->Stack(w);
    }
    if (rightColumn->GetWidth() > 0) {
        // With the left column hidden, windows left at the left edge move over to the right.
        rightColumn->Collect(sideWindows, *gui, w, leftColumn->GetWidth() == 0);
        rightColumn->Stack(w);
    }
}

void GameScreen::UpdateSideWindows() {
    int w = window->GetWidth();
    int h = window->GetHeight();
    DockSideWindows();
    SideColumn* left = leftColumn->GetWidth() > 0 ? leftColumn.get() : nullptr;
    SideColumn* right = rightColumn->GetWidth() > 0 ? rightColumn.get() : nullptr;
    // What does not fit in one column goes to the other, each column's list fresh.
    if (left && left->SpillOver(right, w, h))
        DockSideWindows();
    if (right && right->SpillOver(left, w, h))
        DockSideWindows();
    for (const std::unique_ptr<SideWindow>& side : sideWindows) {
        side->LayoutTitleButtons();
        side->InternalUpdate();
    }
}

void GameScreen::Draw() {
    KGraphics& graphics = *window->GetGraphics();
    int w = window->GetWidth();
    int h = window->GetHeight();
    map->Layout(LayoutInput(*this));

    LocalPlayer& player = map->GetLocalPlayer();
    if (!player.GetCreature()) {
        if (Creature* own = map->GetCreature(map->ownCreatureId)) {
            player.SetCreature(own);
            map->RefreshLightSources();
        }
    }
    walkOffsetX = walkOffsetY = 0;
    player.GetWalkOffset(walkOffsetX, walkOffsetY, TileSize);
    // The camera follows the own creature's step.
    map->viewOffsetX = walkOffsetX;
    map->viewOffsetY = walkOffsetY;
    map->camera.cameraMode = cameraStore->recording;
    map->camera.showOwnCreature = cameraStore->showPlayer;
    map->camera.showOwnName = cameraStore->showPlayerName;
    map->camera.showOtherNames = cameraStore->showCreatureNames;
    map->camera.showMarkers = cameraStore->showHoverIndicators;
    map->camera.showAnimations = cameraStore->showAnimations;
    ReadWorldSettings();
    map->playerMana = status ? status->GetMana() : 0;
    map->playerMaxMana = status ? status->GetMaxMana() : 0;
    map->playerExperience = playerStore->experience;
    const DungeonTimer& timer = playerStore->dungeonTimer;
    map->countdown = {timer.active, timer.number, timer.durationSeconds, timer.kind, timer.receivedAt};

    bool scaled = map->tileWidth != TileSize;
    if (scaled)
        graphics.BeginCapture();
    map->DrawFloors();
    AmbientLight::GetInstance()->Update();
    LightMap::Instance()->Compute();
    map->DrawTileHighlights();
    DrawTint();
    if (scaled) {
        graphics.EndCapture();
        graphics.DrawCapture(map->viewX, map->viewY, map->tileWidth * Map::ViewColumns,
                             map->tileHeight * Map::ViewRows, TileSize * Map::ViewColumns, TileSize * Map::ViewRows);
    }
    map->DrawCreatureBars();
    map->DrawCountdownBanner();
    map->DrawSpellCursorFrame();
    lootHint->Draw(*window);
    DrawAnimatedTexts();
    if (cameraStore->showScreenMessages && !cameraStore->recording)
        StatusText::Instance()->Draw();
    DrawFrameAround();
    DrawBuffsAndExperience();
    actionbox->Draw();
    DrawTips();
    DrawBook();
    screenEffects->Draw(*window, map->viewX, map->viewY, map->viewX + Map::ViewColumns * map->tileWidth,
                        map->viewY + Map::ViewRows * map->tileHeight);
    if (banner) {
        banner->Draw(*window, w / 2, h - chatPanelHeight);
        if (KWindow::GetTimeMs() > banner->GetEndTime())
            banner.reset();
    }
}

void GameScreen::ReadWorldSettings() {
    WorldSettings& settings = map->settings;
    settings.smoothSidestep = options->ReadBool(Settings::SmoothSidestep);
    settings.timerMovement = options->ReadBool(Settings::TimerMovement);
    settings.floorFading = options->ReadBool(Settings::FloorFading);
    settings.seenEnraged = options->ReadBool(Settings::SeenEnraged);
    settings.seenElite = options->ReadBool(Settings::SeenElite);
    settings.screenSize = options->ReadInt(Settings::ScreenSize);
    settings.hoverAnimations = options->ReadBool(Settings::HoverAnimations);
    settings.targetStyle = options->ReadInt(Settings::TargetStyle);
    settings.hoverCursor = options->ReadBool(Settings::HoverCursor);
    settings.playerTooltips = options->ReadBool(Settings::PlayerTooltips);
    settings.monsterTooltips = options->ReadBool(Settings::MonsterTooltips);
    settings.playerAnimationOpacity = options->ReadInt(Settings::PlayerAnimationOpacity);
    settings.creatureAnimationOpacity = options->ReadInt(Settings::CreatureAnimationOpacity);
    settings.statColors = options->GetStatColors();
    settings.manaBar = options->ReadBool(Settings::ManaBar);
    settings.screenStats = options->GetScreenStats();
    settings.screenStatsSize = options->GetScreenStatsSize();
    settings.screenStatsMargin = options->GetScreenStatsMargin();
}

void GameScreen::DrawBuffsAndExperience() {
    // What is not drawn leaves no tooltip behind over the game view.
    if (cameraStore->recording) {
        experienceCalculator->HideTooltips();
        buffs->HideTooltips();
        return;
    }
    int mapLeft = GetMapViewX();
    if (options->GetExperienceCalculator()) {
        experienceCalculator->SetPlacement(mapLeft + 10, map->viewY + 10);
        experienceCalculator->Draw();
    } else {
        experienceCalculator->HideTooltips();
    }
    buffs->Draw(BuffsView{map->viewX, map->viewY, map->tileWidth, map->GetVisibleWidth()});
}

void GameScreen::DrawTint() {
    // In 32 bits, as the tick itself wraps.
    uint32_t elapsed = static_cast<uint32_t>(KWindow::GetTicks()) - fadeInStart;
    if (elapsed < FadeInMs) {
        map->DrawTint(FadeColour, 1.0f - static_cast<float>(elapsed) / FadeInMs);
        return;
    }
    int health = status ? status->GetHealth() : 0;
    int maxHealth = status ? status->GetMaxHealth() : 0;
    if (maxHealth > 0 && static_cast<double>(health) / maxHealth < WarningShare &&
        options->ReadBool(Settings::HealthWarning)) {
        double pulse = (std::sin(KWindow::GetTicks() / WarningPeriod) + 1.5) * 0.5 * WarningStrength;
        map->DrawTint(WarningColour, static_cast<float>(pulse));
    }
}

void GameScreen::DrawFrameAround() {
    KGraphics& graphics = *window->GetGraphics();
    int w = window->GetWidth();
    int h = window->GetHeight();
    int c = chatPanelHeight;
    int l = leftColumn->GetWidth();
    int r = rightColumn->GetWidth();
    int between = w - l - r;
    GUIStyle style = gui->root ? gui->root->GetStyle() : GUIStyle{};
    int skin = options->GetSkin();
    // The bottom panel between the columns, with its sunken chat text area.
    if (gui->theme) {
        gui->theme->DrawBackground(&graphics, l, h - c, between, c, skin);
        gui->theme->DrawFrame(&graphics, l, h - c, between, c, style.lightColor, style.darkColor, 0, PanelFrameFlags, 0);
    }
    graphics.DrawBevelBox(l + 7, h - c + 32, between - 14, c - 65, style.darkColor, style.lightColor, 0);
    // The skin around the map, then a one-pixel frame: dark at the top and left, light opposite.
    int viewY = map->viewY;
    int left = GetMapViewX();
    int mapWidth = map->GetVisibleWidth() * map->tileWidth;
    int mapHeight = Map::ViewRows * map->tileHeight;
    graphics.DrawTiledSprite(skin, l, 0, between, viewY);
    graphics.DrawTiledSprite(skin, l, viewY, left - l, h - c - viewY);
    graphics.DrawTiledSprite(skin, left + mapWidth, viewY, l + between - left - mapWidth, h - c - viewY);
    graphics.DrawTiledSprite(skin, left, viewY + mapHeight, mapWidth, h - c - viewY - mapHeight);
    graphics.FillRect(style.darkColor, left - 1, viewY - 1, mapWidth + 2, 1);
    graphics.FillRect(style.darkColor, left - 1, viewY, 1, mapHeight + 1);
    graphics.FillRect(style.lightColor, left + mapWidth, viewY, 1, mapHeight + 1);
    graphics.FillRect(style.lightColor, left, viewY + mapHeight, mapWidth, 1);
    leftColumn->Draw(graphics, *gui, w, h, skin);
    rightColumn->Draw(graphics, *gui, w, h, skin);
    DrawStatBars();
}

void GameScreen::DrawOverlays() {
    if (cameraStore->showScreenMessages && !cameraStore->recording)
        StatusText::Instance()->DrawLines();
    // Last, so that the dragged thing shows over every window it may be dropped on.
    clickHandler->DrawDrag(mouseX, mouseY, *window->GetGraphics(), options->ReadBool(Settings::HoverCursor));
}

int GameScreen::ClampChatPanelHeight(int height, int windowHeight) {
    return std::max(std::min(height, windowHeight - ChatPanelReserve), ChatPanelLeast);
}

void GameScreen::UpdateLayout() {
    int w = window->GetWidth();
    int h = window->GetHeight();
    chatPanelHeight = ClampChatPanelHeight(chatPanelHeight, h);
    int c = chatPanelHeight;
    int l = leftColumn->GetWidth();
    int r = rightColumn->GetWidth();
    Place(gui, ChatLineId, l + 7, h - 27, w - l - r - 14, 20);
    Place(gui, ChatSystem::TabGroupId, l + 7, h - c + 7, w - l - r - 14, 20);
    Place(gui, ChatSystem::LeaveChannelButtonId, w - r - 41, h - c + 8, 18, 18);
    Place(gui, ChatSystem::OpenChannelButtonId, w - r - 59, h - c + 8, 18, 18);
    Place(gui, ChatSystem::IgnoreListButtonId, w - r - 77, h - c + 8, 18, 18);
    ChatSystem::Instance()->LayoutAll(c);
    actionbox->UpdateLayout(c);
    map->Layout(LayoutInput(*this));
    rightColumn->MoveTo(w);
}

void GameScreen::StartFadeIn() {
    fadeInStart = static_cast<uint32_t>(KWindow::GetTicks());
}
