#include "gui/KGUI.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUIText.h"
#include "gui/GUITheme.h"
#include "gui/GUITooltip.h"
#include "gui/StringFunctions.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace {
constexpr int TooltipKeyOfControl = -1;
constexpr int TooltipOffset = 16;
constexpr int TooltipSize = 32;
constexpr uint32_t TooltipEdge = 0xb4000000;
constexpr uint32_t TooltipFill = 0xa0000000;
constexpr uint32_t TooltipText = 0xffdcdcdc;
constexpr uint32_t MessagePanelFill = 0x1e000000;

bool Inside(const TooltipArea& area, int px, int py) {
    return px >= area.x && px <= area.x + area.w && py >= area.y && py <= area.y + area.h;
}
} // namespace

KGUI::Walk::Walk(KGUI& owner) : gui(owner) {
    ++gui.walkDepth;
}

KGUI::Walk::~Walk() {
    if (--gui.walkDepth > 0) {
        return;
    }
    while (!gui.doomed.empty()) {
        std::vector<GUIControl*> batch;
        batch.swap(gui.doomed);
        for (GUIControl* control : batch) {
            delete control;
        }
    }
}

KGUI::KGUI() : root(new GUIControl) {
    root->indexedBy = this;
}

KGUI& KGUI::Install(KWindow& window) {
    auto gui = std::make_unique<KGUI>();
    KGUI& installed = *gui;
    installed.SetWindow(&window);
    window.SetInputSink(std::move(gui));
    return installed;
}

KGUI::~KGUI() {
    delete root;
    delete theme;
    ClearTooltips();
}

void KGUI::DisposeControl(GUIControl* control) {
    if (walkDepth > 0) {
        doomed.push_back(control);
    } else {
        delete control;
    }
}

void KGUI::AddControl(GUIControl* control, bool onTop) {
    Join(control, onTop, false, nullptr);
}

void KGUI::ReturnControl(GUIControl* control, bool onTop, std::list<GUIControl*>* nodes) {
    Join(control, onTop, true, nodes);
}

void KGUI::Join(GUIControl* control, bool onTop, bool returning, std::list<GUIControl*>* nodes) {
    // Every control under the root has the root's window: only a new one is handed down the
    // whole tree, so that adding a control costs its own subtree.
    if (root->window != GetWindow())
        root->SetWindowRecursive(GetWindow());
    if (returning)
        root->ReturnChild(control, onTop, nodes);
    else
        root->AddChild(control, onTop);
    // Every window comes this way: the exact type is told apart for less than a dynamic_cast.
    if (typeid(*control) == typeid(GUIMenu)) {
        auto* menu = static_cast<GUIMenu*>(control);
        if (openMenu != nullptr && openMenu != menu) {
            root->RemoveChild(openMenu, true);
        }
        openMenu = menu;
        pressedOnOpenMenu = false;
    }
}

void KGUI::RemoveLater(GUIControl& control) {
    // Only a control of the tree leaves the queue as it leaves the tree.
    if (!control.LiesUnder(*root))
        return;
    if (std::find(removeQueue.begin(), removeQueue.end(), &control) == removeQueue.end())
        removeQueue.push_back(&control);
}

void KGUI::RemoveLater(int id) {
    if (GUIDialog* window = FindWindow(id))
        RemoveLater(*window);
}

std::list<GUIControl*>::const_iterator KGUI::QueuedWindow(int id) const {
    return std::find_if(removeQueue.begin(), removeQueue.end(), [this, id](const GUIControl* queued) {
        return queued->id == id && IsWindow(queued) && dynamic_cast<const GUIDialog*>(queued) != nullptr;
    });
}

bool KGUI::IsRemovalQueued(int id) const {
    return QueuedWindow(id) != removeQueue.end();
}

std::list<int32_t> KGUI::QueuedRemovals() const {
    std::list<int32_t> ids;
    for (const GUIControl* queued : removeQueue)
        ids.push_back(queued->id);
    return ids;
}

void KGUI::FinishRemoval(int id) {
    if (auto queued = QueuedWindow(id); queued != removeQueue.end()) {
        GUIControl* control = *queued;
        removeQueue.erase(queued);
        Delete(control);
    }
    // Through the id index, as every opener asks this before building its window.
    if (GUIControl* closing = FindTopLevel(id, [](const GUIControl& control) {
            return control.closed && dynamic_cast<const GUIDialog*>(&control) != nullptr;
        }))
        Delete(closing);
}

