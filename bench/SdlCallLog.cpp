/*
 * Defines SDL's drawing and texture functions in the program itself, so that its calls arrive here
 * first, and passes them on to the library's own functions. The wrappers, but for the lock, count
 * the call and, between Start and Stop, write it down with copies of its rectangles, vertices and
 * pixels. Replay makes the stored calls again straight on the library, so a replay is neither
 * counted nor written down. The log, the table of library functions and the slot for a locked
 * texture are shared by the whole program. Textures and renderers are kept as bare pointers and
 * must outlive the replay.
 */
#include "SdlCallLog.h"

#include <dlfcn.h>

#include <utility>

namespace {

// SDL's own function of that name, past this program's definition.
template <typename Function> Function* Find(Function*, const char* name) {
    // RTLD_NEXT searches the libraries after this program. An ordinary lookup could find the
    // wrapper itself, which would then call itself without end. The unnamed parameter only gives
    // the template the function's type.
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// A wrapper needs its entry here and the name must match SDL's exactly, since dlsym looks it up as
// text while the program runs.
struct RealSdl {
    decltype(&SDL_SetTextureColorMod) textureColour = Find(&SDL_SetTextureColorMod, "SDL_SetTextureColorMod");
    decltype(&SDL_SetTextureAlphaMod) textureAlpha = Find(&SDL_SetTextureAlphaMod, "SDL_SetTextureAlphaMod");
    decltype(&SDL_SetTextureBlendMode) textureBlend =
        Find(&SDL_SetTextureBlendMode, "SDL_SetTextureBlendMode");
    decltype(&SDL_SetRenderDrawColor) drawColour = Find(&SDL_SetRenderDrawColor, "SDL_SetRenderDrawColor");
    decltype(&SDL_SetRenderDrawBlendMode) drawBlend =
        Find(&SDL_SetRenderDrawBlendMode, "SDL_SetRenderDrawBlendMode");
    decltype(&SDL_RenderClear) clear = Find(&SDL_RenderClear, "SDL_RenderClear");
    decltype(&SDL_RenderCopy) copy = Find(&SDL_RenderCopy, "SDL_RenderCopy");
    decltype(&SDL_RenderCopyEx) copyRotated = Find(&SDL_RenderCopyEx, "SDL_RenderCopyEx");
    decltype(&SDL_RenderDrawRect) outlineRect = Find(&SDL_RenderDrawRect, "SDL_RenderDrawRect");
    decltype(&SDL_RenderFillRect) fillRect = Find(&SDL_RenderFillRect, "SDL_RenderFillRect");
    decltype(&SDL_RenderGeometry) geometry = Find(&SDL_RenderGeometry, "SDL_RenderGeometry");
    decltype(&SDL_RenderSetClipRect) clip = Find(&SDL_RenderSetClipRect, "SDL_RenderSetClipRect");
    decltype(&SDL_SetRenderTarget) target = Find(&SDL_SetRenderTarget, "SDL_SetRenderTarget");
    decltype(&SDL_RenderPresent) present = Find(&SDL_RenderPresent, "SDL_RenderPresent");
    decltype(&SDL_UpdateTexture) upload = Find(&SDL_UpdateTexture, "SDL_UpdateTexture");
    decltype(&SDL_LockTexture) lock = Find(&SDL_LockTexture, "SDL_LockTexture");
    decltype(&SDL_UnlockTexture) unlock = Find(&SDL_UnlockTexture, "SDL_UnlockTexture");
    decltype(&SDL_CreateTexture) create = Find(&SDL_CreateTexture, "SDL_CreateTexture");
    decltype(&SDL_DestroyTexture) destroy = Find(&SDL_DestroyTexture, "SDL_DestroyTexture");
};

// The table is filled at the first call and kept, so later calls pay for no lookup.
const RealSdl& Real() {
    static const RealSdl real;
    return real;
}

// The inverse of KeepRect: a rectangle that was null is passed as null again, which SDL takes as
// the whole texture or target, or as clipping switched off. The pointer leads into the stored
// call, so it holds only while the log is unchanged.
const SDL_Rect* Rect(bool present, const SDL_Rect& rect) {
    return present ? &rect : nullptr;
}

// Counts a call as made; true while calls are written down.
bool Recording() {
    SdlCallLog& log = SdlCallLog::Instance();
    log.CountMade();
    return log.IsRecording();
}

// A call of that kind with its renderer and texture, to be written down by Log.
SdlCall Call(SdlCall::Kind kind, SDL_Renderer* renderer, SDL_Texture* texture) {
    SdlCall call;
    call.kind = kind;
    call.renderer = renderer;
    call.texture = texture;
    return call;
}

// Takes the call by value and moves it on, so that its vertices and pixels are not copied a second
// time.
void Log(SdlCall call) {
    SdlCallLog::Instance().Add(std::move(call));
}

// Copies the rectangle because the caller's may be gone by the replay. With a null one, only the
// flag is set and the target keeps its zeros.
void KeepRect(const SDL_Rect* from, bool& present, SDL_Rect& to) {
    present = from != nullptr;
    if (from)
        to = *from;
}

} // namespace

// SDL's function signatures have no room for a log to be passed in, so the wrappers reach this
// single one.
SdlCallLog& SdlCallLog::Instance() {
    static SdlCallLog log;
    return log;
}

// Drops the calls of the previous recording, so that a new attempt holds one frame only. The count
// of calls made is left alone, as its readers take differences.
void SdlCallLog::Start() {
    calls.clear();
    recording = true;
}

// The calls stay after this, for Count and Replay to read.
void SdlCallLog::Stop() {
    recording = false;
}

void SdlCallLog::Add(SdlCall call) {
    if (recording)
        calls.push_back(std::move(call));
}

size_t SdlCallLog::Count(SdlCall::Kind kind) const {
    size_t count = 0;
    for (const SdlCall& call : calls)
        count += call.kind == kind ? 1 : 0;
    return count;
}

// Makes the calls in their recorded order, because a draw depends on the colours, blend modes,
// clip and target set before it. The log is not changed, so one recording can be replayed many
// times. The result is the number of calls made again, which the caller compares with the number
// written down.
size_t SdlCallLog::Replay() const {
    const RealSdl& sdl = Real();
    size_t made = 0;
    for (const SdlCall& c : calls) {
        switch (c.kind) {
        case SdlCall::TextureColour:
            sdl.textureColour(c.texture, c.r, c.g, c.b);
            break;
        case SdlCall::TextureAlpha:
            sdl.textureAlpha(c.texture, c.a);
            break;
        case SdlCall::TextureBlend:
            sdl.textureBlend(c.texture, c.blend);
            break;
        case SdlCall::DrawColour:
            sdl.drawColour(c.renderer, c.r, c.g, c.b, c.a);
            break;
        case SdlCall::DrawBlend:
            sdl.drawBlend(c.renderer, c.blend);
            break;
        case SdlCall::Clear:
            sdl.clear(c.renderer);
            break;
        case SdlCall::Copy:
            sdl.copy(c.renderer, c.texture, Rect(c.hasSource, c.source), Rect(c.hasDest, c.dest));
            break;
        case SdlCall::CopyRotated:
            sdl.copyRotated(c.renderer, c.texture, Rect(c.hasSource, c.source), Rect(c.hasDest, c.dest),
                            c.angle, c.hasCentre ? &c.centre : nullptr, c.flip);
            break;
        case SdlCall::OutlineRect:
            sdl.outlineRect(c.renderer, Rect(c.hasDest, c.dest));
            break;
        case SdlCall::FillRect:
            sdl.fillRect(c.renderer, Rect(c.hasDest, c.dest));
            break;
        case SdlCall::Geometry:
            // Empty indices go back as null, which tells SDL to take the vertices in their order.
            sdl.geometry(c.renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                         c.indices.empty() ? nullptr : c.indices.data(), static_cast<int>(c.indices.size()));
            break;
        case SdlCall::Clip:
            sdl.clip(c.renderer, Rect(c.hasDest, c.dest));
            break;
        case SdlCall::Target:
            sdl.target(c.renderer, c.texture);
            break;
        case SdlCall::Present:
            sdl.present(c.renderer);
            break;
        case SdlCall::Upload:
            // Serves both SDL_UpdateTexture and the unlocking of a texture, which are written down
            // alike.
            sdl.upload(c.texture, Rect(c.hasDest, c.dest), c.pixels.data(), c.pitch);
            break;
        case SdlCall::TextureLife:
            // Skips the count below as well. A frame of 200 calls with one texture created gives
            // 199, so ReplayFailure sees the difference and the caller records another frame.
            continue;
        }
        ++made;
    }
    return made;
}

namespace {

// Pixels written into a locked texture are written down as an upload when it is unlocked.
struct Locked {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    bool hasRect = false;
    void* pixels = nullptr;
    int pitch = 0;
};
// Filled by a successful lock and emptied by the next unlock, since SDL_UnlockTexture is given
// neither the pixels nor the rectangle.
Locked locked;

} // namespace

extern "C" {

// The pattern of the wrappers below: count, write down when recording, then call the library and
// hand back its result. Recording() has to run on every call, as it also does the counting. The
// renderer stays null here because SDL takes only the texture.
int SDLCALL SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::TextureColour, nullptr, texture);
        call.r = r, call.g = g, call.b = b;
        Log(std::move(call));
    }
    return Real().textureColour(texture, r, g, b);
}

