#pragma once
#include "gui/GUIDialog.h"

#include <functional>
#include <memory>
#include <string>

class GUIButton;
class GUISelect;
class LibraryStore;
class SignalConnection;
struct PetInfo;

// The "Pet Library" (GUI id 378): every pet of the game, "Owned" or "Locked". The action button
// summons an owned pet or, for a locked one, opens the account shop page; either closes the
// window. The list asks for the pets when the window opens and follows the store.
class PetShopDialog : public GUIDialog {
public:
    static constexpr int WindowId = 378;
    static constexpr int Width = 300;
    static constexpr int Height = 407;
    static constexpr int RowHeight = 50;
    struct Requests {
        std::function<void(const std::string& petName)> summon;
        std::function<void(const std::string& url)> openWebPage;
    };

    PetShopDialog(LibraryStore& library, Requests requests);
    ~PetShopDialog() override;

    void Draw() override;
    // Summons or opens the shop for the selected pet, then closes; nothing without a match.
    void RunPetAction();

    GUISelect* GetList() const { return list; }
    GUIButton* GetActionButton() const { return actionButton; }

private:
    // Queued for removal at the next frame; the chat line gets the keyboard.
    void CloseLater();
    void Refill();
    // The first pet named as the selected row, or null.
    const PetInfo* SelectedPet() const;

    LibraryStore& library;
    Requests requests;
    std::unique_ptr<SignalConnection> connection;
    GUISelect* list;
    GUIButton* actionButton;
};
