#pragma once

class CameraStore;
class EquipmentStore;
class HotkeyStore;
class InterfaceHintStore;
class LibraryStore;
class MinimapStore;
class PlayerStore;
class PremiumShopStore;
class QuestStore;

// The client stores of one game, as protocol handlers write them: the game screen owns the
// stores and hands this view to the handlers' posted work.
struct ClientStores {
    PlayerStore& player;
    HotkeyStore& hotkeys;
    EquipmentStore& equipment;
    InterfaceHintStore& interfaceHint;
    LibraryStore& library;
    PremiumShopStore& premiumShop;
    QuestStore& quests;
    CameraStore& camera;
    MinimapStore& minimap;
};
