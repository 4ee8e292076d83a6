// The "Actions" side window: its buttons, their places, the frame's drawing and the three menus.
#include "panels/Actions.h"

#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "engine/UnixTime.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "login/WebPage.h"
#include "panels/ActionsHost.h"
#include "protocol/Protocol.h"
#include "settings/Options.h"
#include "stores/PlayerStore.h"

#include <iterator>

namespace {

constexpr int Margin = 8;
constexpr int ShopRowTop = 26;
constexpr int ShopRowHeight = 30;
// The mode row, then the four rows of window buttons.
constexpr int PairRowTops[] = {65, 92, 112, 132, 152};
constexpr int RowHeight = 20;
// The three group frames around the shop, mode and window buttons: their tops and heights.
constexpr int GroupLeft = 7;
// Each frame starts one pixel above its buttons and ends one below: the four window rows run from
// 92 to 172, their frame from 91 to 173.
constexpr int GroupTops[] = {25, 64, 91};
constexpr int GroupHeights[] = {32, 22, 82};
// The theme's frame painter draws the groups as plain boxes.
constexpr uint32_t GroupFrameKind = GUIFrameKind::CheckBoxFrame;
constexpr int MenuWidth = 150;
constexpr int MenuGap = 8;
// A menu that finds no room right of its button opens this far left of the window.
constexpr int MenuLeftOfWindow = 160;
// The menu heights are fixed and not computed from the rows, so adding or removing a menu row
// means adjusting the height here as well.
constexpr int LibraryMenuHeight = 134;
constexpr int HelpMenuHeight = 66;
constexpr int AnalyzerMenuHeight = 44;
// Shown only until the first full draw, when InternalRender puts the premium time text in its
// place; the gold shop's tip is not replaced there.
constexpr const char* PremiumCardShopTip = "Premium Card Shop";
constexpr const char* GoldShopTip = "Gold Shop";

} // namespace

Actions::Actions(int windowId, PlayerStore& player, Options& options, ActionsHost& host)
    : SideWindow(windowId), player(player), options(options), host(host) {}

// Adds the button to the dialog and keeps its pointer in buttons under which, where layout,
// drawing and the click handlers look it up. Returning it lets the caller chain the tooltip or
// handler. An empty label sets no text, as for the two shop buttons, which show icons.
GUIButton* Actions::AddButton(Button which, int id, const std::string& label) {
    auto* button = new GUIButton;
    button->id = id;
    if (!label.empty())
        button->SetText(label);
    dialog->AddChild(button, true);
    buttons[which] = button;
    return button;
}

// Makes the buttons once. Without a dialog it returns before setting controlsMade, so a later
// call, such as the next Relayout, tries again.
void Actions::FixControls() {
    if (controlsMade || !GetDialog())
        return;
    controlsMade = true;
    AddButton(PremiumCardShop, 0, "")->SetTooltipText(PremiumCardShopTip);
    buttons[PremiumCardShop]->onClick = [this](int, int) { host.Run(ActionsCommand::PremiumCardShop); };
    GUIButton* gold = AddButton(GoldShop, 0, "");
    gold->SetIcon(GoldShopSprite);
    gold->SetTooltipText(GoldShopTip);
    gold->onClick = [this](int, int) { host.Run(ActionsCommand::GoldShop); };
    // The saved option gives the button its state when it is made; from then on a click flips the
    // button first and stores the button's new state in the options.
    AddButton(Autofollow, AutofollowId, "Autofollow")->SetToggled(options.GetAutoFollow());
    buttons[Autofollow]->onClick = [this](int, int) {
        GUIButton* button = buttons[Autofollow];
        button->SetToggled(!button->toggled);
        options.SetAutoFollow(button->toggled);
    };
    // The click flips the button at once and tells the host, but InternalRender sets the button
    // from host.IsFightMode() on each full draw, so the host's answer decides what stays shown.
    AddButton(FightMode, FightModeId, "Fightmode")->onClick = [this](int, int) {
        GUIButton* button = buttons[FightMode];
        button->SetToggled(!button->toggled);
        host.SetFightMode(button->toggled);
    };
    AddButton(Quests, QuestsId, "Quests")->onClick = [this](int, int) { host.Run(ActionsCommand::QuestLog); };
    AddButton(Library, LibraryId, "Library")->onClick = [this](int, int) { ShowLibraryMenu(); };
    AddButton(Talents, TalentsId, "Talents")->onClick = [this](int, int) { host.Run(ActionsCommand::Talents); };
    AddButton(Guild, GuildId, "Guild")->onClick = [this](int, int) {
        // Without a connection there is no protocol, and the click does nothing.
        if (Protocol* protocol = host.GetProtocol())
            protocol->SendGuildWindowRequest();
    };
    AddButton(OptionsButton, OptionsId, "Options")->onClick = [this](int, int) { host.Run(ActionsCommand::Options); };
    AddButton(Help, HelpId, "Help")->onClick = [this](int, int) { ShowHelpMenu(); };
    AddButton(Analyzer, HelpId, "Analyzer")->onClick = [this](int, int) { ShowAnalyzerMenu(); };
    GUIButton* logout = AddButton(Logout, LogoutId, "Logout");
    logout->textColor = LogoutColour;
    logout->onClick = [this](int, int) {
        if (Protocol* protocol = host.GetProtocol())
            protocol->SendLogout();
    };
    // The window may have been minimized before its buttons existed, when SetMinimized had nothing
    // to hide. Running it again hides the new ones.
    if (IsMinimized())
        SetMinimized(true);
}