int SDLCALL SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::TextureAlpha, nullptr, texture);
        call.a = alpha;
        Log(std::move(call));
    }
    return Real().textureAlpha(texture, alpha);
}

int SDLCALL SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::TextureBlend, nullptr, texture);
        call.blend = blendMode;
        Log(std::move(call));
    }
    return Real().textureBlend(texture, blendMode);
}

int SDLCALL SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::DrawColour, renderer, nullptr);
        call.r = r, call.g = g, call.b = b, call.a = a;
        Log(std::move(call));
    }
    return Real().drawColour(renderer, r, g, b, a);
}

int SDLCALL SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::DrawBlend, renderer, nullptr);
        call.blend = blendMode;
        Log(std::move(call));
    }
    return Real().drawBlend(renderer, blendMode);
}

int SDLCALL SDL_RenderClear(SDL_Renderer* renderer) {
    if (Recording())
        Log(Call(SdlCall::Clear, renderer, nullptr));
    return Real().clear(renderer);
}

int SDLCALL SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                           const SDL_Rect* dstrect) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::Copy, renderer, texture);
        KeepRect(srcrect, call.hasSource, call.source);
        KeepRect(dstrect, call.hasDest, call.dest);
        Log(std::move(call));
    }
    return Real().copy(renderer, texture, srcrect, dstrect);
}