void KGUI::CancelRemoval(GUIControl& control) {
    removeQueue.remove(&control);
    control.closed = false;
}

void KGUI::DropQueuedUnder(const GUIControl& top) {
    auto under = [&top](const GUIControl* queued) { return queued->LiesUnder(top); };
    if (!removeQueue.empty())
        removeQueue.remove_if(under);
    if (!removing.empty())
        removing.remove_if(under);
}

void KGUI::Delete(GUIControl* control) {
    // Queued controls leave the queue as they leave the tree, whichever way; what is out of it
    // is never deleted here.
    if (!control->LiesUnder(*root))
        return;
    if (control == openMenu)
        openMenu = nullptr;
    control->parent->RemoveChild(control, true);
}

void KGUI::RemoveControl(GUIControl* control, bool deleteIt) {
    if (control == openMenu) {
        openMenu = nullptr;
    }
    root->RemoveChild(control, deleteIt);
}

void KGUI::SetControlAside(GUIControl* control, std::list<GUIControl*>& nodes) {
    if (control == openMenu) {
        openMenu = nullptr;
    }
    root->SetAside(control, nodes);
}

void KGUI::ForgetControl(GUIControl* control) {
    if (focus == control) {
        focus = nullptr;
    }
    std::erase(defaultButtonId.namers, control);
    // The open menu is a child of the root too; whichever way it leaves the tree, forget it.
    if (openMenu == control) {
        openMenu = nullptr;
    }
}

GUIControl* KGUI::FindControl(int id) {
    return root->FindById(id);
}

GUIControl* KGUI::FindIn(int windowId, int id) {
    GUIControl* found = FindWindow(windowId);
    return found != nullptr ? found->FindById(id) : nullptr;
}

DefaultButtonId& DefaultButtonId::operator=(int32_t named) {
    if (named != id)
        namers.clear();
    id = named;
    const GUIControl* window = gui.WindowOffering(named);
    if (window != nullptr && std::find(namers.begin(), namers.end(), window) == namers.end())
        namers.push_back(window);
    return *this;
}

void KGUI::ReleaseDefaultButton(int id) {
    if (defaultButtonId != id)
        return;
    const std::vector<const GUIControl*>& namers = defaultButtonId.namers;
    // The window giving the button up has not closed yet, so it still counts among them.
    auto offers = [&namers, id](GUIControl* window) {
        return std::find(namers.begin(), namers.end(), window) != namers.end() &&
               OfferedButton(*window, id) != nullptr;
    };
    if (std::count_if(root->children.begin(), root->children.end(), offers) < 2)
        defaultButtonId = 0;
}

GUIButton* KGUI::OfferedButton(GUIControl& window, int id) {
    if (window.IsClosing())
        return nullptr;
    auto* button = dynamic_cast<GUIButton*>(window.FindById(id));
    return button != nullptr && !button->IsInClosing() ? button : nullptr;
}

GUIControl* KGUI::WindowOffering(int id) {
    if (id == 0)
        return nullptr;
    // A window that is closing takes no more input: Enter reaches the one behind it.
    for (auto top = root->children.rbegin(); top != root->children.rend(); ++top) {
        if (OfferedButton(**top, id) != nullptr)
            return *top;
    }
    return nullptr;
}

GUIButton* KGUI::FindDefaultButton(int id) {
    GUIControl* window = WindowOffering(id);
    return window != nullptr ? OfferedButton(*window, id) : nullptr;
}

bool KGUI::IsWindow(const GUIControl* control) const {
    return control != nullptr && control->parent == root;
}

bool KGUI::IsWindowKind(const GUIControl& control) {
    return typeid(control) == typeid(GUIMenu) || dynamic_cast<const GUIDialog*>(&control) != nullptr;
}

GUIControl* KGUI::FindTopLevel(int id, bool (*is)(const GUIControl& control)) {
    if (id == 0)
        return nullptr;
    bool several = false;
    GUIControl* found = OnlyOne(
        id, [this, is](const GUIControl& control) { return IsWindow(&control) && is(control); }, several);
    if (!several)
        return found;
    auto first =
        std::find_if(root->children.begin(), root->children.end(),
                     [id, is](const GUIControl* control) { return control->id == id && is(*control); });
    return first != root->children.end() ? *first : nullptr;
}