// Places the buttons from the dialog's current position and width, making them first if needed.
// The coordinates include the dialog's own x and y, so they are out of date after it moves until
// this runs again.
void Actions::Relayout() {
    FixControls();
    const GUIDialog* shown = GetDialog();
    if (!shown || !controlsMade)
        return;
    int x = shown->x + Margin;
    int y = shown->y;
    int inner = shown->requestedWidth - 2 * Margin;
    int c = inner / 2;
    // The right column takes the odd pixel: a dialog 177 wide leaves 161 inside the margins, split
    // into 80 and 81.
    int d = inner - c;
    buttons[PremiumCardShop]->SetRect(x, y + ShopRowTop, c, ShopRowHeight);
    buttons[GoldShop]->SetRect(x + c, y + ShopRowTop, c + 1, ShopRowHeight);
    // Row i of this table stands at PairRowTops[i], so a new row needs an entry in both, and the
    // window group's frame height must grow with it.
    const Button pairs[][2] = {{Autofollow, FightMode}, {Quests, Library}, {Talents, Guild},
                               {OptionsButton, Help}, {Analyzer, Logout}};
    for (size_t i = 0; i < std::size(pairs); ++i) {
        int top = y + PairRowTops[i];
        buttons[pairs[i][0]]->SetRect(x, top, c, RowHeight);
        // The logout button is as wide as the analyzer's beside it.
        buttons[pairs[i][1]]->SetRect(x + c, top, pairs[i][1] == Logout ? c : d, RowHeight);
    }
}

// Hides or shows the buttons along with the window. Entries are null until FixControls has run,
// hence the check.
void Actions::SetMinimized(bool value) {
    SideWindow::SetMinimized(value);
    for (GUIButton* button : buttons)
        if (button)
            button->SetFlag(GUIControlFlag::Hidden, value);
}

// Takes the time as a parameter, so the text depends on the arguments alone. There are three
// cases: no premium, premium without time left to show, and premium with the remaining duration.
std::string Actions::PremiumTooltip(bool premium, uint32_t premiumEnd, int64_t now) {
    if (!premium)
        return "Premium Shop\nYou don't have any Premium Time.";
    // An end equal to now counts as over: with now at 1000, an end of 1000 gives the title alone,
    // while 1001 still shows a duration.
    if (static_cast<int64_t>(premiumEnd) <= now)
        return "Premium Shop";
    return "Premium Shop\nYou have " + FormatDurationUntil(premiumEnd, now) +
           " of \nPremium Time remaining.";
}

// Besides drawing the group frames, this pulls the current state into the buttons on each draw:
// the premium icon and tooltip, the talents colour and the fight mode. Changes in the player store
// or the host therefore show without a call to this window. It needs the buttons from FixControls
// and returns early without them.
void Actions::InternalRender() {
    const GUIDialog* shown = DrawnDialog();
    if (!shown || !controlsMade)
        return;
    KGraphics* graphics = shown->GetGraphics();
    GUIButton* premiumButton = buttons[PremiumCardShop];
    premiumButton->SetIcon(player.premiumActive ? PremiumSprite : NoPremiumSprite);
    premiumButton->SetTooltipText(PremiumTooltip(player.premiumActive, player.premiumEnd, UnixTimeSeconds()));
    GUIStyle style = shown->GetStyle();
    // The frames are inset 7 pixels on each side and the buttons 8, which leaves the frame's line
    // visible beside them.
    for (size_t i = 0; i < std::size(GroupTops); ++i)
        gui->theme->DrawFrame(graphics, shown->x + GroupLeft, shown->y + GroupTops[i],
                              shown->requestedWidth - 2 * GroupLeft, GroupHeights[i], style.lightColor,
                              style.darkColor, 0, GroupFrameKind, 0);
    // Both conditions must hold; once the last point is spent, the next draw returns the label to
    // the style's normal colour.
    bool talentsWaiting = player.level >= TalentsLevel && player.unspentTalentPoints >= 1;
    buttons[Talents]->textColor = talentsWaiting ? TalentsWaitingColour : style.textColor;
    buttons[FightMode]->SetToggled(host.IsFightMode());
}

