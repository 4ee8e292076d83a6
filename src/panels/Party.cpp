/*
 * Keeps the party's members and sharing figures and shows them as rows under a thin sharing bar.
 * AddOrUpdateMember and SetExperienceSharing take in the records, Relayout creates the bar and the
 * scrollbar on first use and sizes them, and InternalRender draws from the stored members. Drawing
 * and ShowMenu both work out row places from the scroll value and the same list area, so the two
 * have to change together. The order of the members matters: the first one counts as leader, and
 * that decides what the menu offers.
 */
#include "panels/Party.h"

#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/DefaultFont.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/KGUI.h"
#include "gui/StatusBars.h"
#include "panels/DialogControls.h"
#include "panels/PlayerStatusProgressBar.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr int PanelTop = 28;
// The panel starts 8 pixels from the window's left edge, so 25 of these 33 remain at its right,
// where the line at x + w - 17 stands.
constexpr int PanelWidthLess = 33;
// 28 pixels above the panel and 14 below it. FitToMembers adds the same 42, which leaves the panel
// exactly RowHeight for each member.
constexpr int PanelHeightLess = 42;
constexpr int RowsTop = 33;
// Rows are hit from 3 pixels higher than they are drawn.
constexpr int HitTop = 30;
constexpr uint32_t TextColour = 0xffc8c8c8;
constexpr uint32_t BarEdge = 0xff0a0a0a;
constexpr uint32_t BarBackground = 0x32000000;
constexpr int PrivateChannel = 1;
constexpr int InviteAction = 0;
constexpr int KickAction = 1;
constexpr double BonusSlack = 0.001;

// In decimal, as std::to_string writes it.
void AppendNumber(std::string& text, int value) {
    // A 32-bit int takes at most 11 characters, sign included. std::to_chars writes no terminating
    // zero, so the end it returns has to bound the append.
    char digits[16];
    auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    text.append(digits, end);
}