GUIControl* KGUI::FindUnder(GUIControl& top, int id) {
    bool several = false;
    GUIControl* control = OnlyOne(
        id, [&top](const GUIControl& control) { return control.LiesUnder(top); }, several);
    // Several under it share the id: which comes first depth first is up to the tree's order.
    return several ? top.SearchById(id) : control;
}

template <typename Inside> GUIControl* KGUI::OnlyOne(int id, Inside inside, bool& several) {
    auto entry = controlIndex.find(id);
    if (entry == controlIndex.end())
        return nullptr;
    // Past a few, asking each costs more than the caller's walk.
    if (entry->second.controls.size() > MaxAskedControls) {
        several = true;
        return nullptr;
    }
    GUIControl* only = nullptr;
    for (GUIControl* control : entry->second.controls) {
        if (!inside(*control))
            continue;
        if (only != nullptr) {
            several = true;
            return nullptr;
        }
        only = control;
    }
    return only;
}

void KGUI::IndexSubtree(GUIControl& top) {
    if (top.indexedBy == this)
        return;
    // Taken from another window's tree without leaving it: that index lets it go first.
    if (top.indexedBy != nullptr)
        top.indexedBy->UnindexSubtree(top);
    top.indexedBy = this;
    if (top.id != 0)
        Enter(top.id, top);
    for (GUIControl* child : top.children)
        IndexSubtree(*child);
}

void KGUI::UnindexSubtree(GUIControl& top) {
    Unindex(top);
    for (GUIControl* child : top.children)
        UnindexSubtree(*child);
}

void KGUI::Unindex(GUIControl& control) {
    if (control.indexedBy != this)
        return;
    control.indexedBy = nullptr;
    if (!removeQueue.empty())
        removeQueue.remove(&control);
    if (!removing.empty())
        removing.remove(&control);
    if (control.id != 0)
        Leave(control.id, control);
}

void KGUI::Reindex(GUIControl& control, int formerId) {
    if (formerId != 0)
        Leave(formerId, control);
    if (control.id != 0)
        Enter(control.id, control);
}

void KGUI::Enter(int id, GUIControl& control) {
    auto entry = controlIndex.find(id);
    if (entry == controlIndex.end()) {
        if (spareEntries.empty()) {
            entry = controlIndex.emplace(id, IndexedControls{}).first;
        } else {
            ControlIndex::node_type node = std::move(spareEntries.back());
            spareEntries.pop_back();
            node.key() = id;
            node.mapped().controls.clear();
            entry = controlIndex.insert(std::move(node)).position;
        }
    }
    entry->second.controls.push_back(&control);
}

void KGUI::Leave(int id, GUIControl& control) {
    auto entry = controlIndex.find(id);
    if (entry == controlIndex.end())
        return;
    std::vector<GUIControl*>& controls = entry->second.controls;
    if (auto it = std::find(controls.begin(), controls.end(), &control); it != controls.end()) {
        *it = controls.back();
        controls.pop_back();
    }
    if (!controls.empty())
        return;
    ControlIndex::node_type node = controlIndex.extract(entry);
    if (spareEntries.size() < MaxSpareEntries)
        spareEntries.push_back(std::move(node));
}

GUIControl* KGUI::ControlAt(float x, float y) {
    if (std::optional<GUIControl*> recorded = RecordedWindowAt(x, y)) {
        GUIControl* window = *recorded;
        GUIControl* control = window ? window->HitTest(x, y) : nullptr;
        // The window the press met, though it has moved off the point since.
        return control ? control : window;
    }
    return root->HitTest(x, y);
}
GUIControl* KGUI::WindowAt(float x, float y) {
    if (std::optional<GUIControl*> recorded = RecordedWindowAt(x, y))
        return *recorded;
    return root->HitTestOutermost({x, y});
}

std::optional<GUIControl*> KGUI::RecordedWindowAt(float x, float y) const {
    if (!pointerRecord || x != static_cast<float>(pointerRecord->x) ||
        y != static_cast<float>(pointerRecord->y))
        return std::nullopt;
    if (pointerRecord->window == 0)
        return nullptr;
    auto found = std::find_if(root->children.begin(), root->children.end(), [this](const GUIControl* window) {
        return window->serial == pointerRecord->window;
    });
    return found != root->children.end() ? *found : nullptr;
}