// Opens a popup menu beside the given button, level with its top. The id of the chosen row goes to
// run, the member function that handles this menu, so the ids in rows must be ones it knows.
void Actions::OpenMenu(Button under, int menuId, int height, const std::vector<PopupMenuRow>& rows,
                       void (Actions::*run)(int)) {
    const GUIButton* button = buttons[under];
    const GUIDialog* shown = GetDialog();
    if (!button || !shown || !gui)
        return;
    int x = button->x + button->requestedWidth + MenuGap;
    const KWindow* screen = gui->GetWindow();
    // In a screen 1000 wide, a button at 920 that is 80 wide gives x = 1008, so the menu moves to
    // 160 left of the window; at 150 wide it ends 10 pixels short of it.
    if (screen && x >= screen->GetWidth())
        x = shown->x - MenuLeftOfWindow;
    // The handler copies the member pointer run, because it is called after OpenMenu's parameters
    // are gone; it also holds this, so the window must still exist when a row is chosen.
    OpenPopupMenu(*gui, menuId, x, button->y, rows, [this, run](int id) { (this->*run)(id); }, MenuWidth, height);
}

void Actions::ShowLibraryMenu() {
    OpenMenu(Library, LibraryMenuId, LibraryMenuHeight,
             {{LibraryBestiary, "Bestiary", true}, {LibraryItems, "Items", true}, {LibrarySpells, "Spells", true},
              {LibrarySubclasses, "Subclasses", true}, {LibraryTalents, "Talents", true}, {LibraryPets, "Pets", true}},
             &Actions::RunLibraryItem);
}

void Actions::ShowHelpMenu() {
    OpenMenu(Help, HelpMenuId, HelpMenuHeight,
             {{HelpPage, "Help", true}, {HelpWiki, "Wiki", true}, {HelpReport, "Report", true}},
             &Actions::RunHelpItem);
}

void Actions::ShowAnalyzerMenu() {
    OpenMenu(Analyzer, AnalyzerMenuId, AnalyzerMenuHeight,
             {{AnalyzerHunt, "Hunt Analyzer", true}, {AnalyzerParty, "Party Analyzer", true}},
             &Actions::RunAnalyzerItem);
}

// Translates a row id from ShowLibraryMenu into a host command. A row added there needs a case
// here, since unknown ids are ignored.
void Actions::RunLibraryItem(int id) {
    switch (id) {
    case LibraryBestiary:
        host.Run(ActionsCommand::Bestiary);
        break;
    case LibraryItems:
        host.Run(ActionsCommand::ItemLibrary);
        break;
    case LibrarySpells:
        host.Run(ActionsCommand::Spells);
        break;
    case LibrarySubclasses:
        host.Run(ActionsCommand::Subclasses);
        break;
    case LibraryTalents:
        host.Run(ActionsCommand::TalentsLibrary);
        break;
    case LibraryPets:
        host.Run(ActionsCommand::Pets);
        break;
    default:
        break;
    }
}

// Help and Wiki open web pages directly, while Report goes through the host like the library rows.
void Actions::RunHelpItem(int id) {
    switch (id) {
    case HelpPage:
        OpenWebPage(GameWebPage(HelpPath));
        break;
    case HelpWiki:
        OpenWebPage(GameWikiPage("/"));
        break;
    case HelpReport:
        host.Run(ActionsCommand::Report);
        break;
    default:
        break;
    }
}

// Ids other than the two rows of ShowAnalyzerMenu do nothing.
void Actions::RunAnalyzerItem(int id) {
    if (id == AnalyzerHunt)
        host.Run(ActionsCommand::HuntAnalyzer);
    else if (id == AnalyzerParty)
        host.Run(ActionsCommand::PartyAnalyzer);
}