int SDLCALL SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                             const SDL_Rect* dstrect, const double angle, const SDL_Point* center,
                             const SDL_RendererFlip flip) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::CopyRotated, renderer, texture);
        KeepRect(srcrect, call.hasSource, call.source);
        KeepRect(dstrect, call.hasDest, call.dest);
        call.angle = angle;
        call.hasCentre = center != nullptr;
        // A null centre means the middle of the destination, so the flag keeps it apart from a
        // centre at 0, 0.
        if (center)
            call.centre = *center;
        call.flip = flip;
        Log(std::move(call));
    }
    return Real().copyRotated(renderer, texture, srcrect, dstrect, angle, center, flip);
}

int SDLCALL SDL_RenderDrawRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::OutlineRect, renderer, nullptr);
        KeepRect(rect, call.hasDest, call.dest);
        Log(std::move(call));
    }
    return Real().outlineRect(renderer, rect);
}

int SDLCALL SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::FillRect, renderer, nullptr);
        KeepRect(rect, call.hasDest, call.dest);
        Log(std::move(call));
    }
    return Real().fillRect(renderer, rect);
}

int SDLCALL SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                               int num_vertices, const int* indices, int num_indices) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::Geometry, renderer, texture);
        // The arrays belong to the caller, who may refill them for the next draw, so their
        // contents are copied.
        if (vertices && num_vertices > 0)
            call.vertices.assign(vertices, vertices + num_vertices);
        if (indices && num_indices > 0)
            call.indices.assign(indices, indices + num_indices);
        Log(std::move(call));
    }
    return Real().geometry(renderer, texture, vertices, num_vertices, indices, num_indices);
}

