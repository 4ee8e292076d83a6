#include "DemoGraphics.h"

#include "AnimalArt.h"
#include "BestiaryArt.h"
#include "CharacterArt.h"
#include "ConditionArt.h"
#include "CraftingArt.h"
#include "DialogArt.h"
#include "GlyphSheet.h"
#include "InterfaceArt.h"
#include "LibraryArt.h"
#include "LoginArt.h"
#include "MarketArt.h"
#include "OutfitArt.h"
#include "OverlayArt.h"
#include "SpellArt.h"
#include "WorldArt.h"
#include "engine/GraphicsFileWriter.h"

#include <cstdio>
#include <functional>
#include <map>

namespace {

using Painter = std::function<Image()>;

Painter Font(const char* file, int pixelSize, bool widthMarkers = true) {
    return [=] { return MakeGlyphSheet({file, pixelSize, widthMarkers}); };
}

// Sprite id -> how it is drawn.
std::map<unsigned, Painter> DemoSprites() {
    return {
        // Fonts: "Modern", "Modern Large" and their small companion, "Book", "Book Large",
        // "Classic", and the action bar's key label font.
        {14553, Font("DejaVuSans.ttf", 11)},
        {14550, Font("DejaVuSans.ttf", 13)},
        {14552, Font("DejaVuSans-Bold.ttf", 9)},
        {14554, Font("DejaVuSansCondensed.ttf", 12)},
        {14551, Font("DejaVuSansCondensed.ttf", 14)},
        {2, Font("DejaVuSans-Bold.ttf", 11)},
        {12524, Font("DejaVuSansCondensed-Bold.ttf", 9, false)},
        // Window backgrounds the player chooses from.
        {1373, [] { return MakeSkin(Skin::Earth); }},
        {1374, [] { return MakeSkin(Skin::Dust); }},
        {5762, [] { return MakeSkin(Skin::DarkScratches); }},
        {5763, [] { return MakeSkin(Skin::LightStripes); }},
        {5764, [] { return MakeSkin(Skin::DarkStripes); }},
        {14556, [] { return MakeSkin(Skin::ModernSlate); }},
        {14557, [] { return MakeSkin(Skin::ModernDark); }},
        // Arrow icons of scroll bars, tab strips and selectors.
        {5, [] { return MakeArrowIcon(ArrowDirection::Up); }},
        {6, [] { return MakeArrowIcon(ArrowDirection::Down); }},
        {8, [] { return MakeArrowIcon(ArrowDirection::Left); }},
        {9, [] { return MakeArrowIcon(ArrowDirection::Right); }},
        // The close button of the side windows' title bars.
        {169, [] { return MakeCloseIcon(); }},
        // Cursors: dragging and hovering.
        {403, [] { return MakeCursor(CursorKind::Drag); }},
        {12981, [] { return MakeCursor(CursorKind::Hover); }},
        // Mouse-mode pictures: smart cursor and classic.
        {11164, [] { return MakeMousePicture(true); }},
        {11169, [] { return MakeMousePicture(false); }},
        // The login screen.
        {3, [] { return MakeLoginBackground(LoginScene::MountainDusk); }},
        {14559, [] { return MakeLoginBackground(LoginScene::HarbourNight); }},
        {14560, [] { return MakeLoginBackground(LoginScene::CastleDawn); }},
        {9783, [] { return MakeLogo(); }},
        {11926, [] { return MakeLoginIcon(LoginIcon::Forget); }},
        {10312, [] { return MakeLoginIcon(LoginIcon::SwitchMode); }},
        {14290, [] { return MakeLoginIcon(LoginIcon::SavedAccounts); }},
        {14299, [] { return MakeLoginIcon(LoginIcon::Password); }},
        // The login screen's dialogs: the multi-factor code, the crash-report question's three
        // frames, and the ribbon behind a timed banner.
        {13705, [] { return MakeAuthenticatorIcon(); }},
        {485, [] { return MakeBugIcon(0); }},
        {486, [] { return MakeBugIcon(1); }},
        {487, [] { return MakeBugIcon(2); }},
        {11228, [] { return MakeBannerRibbon(); }},
        // The book shown over the game view.
        {1812, [] { return MakeOpenBook(); }},
    };
}

// Joins the painters of one area of the demo world to the rest; false when an id is painted twice,
// which a plain merge would settle by dropping one picture unseen.
bool AddPainters(std::map<unsigned, Painter>& sprites, std::map<unsigned, Painter> more) {
    size_t before = sprites.size() + more.size();
    sprites.merge(more);
    for (const auto& [id, painter] : more)
        std::fprintf(stderr, "gfxpack: sprite %u is painted twice\n", id);
    return sprites.size() == before;
}

} // namespace

bool WriteDemoGraphics(const std::string& path) {
    std::map<unsigned, Painter> sprites = DemoSprites();
    bool disjoint = true;
    for (auto* area : {DemoOutfitSprites, DemoAnimalSprites, WorldSprites, DemoSpellSprites, DemoOverlaySprites,
                       DemoConditionSprites, DemoBestiarySprites, DemoCharacterSprites, DemoLibrarySprites,
                       DemoCraftingSprites, DemoMarketSprites})
        disjoint = AddPainters(sprites, area()) && disjoint;
    if (!disjoint)
        return false;
    Image empty;
    empty.Allocate(1, 1);
    empty.pixels[0] = empty.pixels[1] = empty.pixels[2] = empty.pixels[3] = 0;
    std::vector<uint8_t> placeholder = EncodeSpriteImage(empty);
    if (placeholder.empty())
        return false;

    GraphicsFileWriter writer(DemoGraphicsVersion);
    unsigned highest = sprites.rbegin()->first;
    for (unsigned id = 1; id <= highest; ++id) {
        auto found = sprites.find(id);
        if (found == sprites.end())
            writer.AddPayload(1, 1, placeholder);
        else if (!writer.AddSprite(found->second()))
            return false;
    }
    return writer.Save(path);
}
