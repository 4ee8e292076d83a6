#pragma once
#include "IsolatedConfig.h"
#include "ProtocolRig.h"
#include "RecordReader.h"
#include "settings/Options.h"
#include "stores/CameraStore.h"
#include "stores/ClientStores.h"
#include "stores/EquipmentStore.h"
#include "stores/HotkeyStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/LibraryStore.h"
#include "stores/MinimapStore.h"
#include "stores/PlayerStore.h"
#include "stores/PremiumShopStore.h"
#include "stores/QuestStore.h"
#include "stores/StoreRequests.h"

#include <string>
#include <vector>

// Records the requests the stores send.
class RecordingStoreRequests : public StoreRequests {
public:
    void SendDataRequest(int kind, int argument) override { sent.push_back("data " + Pair(kind, argument)); }
    void SendPremiumShopRequest() override { sent.push_back("shop"); }
    void SendLibraryOpcode75(int count) override { sent.push_back("coins " + std::to_string(count)); }
    void SendLibraryOpcode81(const std::string& monster, int boostKind, int currencyItem, int duration,
                             int button) override {
        sent.push_back("boost " + monster + " " + Pair(boostKind, currencyItem) + " " + Pair(duration, button));
    }

    std::vector<std::string> sent;

private:
    static std::string Pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
};

// Every client store of one game, fed from message bytes through the real protocol handlers:
// each message's posted work runs on these stores, and every store's emits are counted.
struct StoreRig {
    StoreRig() {
        for (ChangeSignal* signal : {&player.changed, &hotkeys.changed, &equipment.changed, &interfaceHint.changed,
                                     &library.changed, &premiumShop.changed, &quests.changed})
            signal->AddListener([this] { ++emits; });
    }

    // Delivers one message (opcode first), runs its posted work and returns the emits it caused.
    int Deliver(const RecordBytes& message) {
        rig.DeliverParts({message.bytes});
        return RunPostedWork();
    }
    // Runs the work the messages posted to the stores; returns the emits it caused.
    int RunPostedWork() {
        int before = emits;
        ClientStores stores{player, hotkeys, equipment, interfaceHint, library, premiumShop, quests, camera, minimap};
        for (auto& work : rig.host.postedToStores)
            work(stores);
        rig.host.postedToStores.clear();
        return emits - before;
    }

    IsolatedConfig config;
    Options options;
    RecordingStoreRequests requests;
    PlayerStore player;
    HotkeyStore hotkeys{options};
    EquipmentStore equipment;
    InterfaceHintStore interfaceHint;
    LibraryStore library{&requests, options};
    PremiumShopStore premiumShop{&requests};
    QuestStore quests;
    CameraStore camera;
    MinimapStore minimap{nullptr, 1, config.ConfigFolder()};
    ProtocolRig rig;
    int emits = 0;
};