int SDLCALL SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::Clip, renderer, nullptr);
        KeepRect(rect, call.hasDest, call.dest);
        Log(std::move(call));
    }
    return Real().clip(renderer, rect);
}

int SDLCALL SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    // A null texture is written down as it is: it sets drawing back to the window.
    if (Recording())
        Log(Call(SdlCall::Target, renderer, texture));
    return Real().target(renderer, texture);
}

void SDLCALL SDL_RenderPresent(SDL_Renderer* renderer) {
    // ReplayFailure takes the renderer from the last call of the log, so the call that closes a
    // frame has to carry it.
    if (Recording())
        Log(Call(SdlCall::Present, renderer, nullptr));
    Real().present(renderer);
}

int SDLCALL SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    if (Recording()) {
        SdlCall call = Call(SdlCall::Upload, nullptr, texture);
        KeepRect(rect, call.hasDest, call.dest);
        int rows = 0;
        // Without a rectangle the upload covers the whole texture, so the number of rows comes
        // from the texture's height. SDL_QueryTexture has no wrapper and adds nothing to the
        // count.
        if (rect)
            rows = rect->h;
        else
            SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &rows);
        if (pixels && rows > 0 && pitch > 0) {
            const auto* bytes = static_cast<const uint8_t*>(pixels);
            call.pixels.assign(bytes, bytes + static_cast<size_t>(rows) * static_cast<size_t>(pitch));
        }
        call.pitch = pitch;
        Log(std::move(call));
    }
    return Real().upload(texture, rect, pixels, pitch);
}

int SDLCALL SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
    // The library goes first here, because the address and pitch to remember exist only after it
    // has locked the texture. The lock is not counted: with its unlock it makes one upload.
    int result = Real().lock(texture, rect, pixels, pitch);
    if (result == 0 && pixels && pitch) {
        locked = {texture, {}, false, *pixels, *pitch};
        KeepRect(rect, locked.hasRect, locked.rect);
    }
    return result;
}

void SDLCALL SDL_UnlockTexture(SDL_Texture* texture) {
    // Recording() stands first so that the unlock is counted even when the texture does not match
    // the slot.
    if (Recording() && texture == locked.texture && locked.pixels) {
        SdlCall call = Call(SdlCall::Upload, nullptr, texture);
        call.hasDest = locked.hasRect;
        call.dest = locked.rect;
        int rows = 0;
        if (locked.hasRect)
            rows = locked.rect.h;
        else
            SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &rows);
        // The pixels are read before the library's unlock, after which the address is no longer
        // valid. By now the program has written them, which it had not yet done at the lock.
        const auto* bytes = static_cast<const uint8_t*>(locked.pixels);
        if (rows > 0 && locked.pitch > 0)
            call.pixels.assign(bytes, bytes + static_cast<size_t>(rows) * static_cast<size_t>(locked.pitch));
        call.pitch = locked.pitch;
        Log(std::move(call));
    }
    // Cleared whether or not the call was written down, so that a later unlock cannot use an old
    // address.
    locked = {};
    Real().unlock(texture);
}

SDL_Texture* SDLCALL SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    // Written down only so that the replay falls short by one. Made again, it would return a new
    // texture that no stored call names.
    if (Recording())
        Log(Call(SdlCall::TextureLife, renderer, nullptr));
    return Real().create(renderer, format, access, w, h);
}

void SDLCALL SDL_DestroyTexture(SDL_Texture* texture) {
    // Not made again either: the texture can be destroyed only once, while the log may be replayed
    // many times.
    if (Recording())
        Log(Call(SdlCall::TextureLife, nullptr, texture));
    Real().destroy(texture);
}

} // extern "C"
