#pragma once
#include "GuiTestWindow.h"
#include "TempFolder.h"
#include "WorldFixture.h"

#include "engine/GraphicsFileWriter.h"
#include "engine/SpriteStore.h"
#include "world/Animation.h"
#include "world/OutfitLooks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The world fixture drawing into a recording engine, with sprites at chosen ids (every other id
// has no picture). The outfit looks compose from the same window while the fixture lives.
class WorldDrawing : public WorldFixture {
public:
    WorldDrawing() : engine(InstallRecordingEngine(window)) {
        window.SetSize(900, 600);
        map.window = &window;
        map.animations = &animations;
        animations.SetMap(&map);
        OutfitLooks::GetInstance()->SetWindow(&window);
    }
    ~WorldDrawing() { OutfitLooks::GetInstance()->SetWindow(nullptr); }

    // Makes the sprite file: each id gets its picture, gaps get none.
    void Sprites(const std::map<unsigned, Image>& pictures) {
        GraphicsFileWriter writer(1);
        unsigned last = pictures.empty() ? 0 : pictures.rbegin()->first;
        for (unsigned id = 1; id <= last; ++id) {
            auto found = pictures.find(id);
            if (found == pictures.end())
                writer.AddPayload(0, 0, {});
            else
                ASSERT_TRUE(writer.AddSprite(found->second));
        }
        ASSERT_TRUE(writer.Save(folder.File("sprites.gfx")));
        ASSERT_EQ(window.GetSpriteStore()->Load(folder.File("sprites.gfx")), 1u);
        known.clear();
        for (const auto& [id, picture] : pictures)
            known.push_back(id);
    }

    // Draws one frame of the floors and gives the sprite drawn by each texture call, with its
    // position, as "id@x,y"; textures that are no sprite of ours read "?".
    std::vector<std::string> DrawnSprites() {
        engine.Reset();
        map.DrawFloors();
        return SpritesOf(engine.calls);
    }

    // A copy of the calls: naming the textures may upload sprites, which the engine records.
    std::vector<std::string> SpritesOf(std::vector<RecordingGraphicsEngine::Call> calls) {
        std::map<const Texture*, unsigned> names;
        for (unsigned id : known)
            names[window.GetSpriteStore()->GetTexture(id)] = id;
        std::vector<std::string> drawn;
        for (const auto& call : calls) {
            if (call.op != "DrawTexture")
                continue;
            auto found = names.find(call.texture);
            std::string name = found == names.end() ? "?" : std::to_string(found->second);
            std::string args = call.args.substr(call.args.find(',') + 2);
            drawn.push_back(name + "@" + args.substr(0, args.find(',', args.find(',') + 1)));
        }
        return drawn;
    }

    // The screen point of a square as DrawnSprites writes it: "x, y" of its top-left corner.
    std::string At(Position p, int dx = 0, int dy = 0) const {
        int c = p.x - (Start.x - LocalPlayer::OriginColumn);
        int r = p.y - (Start.y - LocalPlayer::OriginRow);
        return std::to_string(c * 32 + map.viewX + dx) + ", " + std::to_string(r * 32 + map.viewY + dy);
    }

    KWindow window;
    RecordingGraphicsEngine& engine;
    Animation animations;

private:
    TempFolder folder;
    std::vector<unsigned> known;
};