KGUI::RecordedPointer::RecordedPointer(KGUI& gui, int x, int y, int32_t window) : gui(gui) {
    gui.pointerRecord = PointerRecord{x, y, window};
}

KGUI::RecordedPointer::~RecordedPointer() {
    gui.pointerRecord.reset();
}

namespace {

// Whether a shown control of the window's lies at the point: its face, or one of its controls
// lying outside it (the tutorial's button beside its overlay of no size), within the clips;
// `thoughHidden` takes the window as shown (hidden since the last draw, as it was drawn).
bool LiesAt(GUIControl& window, int x, int y, bool thoughHidden) {
    return window.HitTestOutermost({static_cast<float>(x), static_cast<float>(y)}, thoughHidden) != nullptr;
}

// A window of the root that a press at the point reaches: shown, not closing, over the point.
bool TakesPointerAt(GUIControl& window, int x, int y) {
    return !window.IsClosing() && LiesAt(window, x, y, false);
}

} // namespace

GUIControl* KGUI::OpenWindowAt(int x, int y) {
    if (std::optional<GUIControl*> recorded = RecordedWindowAt(static_cast<float>(x), static_cast<float>(y)))
        return *recorded;
    for (auto it = root->children.rbegin(); it != root->children.rend(); ++it)
        if (TakesPointerAt(**it, x, y))
            return *it;
    return nullptr;
}

int32_t KGUI::WindowSerialAt(int x, int y) {
    // A closing window is found too, and one hidden since the last draw: it still covers what lies
    // under it, so the event is its and, the window being gone, acts on nothing.
    for (auto it = root->children.rbegin(); it != root->children.rend(); ++it)
        if (LiesAt(**it, x, y, WasDrawnShown(**it)))
            return (*it)->serial;
    return 0;
}

bool KGUI::IsWindowOpen(int32_t serial) const {
    return std::any_of(root->children.begin(), root->children.end(), [serial](const GUIControl* window) {
        return window->serial == serial && !window->HasFlag(GUIControlFlag::Hidden) && !window->IsClosing();
    });
}

bool KGUI::IsWindowOnTopAt(const GUIControl* window, int x, int y) {
    return window != nullptr && WindowAt(static_cast<float>(x), static_cast<float>(y)) == window;
}

void KGUI::Clear() {
    ClearTooltips();
    focus = nullptr;
    defaultButtonId = 0;
    openMenu = nullptr;
    root->DeleteChildren();
}

void KGUI::SetTheme(GUITheme* newTheme) {
    if (newTheme != theme) {
        delete theme;
        theme = newTheme;
    }
}

void KGUI::Draw() {
    if (!removeQueue.empty()) {
        // What the deletions queue waits for the next frame.
        removing.swap(removeQueue);
        while (!removing.empty()) {
            GUIControl* control = removing.front();
            removing.pop_front();
            Delete(control);
        }
        OnMouseMove(static_cast<int>(mouseX), static_cast<int>(mouseY));
    }
    Walk walk(*this);
    root->Process();
    shownWhenDrawn.clear();
    for (const GUIControl* window : root->children)
        if (!window->HasFlag(GUIControlFlag::Hidden))
            shownWhenDrawn.push_back(window->serial);
}

bool KGUI::MenuTakes(int x, int y) const {
    if (openMenu == nullptr || openMenu->HasFlag(GUIControlFlag::Hidden)) {
        return false;
    }
    // A menu not laid out yet (opened since the last frame) answers by the size it asked for.
    const int width = openMenu->width > 0 ? openMenu->width : openMenu->requestedWidth;
    const int height = openMenu->height > 0 ? openMenu->height : openMenu->requestedHeight;
    if (x < openMenu->x || x > openMenu->x + width || y < openMenu->y || y > openMenu->y + height)
        return false;
    // A window opened after the menu lies over it and takes the point; tooltips do not.
    for (auto it = root->children.rbegin(); it != root->children.rend() && *it != openMenu; ++it)
        if (dynamic_cast<const GUIDialog*>(*it) && TakesPointerAt(**it, x, y))
            return false;
    return true;
}

bool KGUI::OnMouseDown(int x, int y, int button) {
    Walk walk(*this);
    // The pointer is where it pressed, whether or not a move brought it there first (a click that
    // gives the window the focus, a tap): handlers that read it find the press point.
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    // A left press while a menu is open is the menu's: one on it, or the click that closes it. So
    // is one that opens a menu (a drop-down's list).
    const bool menuOpen = openMenu != nullptr;
    const bool onMenu = MenuTakes(x, y);
    if (button == 0)
        pressedOnOpenMenu = onMenu;
    if (onMenu) {
        openMenu->DispatchPress(x, y, button);
    } else {
        root->DispatchPress(x, y, button);
    }
    return button == 0 && (menuOpen || openMenu != nullptr);
}