// The server's counts and factor can be anything their fields hold: a figure shown is held to what
// an int holds, and a factor that is no number shows as 0.
int ShownFigure(double value) {
    // This has to come before the clamp: comparisons with NaN are false, so std::clamp would hand
    // it through and the cast to int would be undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace

Party::Party(int windowId, Protocol* protocol, std::function<std::string()> ownName,
             std::function<int()> statColors)
    : SideWindow(windowId), protocol(protocol), ownName(std::move(ownName)), statColors(std::move(statColors)) {}

bool Party::IsMember(const std::string& name) const {
    return std::any_of(members.begin(), members.end(), [&](const PartyMember& member) { return member.name == name; });
}

// An unknown own name is ruled out explicitly, so it cannot match a first member whose name is
// empty too.
bool Party::IsLeader() const {
    std::string own = GetOwnName();
    return !members.empty() && !own.empty() && members.front().name == own;
}

// The name is the key. A known member is overwritten in place, which keeps its position and with
// it who is first and so the leader.
void Party::AddOrUpdateMember(const PartyMember& member) {
    auto same = std::find_if(members.begin(), members.end(),
                             [&](const PartyMember& held) { return held.name == member.name; });
    if (same != members.end()) {
        *same = member;
        FitToMembers();
    } else if (members.size() < MaxMembers) {
        members.push_back(member);
    }
}

void Party::FitToMembers() {
    GUIDialog* window = GetDialog();
    if (!window)
        return;
    // One member needs 48 + 42 = 90, which is MinHeight, so an empty party ends at the same limit;
    // three members give 186.
    int most = std::max(MinHeight, RowHeight * static_cast<int>(members.size()) + 42);
    window->SetSizeLimits(static_cast<float>(MinWidth), static_cast<float>(MaxWidth), static_cast<float>(MinHeight),
                          static_cast<float>(most));
    Relayout();
}

void Party::SetExperienceSharing(const PartySharing& value) {
    // Party messages mostly repeat the figures of the last: only this call writes the text, and
    // while sharing was on it wrote it from them.
    bool sameText = value.on && value == sharing;
    sharing = value;
    // The cast comes before the division, so 2 of 3 gives 66.67, cut to 66 below, and not an
    // integer 0. A size of 0 would divide by zero and counts as 0 percent.
    double share = value.size != 0 ? static_cast<double>(value.sharing) / value.size * 100 : 0;
    sharingPercent = ShownFigure(std::trunc(share));
    if (value.on && !sameText) {
        // The factor travels as a 4-byte float: 1.2 arrives a little above it and would round up
        // to 21 %, so a thousandth of a percent is forgiven before rounding up.
        int bonus = ShownFigure(std::ceil((static_cast<double>(value.bonus) - 1) * 100 - BonusSlack));
        // Written into the text's own room: a party message comes every few seconds.
        sharingTooltip.assign("Experience Sharing is enabled.\nParty Bonus ");
        AppendNumber(sharingTooltip, value.sharing);
        sharingTooltip += '/';
        AppendNumber(sharingTooltip, value.size);
        sharingTooltip += ": +";
        AppendNumber(sharingTooltip, bonus);
        sharingTooltip += "% XP";
    } else if (!value.on && members.size() < 2) {
        sharingTooltip = SharingOff;
    }
    if (sharingBar) {
        // The bar draws whatever it is given: more sharing than members must not fill past its frame.
        sharingBar->percent = std::clamp(sharingPercent, 0, 100);
        sharingBar->SetFlag(GUIControlFlag::Disabled, !value.on);
        // Compared first, so that a repeated party message does not set the same text again.
        if (sharingBar->tooltipText != sharingTooltip)
            sharingBar->SetTooltipText(sharingTooltip);
    }
}

// The wish is kept in shown even while there is no dialog to apply it to.
void Party::SetShown(bool value) {
    shown = value;
    if (GUIDialog* window = GetDialog())
        window->SetFlag(GUIControlFlag::Hidden, !value);
}

void Party::Relayout() {
    GUIDialog* window = GetDialog();
    if (!window)
        return;
    // Testing the sharing bar covers the scrollbar as well, because the two are only created
    // together.
    if (!sharingBar) {
        sharingBar = new PlayerStatusProgressBar;
        // SetExperienceSharing may have written the text before the bar existed, so the bar takes
        // over what is held now.
        sharingBar->SetTooltipText(sharingTooltip);
        window->AddChild(sharingBar, true);
        scrollbar = new GUIScrollbar;
        scrollbar->id = ScrollbarId;
        scrollbar->SetStep(1);
        window->AddChild(scrollbar, true);
    }
    int w = window->width > 0 ? window->width : window->requestedWidth;
    int h = window->height > 0 ? window->height : window->requestedHeight;
    sharingBar->SetRect(window->x + 2, window->y + 19, w - scrollbar->width - 1, 6);
    // Both counts are in steps of 3 pixels. With five members maxHeight is 48 * 5 + 42 = 282: at a
    // height of 138 the page is 32 and the total 80, so the scrollbar ends at 48, and 48 * 3 = 144
    // pixels is just what the window lacks.
    int page = (h - PanelHeightLess) / ScrollStep;
    int total = (static_cast<int>(window->maxHeight) - PanelHeightLess) / ScrollStep;
    scrollbar->SetPageSize(page, total);
    scrollbar->SetMax(std::max(0, total - page));
}

void Party::InternalUpdate() {
    if (sharingBar)
        sharingBar->SetFlag(GUIControlFlag::Hidden, IsMinimized());
}

// Before Relayout has made the scrollbar the list counts as unscrolled.
int Party::ScrollValue() const {
    return scrollbar ? scrollbar->value : 0;
}

// One pixel inside the bevel box that InternalRender draws, so rows never paint over its edge. The
// same area decides in ShowMenu whether a press can hit a row.
GUIClipRect Party::ListAreaOf(const GUIDialog& window) {
    int top = window.y + PanelTop;
    return {static_cast<float>(window.x + 9), static_cast<float>(top + 1),
            static_cast<float>(window.x + 8 + window.width - PanelWidthLess - 1),
            static_cast<float>(top + window.height - PanelHeightLess - 1)};
}

void Party::InternalRender() {
    const GUIDialog* window = DrawnDialog();
    if (!window)
        return;
    KGraphics* graphics = window->GetGraphics();
    int x = window->x;
    int y = window->y;
    int w = window->width;
    int h = window->height;
    GUIStyle style = window->GetStyle();
    graphics->FillRect(style.lightColor, x + w - 17, y + 20, 1, h - 32);
    graphics->DrawBevelBox(x + 8, y + PanelTop, w - PanelWidthLess, h - PanelHeightLess, style.lightColor,
                           style.darkColor, DialogPanelFill);
    GUIClipRect area = ListAreaOf(*window);
    graphics->SetClip(area.x1, area.y1, area.x2, area.y2);
    KWindow* owner = window->window;
    SpriteStore* sprites = owner ? owner->GetSpriteStore() : nullptr;
    KFont* font = owner ? owner->GetDefaultFont() : nullptr;
    // Each scroll step lifts the rows by 3 pixels. Rows outside the panel are still drawn, and the
    // clip set above cuts them off.
    int rowY = y + RowsTop - ScrollStep * ScrollValue();
    int barLength = w - 45;
    // Read each frame: a change in the options window shows at once.
    int scheme = statColors ? statColors() : 0;
    for (size_t i = 0; i < members.size(); ++i) {
        const PartyMember& member = members[i];
        if (Texture* icon = sprites && member.iconSprite > 0 ? sprites->GetTexture(member.iconSprite) : nullptr)
            graphics->DrawSprite(icon, x + 14, rowY);
        // The name starts at x + 34, so a width of w - 93 ends it at x + w - 59, 26 pixels short
        // of the right edge the level is aligned to.
        std::string name = font ? font->TruncateText(member.name, w - 93) : member.name;
        DrawOutlinedText(graphics, name, x + 34, rowY, TextColour);
        std::string level = std::to_string(member.level);
        DrawOutlinedText(graphics, level, x + w - 33 - DefaultTextWidth(owner, level), rowY, TextColour);
        int percents[2] = {member.healthPercent, member.manaPercent};
        for (int bar = 0; bar < 2; ++bar) {
            // Percents are held to 0 to 100 so that the fill stays within the bar. In a window 147
            // wide, 50 percent fills 50 pixels of a bar 102 long; a full one takes 100, two less
            // than the bar.
            int fill = static_cast<int>(std::trunc((w - 47) / 100.0 * std::clamp(percents[bar], 0, 100)));
            DrawHealthBar(*graphics, Color::FromValue(StatusBarFrameColor(scheme, bar == 1)), x + 14, rowY + 21 + 8 * bar,
                          fill, 5, barLength, BarEdge, BarEdge, BarBackground);
        }
        // The divider stands between rows, so the last member gets none.
        if (i + 1 < members.size()) {
            graphics->FillRect(style.lightColor, x + 13, rowY + 40, w - 45, 1);
            graphics->FillRect(style.darkColor, x + 13, rowY + 41, w - 45, 1);
        }
        rowY += RowHeight;
    }
    // The clip belongs to the shared graphics object and would otherwise cut whatever is drawn
    // next.
    graphics->ResetClip();
}

// An empty rowName means the press hit no member, and only the general rows are returned. Kick and
// invite are listed for everyone but carry the leader flag, while "Make leader" is left out
// altogether unless a leader pressed another member's row.
std::vector<PopupMenuRow> Party::MenuRows(const std::string& rowName) const {
    std::vector<PopupMenuRow> rows;
    bool leader = IsLeader();
    if (!rowName.empty()) {
        rows.push_back({MenuMessage, "Message " + rowName, true});
        rows.push_back({MenuKick, "Kick " + rowName, leader});
        if (leader && rowName != GetOwnName())
            rows.push_back({MenuMakeLeader, "Make leader", true});
    }
    rows.push_back({MenuSeparator, "", true});
    rows.push_back({MenuInvite, "Invite member", leader});
    rows.push_back({MenuLeave, "Leave party", true});
    return rows;
}

void Party::ShowMenu(int px, int py) {
    const GUIDialog* window = ShownDialog();
    // A menu that is already open is left alone, so a second one with the same id is never added.
    if (!window || IsMinimized() || !gui || gui->FindWindow<GUIMenu>(MenuId))
        return;
    if (px < window->x + 5 || px > window->x + window->width - 5 || py < window->y + 20 ||
        py > window->y + window->height - 12 || !IsTopmostAt(px, py))
        return;
    std::string name;
    int top = window->y + HitTop - ScrollStep * ScrollValue();
    // A member's row is hit only where the list shows it: one scrolled out of view lies under the
    // sharing bar.
    bool inList = ListAreaOf(*window).Contains(static_cast<float>(px), static_cast<float>(py));
    for (const PartyMember& member : members) {
        // Both ends count, so neighbouring rows share a line and the upper one wins through the
        // break. Unscrolled in a window at y = 0, the first row takes 30 to 78 and a press at 78
        // still means the first member.
        if (inList && top <= py && py <= top + RowHeight) {
            name = member.name;
            break;
        }
        top += RowHeight;
    }
    // The callback keeps a copy of the name and no index or reference, since the member list can
    // change while the menu is open.
    OpenPopupMenu(*gui, MenuId, window->x + 10, py, MenuRows(name), [this, name](int id) { RunMenuItem(id, name); });
}

void Party::RunMenuItem(int id, const std::string& rowName) {
    switch (id) {
    case MenuMessage:
        if (protocol)
            protocol->SendOpenChannel(PrivateChannel, rowName);
        break;
    case MenuKick:
        if (protocol)
            protocol->SendPartyAction(rowName, KickAction);
        break;
    case MenuInvite:
        OpenInviteDialog();
        break;
    case MenuLeave:
        // Leaving is sent as a kick of oneself, so it needs the own name; while that is unknown
        // nothing is sent.
        if (protocol && !GetOwnName().empty())
            protocol->SendPartyAction(GetOwnName(), KickAction);
        break;
    case MenuMakeLeader:
        if (protocol)
            protocol->SendPartyLeave(rowName);
        break;
    default:
        break;
    }
}

void Party::OpenInviteDialog() {
    KWindow* window = gui ? gui->GetWindow() : nullptr;
    if (!window)
        return;
    // The dialog's callback copies the protocol pointer and does not capture this, so it never
    // reaches into the party window. The protocol itself has to live as long as the dialog.
    Protocol* sender = protocol;
    OpenNameDialog(*window, {InviteDialogId, 0, InviteNameId, InviteButtonId, InviteCancelId},
                   "Invite To Party", "Invite", [sender](const std::string& name) {
                       if (sender)
                           sender->SendPartyAction(name, InviteAction);
                   });
}
