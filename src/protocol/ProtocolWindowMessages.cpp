// Window messages that open, fill or close one window, or change the game screen itself.
//  14 container close
//  28 channel list
//  31 ban window open
//  39, 53 group and action cooldowns
//  43 book
//  55 end of the login data
//  57 guild action done
//  60 tutorial complete
//  61 brewing
//  67 human check
//  69 tutorial
//  70 party invitation
//  97 dungeon entry
//  101 house information
#include "protocol/GameScreenPort.h"
#include "protocol/KeptRecords.h"
#include "protocol/PositionCodec.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"
#include "protocol/WindowMessagePort.h"

namespace {

enum BrewingKind { OpenBrewingWindow = 0, BrewingProgress = 1 };
enum DungeonKind { OpenDungeon = 0, CloseDungeon = 1 };
constexpr int HumanCheckKinds = 2;

} // namespace

// u8 container index.
void Protocol::ParseContainerClose(NetMessage& message) {
    int index = message.GetByte();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->CloseContainer(index);
}

// u8 n; n x string channel name.
void Protocol::ParseChannelList(NetMessage& message) {
    int count = message.GetByte();
    KeptRecords names(channelNames);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i)
        message.ReadString(names.Next());
    names.Finish();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().SetChannelList(channelNames);
}

// No fields.
void Protocol::ParseBanWindowOpen(NetMessage&) {
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().OpenBanWindow();
}

// u32 cooldown group; u8 seconds.
void Protocol::ParseGroupCooldown(NetMessage& message) {
    uint32_t group = message.GetU32();
    int seconds = message.GetByte();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->SetGroupCooldown(group, seconds);
}

// u8 editable; u8 value; position; string text; u16 item id.
void Protocol::ParseBook(NetMessage& message) {
    BookRecord book;
    book.editable = message.GetByte() != 0;
    book.value = message.GetByte();
    book.position = ReadPosition(message);
    book.text = message.GetString();
    book.itemId = message.GetU16();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().OpenBook(book);
}

// u32 action id; u16 seconds.
void Protocol::ParseCooldown(NetMessage& message) {
    uint32_t action = message.GetU32();
    int seconds = message.GetU16();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->SetCooldown(action, seconds);
}

// No fields. Container windows opened from now on no longer take their saved place.
void Protocol::ParseLoginDataEnd(NetMessage&) {
    initialLoad = true;
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->LoadActionGroups();
}

// No fields.
void Protocol::ParseGuildActionDone(NetMessage&) {
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().EndGuildWait();
}

// No fields.
void Protocol::ParseTutorialComplete(NetMessage&) {
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->GetWindowMessages().OpenTutorialComplete();
}

// u8 kind. 0: the brewing record. 1: u8 active, and when active u16 and u8. Others: nothing.
void Protocol::ParseBrewing(NetMessage& message) {
    int kind = message.GetByte();
    GameScreenPort* screen = host.GetGameScreen();
    if (kind == OpenBrewingWindow) {
        PlayerBrewingData data;
        ReadBrewingRecord(data, message);
        if (screen)
            screen->GetWindowMessages().OpenBrewing(data);
    } else if (kind == BrewingProgress) {
        BrewingState state;
        state.active = message.GetByte() != 0;
        if (state.active) {
            state.first = message.GetU16();
            state.second = message.GetByte();
        }
        if (screen)
            screen->GetWindowMessages().SetBrewingState(state);
    }
}

// u8 kind.
void Protocol::ParseHumanCheck(NetMessage& message) {
    int kind = message.GetByte();
    GameScreenPort* screen = host.GetGameScreen();
    if (screen && kind < HumanCheckKinds)
        screen->GetWindowMessages().OpenHumanCheck(kind);
}

// u16 value; string text. An empty text shows the tutorial page of that value.
void Protocol::ParseTutorial(NetMessage& message) {
    int value = message.GetU16();
    std::string text = message.GetString();
    host.PostToGameScreen([value, text = std::move(text)](GameScreenPort& screen) {
        if (text.empty())
            screen.GetWindowMessages().ShowTutorialPage(value);
        else
            screen.QueueTutorialMessage(text, value);
    });
}

// u8 kind. 0: the dungeon entry record. 1: nothing. Others: nothing.
void Protocol::ParseDungeonEntry(NetMessage& message) {
    int kind = message.GetByte();
    if (kind == OpenDungeon) {
        ReadDungeonRecord(dungeon.entry, message);
        host.PostToGameScreen(dungeon);
    } else if (kind == CloseDungeon) {
        host.PostToGameScreen(
            [](GameScreenPort& screen) { screen.GetWindowMessages().CloseDungeonWindow(); });
    }
}

// string text.
void Protocol::ParseHouseInfo(NetMessage& message) {
    message.ReadString(houseInfo.text);
    host.PostToGameScreen(houseInfo);
}

// string inviter name; u16 not used.
void Protocol::ParsePartyInvite(NetMessage& message) {
    message.ReadString(partyInviter);
    message.GetU16();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->ShowPartyInvite(partyInviter);
    else
        host.PostToGameScreen([inviter = partyInviter](GameScreenPort& screen) { screen.ShowPartyInvite(inviter); });
}

void DungeonWork::operator()(GameScreenPort& screen) const {
    screen.GetWindowMessages().OpenDungeonWindow(entry);
}

void HouseInfoWork::operator()(GameScreenPort& screen) const {
    screen.SetHouseInfo(text);
}
