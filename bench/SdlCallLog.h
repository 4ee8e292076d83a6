#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The SDL render calls a program makes, written down so that they can be made again straight on
// SDL; pixels written into a locked texture count as an upload of them. A program built with SdlCallLog.cpp defines SDL's drawing and render-state calls itself:
// the client's calls land there first, are written down while recording, and are passed on to
// SDL's own. Reading calls (the getters) are not written down: a program that replays knows its
// state.
struct SdlCall {
    enum Kind {
        TextureColour,
        TextureAlpha,
        TextureBlend,
        DrawColour,
        DrawBlend,
        Clear,
        Copy,
        CopyRotated,
        OutlineRect,
        FillRect,
        Geometry,
        Clip,
        Target,
        Present,
        Upload,
        // Made or destroyed a texture: a frame that does cannot be replayed.
        TextureLife,
    };

    Kind kind = Clear;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Rectangle arguments; a null one is left out.
    bool hasSource = false;
    bool hasDest = false;
    SDL_Rect source{};
    SDL_Rect dest{};
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    double angle = 0;
    bool hasCentre = false;
    SDL_Point centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<uint8_t> pixels;
    int pitch = 0;
};

class SdlCallLog {
public:
    static SdlCallLog& Instance();

    // Every call from Start to Stop is written down, replacing what was.
    void Start();
    void Stop();
    bool IsRecording() const { return recording; }
    void Add(SdlCall call);
    const std::vector<SdlCall>& Calls() const { return calls; }
    // Calls of one kind written down.
    size_t Count(SdlCall::Kind kind) const;
    // Render calls made since the program started, written down or not.
    uint64_t Made() const { return made; }
    void CountMade() { ++made; }

    // Makes every call written down again, in order, straight on SDL; answers how many it made.
    size_t Replay() const;

private:
    bool recording = false;
    uint64_t made = 0;
    std::vector<SdlCall> calls;
};
