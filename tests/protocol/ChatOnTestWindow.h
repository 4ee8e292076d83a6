#pragma once
#include "GuiTestWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"

// For its life the chat's single instance draws into a test window with the chat's tab group
// and its "Main" channel, and reaches nothing else of the game.
class ChatOnTestWindow {
public:
    ChatOnTestWindow() {
        saved = chat.hooks;
        chat.hooks = {};
        chat.hooks.window = [this] { return &window.window; };
        auto* group = new GUITabgroup();
        group->id = ChatSystem::TabGroupId;
        window.gui.AddControl(group, true);
        chat.OpenChannel(ChatChannel::ServerType, ChannelMain);
    }
    ~ChatOnTestWindow() {
        chat.CloseAll();
        chat.hooks = saved;
    }
    ChatOnTestWindow(const ChatOnTestWindow&) = delete;
    ChatOnTestWindow& operator=(const ChatOnTestWindow&) = delete;

    // The text of the channel of exactly that name, empty while none is open.
    std::string Text(const std::string& name) {
        for (const auto& channel : chat.GetChannels())
            if (channel->name == name)
                return channel->text->GetText();
        return {};
    }

    GuiTestWindow window;
    ChatSystem& chat = *ChatSystem::Instance();

private:
    ChatHooks saved;
};
