/*
 * Shows one outfit from four sides at once. Four creatures share the outfit and differ in
 * direction; each draw puts them side by side into a capture, then draws that capture centred in
 * the frame, plain or enlarged. The zoom button's toggled flag is the zoom state itself, so the
 * button and the picture cannot disagree. The constructor makes the creatures and buttons, and the
 * other methods use them without null checks.
 */
#include "panels/OutfitPreview.h"

#include "engine/KGraphics.h"
#include "gui/GUIButton.h"
#include "world/Creature.h"
#include "world/Outfit.h"

namespace {

constexpr const char* PreviewName = "a preview";
constexpr int Facings[] = {1, 3, 2, 4};
constexpr int North = 3;
constexpr int East = 4;
constexpr const char* PlainZoomText = "1x";
constexpr const char* ZoomedText = "1.5x";
constexpr float ZoomFactor = 1.5f;
// The pictures stand this far into the capture, apart by a wide gap for small looks.
constexpr int CaptureMargin = 32;
constexpr int SmallLook = 32;
constexpr int WideGap = 32;
constexpr int NarrowGap = 8;
constexpr int LiftPlain = 32;
constexpr int LiftZoomed = 47;
// A look whose picture stands off its anchor: shifted in the capture, lifted in the frame.
constexpr int WideLook = 7741;
constexpr int WideLookShift = 16;
constexpr int WideLookLiftPlain = 10;
constexpr int WideLookLiftZoomed = 25;

} // namespace

OutfitPreview::OutfitPreview() {
    for (size_t i = 0; i < creatures.size(); ++i) {
        creatures[i] = std::make_unique<Creature>();
        creatures[i]->SetName(PreviewName);
        // Facings is indexed by creature, so it needs an entry for each one.
        creatures[i]->SetDirection(Facings[i]);
    }
    InitializeButtons();
}

OutfitPreview::~OutfitPreview() = default;

void OutfitPreview::InitializeButtons() {
    leftArrow = new GUIButton();
    leftArrow->SetIcon(LeftArrowIcon);
    // The callback is looked up at the click, so onArrow may be set or replaced after
    // construction.
    leftArrow->onClick = [this](int, int) {
        if (onArrow)
            onArrow(false);
    };
    rightArrow = new GUIButton();
    rightArrow->SetIcon(RightArrowIcon);
    rightArrow->onClick = [this](int, int) {
        if (onArrow)
            onArrow(true);
    };
    zoomButton = new GUIButton();
    zoomButton->SetText(PlainZoomText);
    zoomButton->onClick = [this](int, int) { ToggleZoom(); };
    for (GUIButton* button : {leftArrow, rightArrow, zoomButton})
        AddChild(button, true);
}

void OutfitPreview::ToggleZoom() {
    bool zoomed = !zoomButton->toggled;
    zoomButton->SetToggled(zoomed);
    zoomButton->SetText(zoomed ? ZoomedText : PlainZoomText);
}

bool OutfitPreview::IsZoomed() const {
    return zoomButton->toggled;
}

void OutfitPreview::SetOutfit(const Outfit& outfit) {
    for (const std::unique_ptr<Creature>& creature : creatures)
        creature->SetOutfit(outfit);
}

void OutfitPreview::SetArrowsVisible(bool visible) {
    leftArrow->SetFlag(GUIControlFlag::Hidden, !visible);
    rightArrow->SetFlag(GUIControlFlag::Hidden, !visible);
}

void OutfitPreview::Measure() {
    GUIFrame::Measure();
    if (requestedHeight == 0)
        height = PreferredHeight;
}

void OutfitPreview::Layout() {
    leftArrow->SetRect(x, y, ArrowWidth, height);
    rightArrow->SetRect(x + width - ArrowWidth, y, ArrowWidth, height);
    int zoomX = x + width - ArrowWidth - ZoomInset - ZoomWidth;
    // With the arrow hidden, the zoom button moves right into the freed space. SetArrowsVisible
    // only sets flags, so the move shows after the next layout.
    if (rightArrow->HasFlag(GUIControlFlag::Hidden))
        zoomX += ArrowWidth;
    zoomButton->SetRect(zoomX, y + ZoomInset, ZoomWidth, ZoomHeight);
    GUIFrame::Layout();
}

void OutfitPreview::Draw() {
    GUIFrame::Draw();
    KGraphics* graphics = GetGraphics();
    Creature& first = *creatures[0];
    int firstWidth = first.GetSpriteWidth();
    // A 32-pixel look gets a gap of 32 and a 64-pixel one a gap of 8.
    int gap = firstWidth <= SmallLook ? WideGap : NarrowGap;
    bool wideLook = first.GetOutfit().look == WideLook;
    graphics->BeginCapture();
    int captureX = CaptureMargin;
    for (const std::unique_ptr<Creature>& creature : creatures) {
        int direction = creature->GetDirection();
        int shift = wideLook && (direction == North || direction == East) ? WideLookShift : 0;
        creature->WalkOnTheSpot();
        creature->Draw(captureX + shift, CaptureMargin, 0, false, false, false);
        captureX += creature->GetSpriteWidth() + gap;
    }
    graphics->EndCapture();
    bool zoomed = IsZoomed();
    // Each picture counts with its gap, the last one too: a 32-pixel look gives (32 + 32) * 4 =
    // 256, or 384 when zoomed.
    float stripWidth = static_cast<float>((firstWidth + gap) * 4);
    float stripHeight = static_cast<float>(first.GetSpriteTextureHeight());
    if (zoomed) {
        stripWidth *= ZoomFactor;
        stripHeight *= ZoomFactor;
    }
    // Only the drawn size changes with zoom, while the captured area stays the same. The ratio of
    // ZoomedTarget to CaptureSource has to match ZoomFactor, or the centring below is off.
    int target = zoomed ? ZoomedTarget : CaptureSource;
    // The margin is taken off because the pictures start that far into the capture. At plain size,
    // with x 0, width 400 and a strip of 256, left is 200 - 128 - 32 = 40 and the first picture
    // lands at 72.
    int left = static_cast<int>(static_cast<float>(x + width / 2) - stripWidth / 2) - CaptureMargin;
    int top = static_cast<int>(static_cast<float>(y + height / 2 - (zoomed ? LiftZoomed : LiftPlain)) -
                               stripHeight / 2);
    if (wideLook)
        top -= zoomed ? WideLookLiftZoomed : WideLookLiftPlain;
    graphics->DrawCapture(left, top, target, target, CaptureSource, CaptureSource);
}
