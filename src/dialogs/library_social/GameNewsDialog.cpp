/*
 * Fills one list with an optional countdown, the news and the event calendar, above a row of
 * buttons that open website pages. The constructor makes the controls once, Layout places them
 * from the dialog's position, and SetNews rebuilds the rows from the landing data and the time it
 * is given. A row's tag links the two halves: SetNews puts the article id there, and the list's
 * handler turns it into a page address.
 */
#include "dialogs/library_social/GameNewsDialog.h"

#include "engine/KFont.h"
#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUISelect.h"
#include "login/GameWebsite.h"
#include "login/LoginServiceRecords.h"
#include "login/WebPage.h"

namespace {

constexpr uint32_t CountdownColor = 0xff007ee6;
constexpr int ContentLeft = 10;
constexpr int ContentTop = 24;
constexpr int ButtonRowMargin = 10;
constexpr int ButtonGap = 10;
constexpr int ButtonHeight = 24;
constexpr int NewsTitleWidth = 460;
constexpr int EventNameWidth = 240;

struct PageButton {
    const char* label;
    int width;
    const char* tooltip;
    const char* path;
};

// The buttons member needs a place for each entry here, because the constructor indexes it by this
// table.
constexpr PageButton PageButtons[] = {
    {"News", 85, "Visit the Talvrin Online website to find the latest news.", "/"},
    {"Event Calendar", 110, "View the full Event Calendar.", "/community/events"},
    {"Discord", 85, "Join the official Talvrin Online Discord server.", "/community/discord"},
    {"Community", 90, "Discover the Talvrin Online community.", "/community"},
};

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would find a match forever.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

GameNewsDialog::GameNewsDialog() : list(new GUISelect) {
    SetRect(0, 0, Width, Height);
    SetTitle("Latest News");
    // Nowhere to grab: the window stays where the login screen puts it.
    dragArea = GUIDragArea{-1, -1, -1, -1};
    list->SetSize(Width - 20, Height - 70);
    list->onActivate = [](GUISelectOption& row) {
        // Only news rows are given a tag by SetNews; a row with tag 0, such as a heading, opens
        // nothing.
        if (row.tag != 0)
            OpenWebPage(GameWebPage("/news/article/" + std::to_string(row.tag)));
    };
    AddChild(list, true);
    for (size_t i = 0; i < std::size(PageButtons); ++i) {
        const PageButton& page = PageButtons[i];
        buttons[i] = new GUIButton;
        buttons[i]->SetText(page.label);
        buttons[i]->SetSize(page.width, ButtonHeight);
        buttons[i]->SetTooltipText(page.tooltip);
        buttons[i]->onClick = [path = std::string(page.path)](int, int) { OpenWebPage(GameWebPage(path)); };
        AddChild(buttons[i], true);
    }
}

void GameNewsDialog::Layout() {
    int left = x + ContentLeft;
    int top = y + ContentTop;
    list->SetPosition(left, top);
    int buttonX = left;
    // The buttons hang below the list's requested height, so a change of the list's size moves
    // them along.
    int buttonY = top + list->requestedHeight + ButtonRowMargin;
    for (GUIButton* button : buttons) {
        button->SetPosition(buttonX, buttonY);
        // With widths 85, 110, 85 and 90 and gaps of 10, the buttons start 0, 95, 215 and 310
        // pixels from the left edge and end at 400.
        buttonX += button->requestedWidth + ButtonGap;
    }
    // The base layout runs last, when the children already have their new positions.
    GUIDialog::Layout();
}

void GameNewsDialog::SetNews(const LandingData& landing, int64_t now) {
    // Everything is added again below, so repeated calls do not pile up rows.
    list->Clear();
    if (!landing.loaded) {
        list->AddSimpleItem("Loading...", "");
        return;
    }
    // Without a window there is no font to measure with, and the titles and names go in uncut.
    KFont* font = window ? window->GetDefaultFont() : nullptr;
    auto cut = [font](const std::string& text, int width) { return font ? font->TruncateText(text, width) : text; };
    // An end time of 0 means no countdown row. At the end time itself the message for afterwards
    // already shows, so a duration is formatted only while time is left.
    if (landing.countdown && landing.countdown->endTime != 0) {
        const LandingCountdown& countdown = *landing.countdown;
        std::string text = now >= countdown.endTime
                               ? countdown.messageAfter
                               : ReplaceAll(countdown.messageBefore, "%s", FormatDurationUntil(countdown.endTime, now));
        GUISelectOption row(text, "", -1, "", "", nullptr, nullptr);
        row.color = CountdownColor;
        row.hasColor = true;
        list->AddOption(row);
    }
    list->AddSimpleItem("Latest News", "");
    // Two rows at this point mean that a countdown stands above the heading. If the selection is
    // on that countdown row, it moves down to the heading.
    if (list->selected == 0 && list->GetRowCount() == 2)
        list->SetSelected(1);
    for (const NewsEntry& news : landing.news) {
        // The limit counts rows, not articles, so the heading and the countdown use it up too: a
        // limit of 10 would leave 9 articles, or 8 below a countdown.
        if (list->GetRowCount() >= NewsRowLimit)
            break;
        GUISelectOption row(cut(news.title, NewsTitleWidth), news.date, -1, "", "", nullptr, nullptr);
        row.tag = static_cast<int32_t>(news.id);
        list->AddOption(row);
    }
    list->AddSimpleItem("Event Calendar", "");
    for (const EventEntry& event : landing.events) {
        // Counts all rows so far, news and headings included, so more news leaves less room for
        // events.
        if (list->GetRowCount() >= RowLimit)
            break;
        // The start belongs to the event and the end does not: from 100 to 200 it is live at 100
        // and at 199, but no longer at 200, though it is still listed.
        std::string state = now < event.startTime ? "in " + FormatDurationUntil(event.startTime, now)
                            : now < event.endTime ? "Live now!"
                                                  : "";
        list->AddOption(GUISelectOption(cut(event.name, EventNameWidth), state, -1, "", "", nullptr, nullptr));
    }
}
