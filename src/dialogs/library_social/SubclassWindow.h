#pragma once
#include "gui/GUIDialog.h"
#include "stores/LibraryRecords.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIButton;
class LibraryStore;
class PlayerStore;
class SignalConnection;

// The subclass library's picture page (window 373): a button per subclass switches the page, which
// shows the subclass's three pictures, up to nine spell icons (highest mana usage first, their
// descriptions as tooltips) and hover areas over the talents drawn in the pictures. The GUI tree
// owns the window. Main thread only.
class SubclassDialog : public GUIDialog {
public:
    static constexpr int WindowId = 373;
    static constexpr int Subclasses = 7;
    static constexpr size_t MaxSpellIcons = 9;

    // {subclass id, picture A, picture B, picture C}; id 0: no page yet.
    using Page = std::array<int32_t, 4>;

    // openWebPage: opens an address in the browser ("Read guide").
    explicit SubclassDialog(std::function<void(const std::string&)> openWebPage);

    // Takes the data, the spells ordered by mana usage and name, highest first, and shows
    // subclass 1's page with no button marked; the subclass shown is not the player's.
    void SetData(int subclass, std::vector<SpellInfo> spells, std::vector<TalentTree> trees);
    void Build(const Page& page);
    // The page of row n (1 to 7) of the subclass table.
    static Page PageOf(int subclass);

    const Page& GetPage() const { return page; }
    // The spell icons, then the talent hover areas, of the page shown.
    std::vector<GUIControl*> GetPageControls() const;
    std::vector<GUIControl*> GetSubclassButtons() const;

    void Draw() override;

private:
    Page page{};
    std::vector<SpellInfo> spells;
    std::vector<TalentTree> trees;
    GUIControl* subclassButtons;
    GUIControl* pageControls;
};

// The subclass library fed by the library store: rebuilt at every change of the store, which is
// asked for the spells and talent trees it lacks.
class SubclassWindow : public SubclassDialog {
public:
    SubclassWindow(LibraryStore& library, PlayerStore& player, std::function<void(const std::string&)> openWebPage);
    ~SubclassWindow() override;

    void Refresh();

private:
    LibraryStore& library;
    PlayerStore& player;
    std::unique_ptr<SignalConnection> connection;
};