void KGUI::OnMouseUp(int x, int y, int button) {
    Walk walk(*this);
    GUIMenu* menu = openMenu;
    // A left release is the menu's only after a press on it: the release of the click whose press
    // opened the menu is the opener's (a drop-down list laid over its own box picks nothing from
    // it), and one after a press elsewhere ends that press.
    if (MenuTakes(x, y) && (button != 0 || pressedOnOpenMenu)) {
        openMenu->DispatchRelease(x, y, button);
    } else {
        // Releases reach every control: the open menu, which does not take this one, sits it out.
        GUIMenu* sittingOut = menu != nullptr && !menu->HasFlag(GUIControlFlag::Disabled) ? menu : nullptr;
        if (sittingOut)
            sittingOut->AddFlags(GUIControlFlag::Disabled);
        root->DispatchRelease(x, y, button);
        if (sittingOut)
            sittingOut->ClearFlags(GUIControlFlag::Disabled);
    }
    if (button == 0 && menu != nullptr && menu == openMenu) {
        openMenu = nullptr;
        root->RemoveChild(menu, true);
    }
}

void KGUI::OnMouseMove(int x, int y) {
    ++pointerMoves;
    {
        Walk walk(*this);
        root->DispatchMouseMove(x, y);
    }
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
}

void KGUI::OnMouseWheel(int delta) {
    Walk walk(*this);
    root->DispatchScroll(static_cast<int>(mouseX), static_cast<int>(mouseY), delta);
}

bool KGUI::OnKeyDown(int key, int character, bool ctrl, bool shift) {
    Walk walk(*this);
    const int typed = character & 0xffff;
    // A message box that is closing is gone for the keys as for the pointer.
    const GUIControl* box = FindWindow(MessageBoxId);
    const int defaultId = box != nullptr && !box->IsInClosing() ? MessageBoxButtonId : defaultButtonId;
    bool pressedButton = false;
    if (typed == SDLK_RETURN && defaultId > 0) {
        pressedButton = ClickDefaultButton(defaultId);
    } else if (typed == SDLK_TAB) {
        MoveFocus();
    } else if (KeyFocus() != nullptr) {
        StepFocusedList(key);
    }
    if (GUIControl* target = KeyFocus()) {
        target->SendKeyDown(key);
    }
    if (KeyFocus() != nullptr) {
        EditFocusedTextbox(key, character, ctrl, shift);
    }
    if (KeyFocus() != nullptr) {
        TypeAheadFocusedList(key, character);
    }
    return pressedButton;
}

GUIControl* KGUI::KeyFocus() const {
    return focus != nullptr && !focus->IsInClosing() ? focus : nullptr;
}

bool KGUI::WasDrawnShown(const GUIControl& window) const {
    return window.parent == root && std::find(shownWhenDrawn.begin(), shownWhenDrawn.end(), window.serial) !=
                                        shownWhenDrawn.end();
}

bool KGUI::IsQueuedToGo(const GUIControl& control) const {
    return std::find(removeQueue.begin(), removeQueue.end(), &control) != removeQueue.end();
}

// Enter clicks only a button the player could click: one that is shown and enabled, together with
// every control above it, in a window that is not closing. A disabled button stays disabled for
// the keyboard too.
bool KGUI::ClickDefaultButton(int id) {
    GUIButton* button = FindDefaultButton(id);
    if (button == nullptr || button->HasFlagInChain(GUIControlFlag::Hidden | GUIControlFlag::Disabled)) {
        return false;
    }
    button->Click(-1, -1);
    return true;
}

void KGUI::SetTooltipArea(int ownerKey, int areaKey, float x, float y, float w, float h,
                          const std::list<std::string>& lines) {
    tooltipAreas[{ownerKey, areaKey}] = TooltipArea{x, y, w, h, lines, nullptr};
}

void KGUI::SetTooltipAreaText(TooltipAreaText area) {
    SetTooltipArea(area.ownerKey, area.areaKey, area.x, area.y, area.w, area.h, {std::move(area.text)});
}

