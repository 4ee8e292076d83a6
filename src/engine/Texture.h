#pragma once
#include <cstdint>
#include <functional>
#include <memory>

struct IDirect3DTexture9;
struct SDL_Texture;

// One GPU texture. Each engine fills only its own handle; the extents describe where the opaque
// part of the picture lies (see SpriteStore::CreateTexture).
struct Texture {
    uint32_t glName = 0;
    uint32_t glFramebuffer = 0; // the OpenGL engine's framebuffer object of a render target
    uint16_t width = 1;
    uint16_t height = 1;
    uint16_t extentX = 0; // width minus the leftmost column holding a visible pixel
    uint16_t extentY = 0; // highest stored row (from the bottom) holding a visible pixel
    bool translucent = false;
    IDirect3DTexture9* d3dTexture = nullptr;
    SDL_Texture* sdlTexture = nullptr;
    // Which upload the pixels came from: engines give every upload a new number, so a texture
    // made again, even at the address of a freed one, is never taken for the old picture.
    uint64_t revision = 0;

    static uint64_t NextRevision();
    // Told just before any texture gives back its handles, while they still work; empty when
    // nobody listens (the frame recorder listens while it holds draws of textures).
    static std::function<void(Texture*)> beforeRelease;

    // How the Direct3D layer gives back its textures; set by that layer when it exists.
    static void (*releaseDirect3DTexture)(IDirect3DTexture9* texture);

    // Frees whichever GPU handles exist; the owner then deletes the record.
    void Release();
};

// Frees the GPU handles, then the record: the deleter of textures someone owns.
struct TextureDeleter {
    void operator()(Texture* texture) const {
        texture->Release();
        delete texture;
    }
};
using OwnedTexture = std::unique_ptr<Texture, TextureDeleter>;
