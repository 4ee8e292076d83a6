#pragma once
#include "gui/GUIDialog.h"

#include <functional>
#include <string>

class GUITextbox;

// "Edit Pet" (GUI id 403): a new name for the player's pet. "Save" (and Enter) sends the chat
// command "!petname " with the name as typed, even an empty one, and closes; the server answers.
class PetEditDialog : public GUIDialog {
public:
    static constexpr int WindowId = 403;
    static constexpr int Width = 280;
    static constexpr int Height = 125;
    static constexpr int SaveId = 70;
    static constexpr const char* RenameCommand = "!petname ";

    // Sends a chat line on the current channel.
    PetEditDialog(const std::string& petName, std::function<void(const std::string& text)> talk);

    void Draw() override;
    void Save();

    GUITextbox* GetNameBox() const { return nameBox; }

private:
    void CloseToChat();

    std::function<void(const std::string& text)> talk;
    GUITextbox* nameBox;
    bool focused = false;
};