void KGUI::RemoveTooltipArea(int ownerKey, int areaKey) {
    tooltipAreas.erase({ownerKey, areaKey});
}

void KGUI::RemoveTooltipAreas(int ownerKey) {
    auto first = tooltipAreas.lower_bound({ownerKey, std::numeric_limits<int>::min()});
    auto last = first;
    while (last != tooltipAreas.end() && last->first.first == ownerKey) {
        if (currentAreaTooltip && currentAreaTooltip->lines == last->second.lines) {
            currentAreaTooltip.reset();
        }
        ++last;
    }
    tooltipAreas.erase(first, last);
}

void KGUI::ClearTooltips() {
    currentAreaTooltip.reset();
    tooltipAreas.clear();
    shownTooltip.reset();
    shownOwnerKey = 0;
    shownAreaKey = 0;
}

void KGUI::ShowTooltipText(int ownerKey, int areaKey, int x, int y, std::string text) {
    shownTooltip =
        std::make_unique<TooltipArea>(TooltipArea{static_cast<float>(x), static_cast<float>(y), TooltipSize,
                                                  TooltipSize, SplitToList(text, "\n"), nullptr});
    shownOwnerKey = ownerKey;
    shownAreaKey = areaKey;
}

void KGUI::ShowTooltipControl(int ownerKey, int areaKey, int x, int y, GUIControl* control) {
    shownTooltip = std::make_unique<TooltipArea>(
        TooltipArea{static_cast<float>(x), static_cast<float>(y), TooltipSize, TooltipSize, {}, control});
    shownOwnerKey = ownerKey;
    shownAreaKey = areaKey;
}

void KGUI::HideTooltip(int ownerKey, int areaKey) {
    if (shownOwnerKey == ownerKey && shownAreaKey == areaKey) {
        shownTooltip.reset();
        shownOwnerKey = 0;
        shownAreaKey = 0;
    }
}

void KGUI::SetControlTooltipsEnabled(bool enabled) {
    controlTooltipsEnabled = enabled;
}

void KGUI::UpdateHoverTooltip() {
    const int mx = static_cast<int>(mouseX);
    const int my = static_cast<int>(mouseY);
    if (currentAreaTooltip && Inside(*currentAreaTooltip, mx, my)) {
        return;
    }
    currentAreaTooltip.reset();

    GUIControl* hovered = root->HitTest(mouseX, mouseY);
    if (hovered != nullptr && hovered->HasTooltipText()) {
        ShowTooltipText(TooltipKeyOfControl, TooltipKeyOfControl, mx, my, hovered->GetTooltipText());
        return;
    }
    if (hovered != nullptr && hovered->HasTooltip()) {
        ShowTooltipControl(TooltipKeyOfControl, TooltipKeyOfControl, mx, my, hovered->GetTooltip());
        return;
    }
    if (shownOwnerKey == TooltipKeyOfControl && shownAreaKey == TooltipKeyOfControl) {
        HideTooltip(TooltipKeyOfControl, TooltipKeyOfControl);
    }
    auto area = std::find_if(tooltipAreas.begin(), tooltipAreas.end(),
                             [mx, my](const auto& entry) { return Inside(entry.second, mx, my); });
    if (area == tooltipAreas.end()) {
        return;
    }
    // Areas of a window show only where the window itself lies under the mouse.
    if (hovered != nullptr && !hovered->ContainsSerial(area->first.first)) {
        return;
    }
    currentAreaTooltip = area->second;
}

void KGUI::DrawTooltips() {
    Walk walk(*this);
    UpdateHoverTooltip();
    if (openMenu != nullptr) {
        return;
    }
    if (currentAreaTooltip) {
        DrawTooltip(*currentAreaTooltip, static_cast<int>(mouseX), static_cast<int>(mouseY));
    }
    if (shownTooltip) {
        DrawTooltip(*shownTooltip, static_cast<int>(shownTooltip->x), static_cast<int>(shownTooltip->y));
    }
}

void KGUI::DrawTooltip(const TooltipArea& tooltip, int px, int py) {
    if (tooltip.control == nullptr) {
        DrawTextTooltip(tooltip.lines, px, py);
        return;
    }
    if (!controlTooltipsEnabled) {
        return;
    }
    GUIControl* control = tooltip.control;
    control->Measure();
    control->Layout();
    if (control->width <= 0) {
        return;
    }
    KWindow* window = GetWindow();
    control->SetPosition(px + TooltipOffset, py + TooltipOffset);
    if (control->x + control->width >= window->GetWidth()) {
        control->x = px - control->width;
    }
    if (control->y + control->height >= window->GetHeight()) {
        control->y = py - control->height;
    }
    // A panel turned to the pointer's other side may still reach past the left or top edge.
    control->x = std::max(0, std::min(control->x, window->GetWidth() - control->width));
    control->y = std::max(0, std::min(control->y, window->GetHeight() - control->height));
    control->Layout();
    control->Process();
}

void KGUI::DrawTextTooltip(const std::list<std::string>& lines, int px, int py) {
    KWindow* window = GetWindow();
    int w = 20;
    for (const std::string& line : lines) {
        w = std::max(w, DefaultTextWidth(window, line) + 20);
    }
    const int h = 20 + 15 * static_cast<int>(lines.size());
    const int y = std::max(py - h, 0);
    int x = px;
    if (px + w > window->GetWidth() - 5) {
        x = window->GetWidth() - w - 5;
    }
    KGraphics* graphics = window->GetGraphics();
    if (theme != nullptr) {
        theme->DrawFrame(graphics, x, y, w, h, TooltipEdge, TooltipEdge, TooltipFill, GUIFrameKind::Tooltip, 0);
    }
    Color colour = Color::FromValue(TooltipText);
    int lineY = y + 10;
    for (const std::string& line : lines) {
        graphics->DrawText(line, x + 10, lineY, &colour, true, nullptr);
        lineY += 15;
    }
}

void KGUI::ShowMessageBox(std::string title, std::string text) {
    // A box that is closing is gone to the player: the message gets a box of its own.
    FinishRemoval(MessageBoxId);
    KWindow* window = GetWindow();
    const int textWidth = DefaultTextWidth(window, text);
    if (GUIDialog* box = FindWindow(MessageBoxId)) {
        // A button held on the old message must not press what the box now says.
        box->ForgetInput();
        box->SetTitle(std::move(title));
        root->BringToFront(box);
        if (auto* label = dynamic_cast<GUIText*>(box->FindById(MessageBoxTextId))) {
            label->text = std::move(text);
            label->SetPosition(box->x + 135 - textWidth / 2, box->y + 35);
        }
        // The plain "Close" again, whatever an earlier use made of it ("Patch").
        if (auto* button = dynamic_cast<GUIButton*>(box->FindById(MessageBoxButtonId))) {
            button->ClearFlags(GUIControlFlag::Disabled);
            MakeCloseButton(*button);
        }
        return;
    }

    const int bx = window->GetWidth() / 2 - 135;
    const int by = window->GetHeight() / 2 - 100;
    auto* box = new GUIDialog;
    box->SetRect(bx, by, 270, 100);
    box->SetTitle(std::move(title));
    box->id = MessageBoxId;
    AddControl(box, true);
    box->afterDrawCallback = DrawMessageBoxPanel;
    box->afterDrawContext = this;

    auto* label = new GUIText;
    label->SetRect(bx + 135 - textWidth / 2, by + 35, 0, 0);
    label->text = std::move(text);
    label->id = MessageBoxTextId;
    box->AddChild(label, true);

    auto* button = new GUIButton;
    button->SetRect(bx + 85, by + 65, 100, 25);
    MakeCloseButton(*button);
    button->id = MessageBoxButtonId;
    box->AddChild(button, true);
}

void KGUI::MakeCloseButton(GUIButton& button) {
    button.SetText("Close");
    button.clickCallback = OnMessageBoxClose;
    button.clickContext = this;
    button.onClick = nullptr;
}

void KGUI::CloseMessageBox() {
    RemoveLater(MessageBoxId);
}

void KGUI::OnMessageBoxClose(void* context) {
    static_cast<KGUI*>(context)->RemoveLater(MessageBoxId);
}

void KGUI::DrawMessageBoxPanel(void* context) {
    auto* gui = static_cast<KGUI*>(context);
    GUIControl* box = gui->FindWindow(MessageBoxId);
    if (box == nullptr) {
        return;
    }
    gui->GetWindow()->GetGraphics()->DrawBevelBox(box->x + 10, box->y + 28, box->requestedWidth - 20,
                                                  box->requestedHeight - 71, gui->root->darkColor,
                                                  gui->root->lightColor, MessagePanelFill);
}
