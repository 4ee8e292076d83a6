/*
 * Stands in for a graphics device during a frame and turns draws into records, tagging them with a
 * state it tracks itself. Draws go through Keep, which stores them while holding and replays them
 * on the device while passing through. Calls whose result depends on pixels already drawn, or that
 * would change what a held draw shows, go through PassThrough first. That switch is one way: only
 * the next Start returns to holding. Start also installs a hook shared by the whole Texture type,
 * which Stop must remove.
 */
#include "engine/DrawRecorder.h"

#include "engine/Texture.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// The lists must fit the record: at most 11 values and 4 colours, since the copies check no
// bounds. Unused entries stay zero. The texture's revision is taken now, so a later upload can be
// told apart from the one this call saw. Keep fills in the state.
DrawRecord MakeRecord(DrawKind kind, Texture* texture, std::initializer_list<float> values,
                      std::initializer_list<uint32_t> colors, bool rotate = false) {
    DrawRecord record;
    record.kind = kind;
    record.texture = texture;
    record.revision = texture ? texture->revision : 0;
    std::copy(values.begin(), values.end(), record.values);
    std::copy(colors.begin(), colors.end(), record.colors);
    record.rotate = rotate;
    return record;
}

} // namespace

// The release hook captures this object, so it must not outlive it.
DrawRecorder::~DrawRecorder() { Stop(); }

void DrawRecorder::Start(GraphicsEngine* target, const DrawState& deviceState) {
    device = target;
    state = deviceState;
    records.Clear();
    interfaceStart = 0;
    passing = false;
    recording = true;
    // Records hold bare texture pointers, so held draws have to reach the device before a texture
    // they use is freed.
    Texture::beforeRelease = [this](Texture* texture) {
        if (!passing && records.Uses(texture))
            PassThrough();
    };
}

// After passing through the list is empty, so its size would no longer mark a place in the frame.
void DrawRecorder::MarkInterface() {
    if (!passing)
        interfaceStart = records.Size();
}

// The early return keeps an idle recorder from removing a hook that another one has installed.
void DrawRecorder::Stop() {
    if (!recording)
        return;
    recording = false;
    Texture::beforeRelease = nullptr;
}

void DrawRecorder::PassThrough() {
    if (passing || !device)
        return;
    // Set before the replay, so that a texture released meanwhile does not make the hook enter
    // here again.
    passing = true;
    for (size_t i = 0; i < records.Size(); ++i)
        records.Replay(i, *device, nullptr);
    records.Clear();
    // Replaying leaves the device in the last record's state; setters called since that draw, or
    // with no draw at all, take effect here.
    ApplyState(state, *device, nullptr);
}

// The state is stamped on here, so a setter must come before the draw it is meant for and cannot
// alter records already kept.
void DrawRecorder::Keep(DrawRecord record, const GlyphQuad* quads, int count) {
    record.state = state;
    if (!passing) {
        records.Add(record, quads, count);
        return;
    }
    // Drawn at once through a list of one, so that it meets the device exactly as a held call would.
    DrawList single;
    single.Add(record, quads, count);
    if (device)
        single.Replay(0, *device, nullptr);
}

bool DrawRecorder::Init() { return device && device->Init(); }
bool DrawRecorder::Create() { return device && device->Create(); }
bool DrawRecorder::BeginScene() { return device && device->BeginScene(); }

void DrawRecorder::CreateTexture(Texture* texture, const Image* image, bool nearest) {
    // Held draws of the texture must show the picture it had when they were made.
    if (records.Uses(texture))
        PassThrough();
    if (device)
        device->CreateTexture(texture, image, nearest);
}

void DrawRecorder::Present() {
    // Held calls must be on the device before the frame is presented.
    PassThrough();
    if (device)
        device->Present();
}

// The setters update the tracked state in both modes, but reach the device only while passing.
// Until then the records carry the state, and PassThrough hands over the latest one.
void DrawRecorder::SetColor(uint32_t color) {
    state.color = color;
    if (passing && device)
        device->SetColor(color);
}

void DrawRecorder::SetBlendMode(int mode) {
    state.blendMode = mode;
    if (passing && device)
        device->SetBlendMode(mode);
}

void DrawRecorder::SetFiltering(bool nearest) {
    state.nearest = nearest;
    if (passing && device)
        device->SetFiltering(nearest);
}

void DrawRecorder::SetClip(float x1, float y1, float x2, float y2) {
    state.clipped = true;
    state.clip[0] = x1;
    state.clip[1] = y1;
    state.clip[2] = x2;
    state.clip[3] = y2;
    if (passing && device)
        device->SetClip(x1, y1, x2, y2);
}

void DrawRecorder::ResetClip() {
    state.clipped = false;
    // States are compared field by field, clip included. Without zeroing, a state clipped to 5, 5,
    // 20, 20 and then reset would differ from one that was never clipped.
    std::fill(std::begin(state.clip), std::end(state.clip), 0.0f);
    if (passing && device)
        device->ResetClip();
}

PixelRect DrawRecorder::ReachableArea() {
    if (passing)
        return device ? device->ReachableArea() : PixelRect::Everything();
    if (!state.clipped)
        return PixelRect::Everything();
    return PixelRect::Covering(state.clip[0], state.clip[1], state.clip[2], state.clip[3]);
}

void DrawRecorder::Clear(uint32_t color) { Keep(MakeRecord(DrawKind::Clear, nullptr, {}, {color})); }

void DrawRecorder::FillRect(uint32_t color, float x, float y, float w, float h, float angle, bool rotate) {
    Keep(MakeRecord(DrawKind::FillRect, nullptr, {x, y, w, h, angle}, {color}, rotate));
    // A fill leaves the current colour opaque white, so the next draw is recorded with white
    // unless SetColor comes between. This follows Keep, so the fill's own record still has the
    // colour from before.
    state.color = 0xffffffff;
}

void DrawRecorder::FillTriangle(uint32_t c1, uint32_t c2, uint32_t c3, float x1, float y1, float x2, float y2,
                                float x3, float y3) {
    Keep(MakeRecord(DrawKind::FillTriangle, nullptr, {x1, y1, x2, y2, x3, y3}, {c1, c2, c3}));
}

void DrawRecorder::DrawTexture(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                               float srcX1, float srcY1, float srcX2, float srcY2, float angle, bool rotate) {
    if (texture)
        Keep(MakeRecord(DrawKind::Texture, texture, {x, y, w, h, texW, texH, srcX1, srcY1, srcX2, srcY2, angle}, {},
                        rotate));
}

void DrawRecorder::DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                                      float srcX, float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2,
                                      uint32_t c3, uint32_t c4) {
    if (texture)
        Keep(MakeRecord(DrawKind::TextureColored, texture, {x, y, w, h, texW, texH, srcX, srcY, srcW, srcH},
                        {c1, c2, c3, c4}));
}

// An empty batch leaves no record, and neither does one without a texture or quads.
void DrawRecorder::DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count) {
    if (texture && quads && count > 0)
        Keep(MakeRecord(DrawKind::TextureBatch, texture, {}, {}), quads, count);
}

void DrawRecorder::BeginCapture() {
    PassThrough();
    if (device)
        device->BeginCapture();
}

void DrawRecorder::EndCapture() {
    PassThrough();
    if (device)
        device->EndCapture();
}

void DrawRecorder::DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW,
                               float srcH) {
    PassThrough();
    if (device)
        device->DrawCapture(x, y, w, h, srcX, srcY, srcW, srcH);
}

void DrawRecorder::RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) {
    // Forwarded without drawing the held calls, unlike ReadPixels, which returns its pixels at
    // once and so needs them drawn first.
    if (device)
        device->RequestScreenshot(x, y, w, h, std::move(callback));
}

std::unique_ptr<uint8_t[]> DrawRecorder::ReadPixels(int x, int y, int w, int h) {
    PassThrough();
    return device ? device->ReadPixels(x, y, w, h) : nullptr;
}

bool DrawRecorder::CreateRenderTarget(Texture* texture, int w, int h, bool translucent) {
    return device && device->CreateRenderTarget(texture, w, h, translucent);
}

bool DrawRecorder::ReadTargetPixels(int x, int y, int w, int h, uint32_t* pixels) {
    PassThrough();
    return device && device->ReadTargetPixels(x, y, w, h, pixels);
}

void DrawRecorder::UpdateTexture(Texture* texture, int x, int y, int w, int h, const uint32_t* pixels) {
    // A held draw must show the texture as it was before this upload; textures no record uses can
    // be updated without giving up the recording.
    if (records.Uses(texture))
        PassThrough();
    if (device)
        device->UpdateTexture(texture, x, y, w, h, pixels);
}

void DrawRecorder::SetRenderTarget(Texture* texture) {
    // Records do not say which target they were meant for, so those made for the old target are
    // drawn before it changes.
    PassThrough();
    if (device)
        device->SetRenderTarget(texture);
}

bool DrawRecorder::DrawsOnProcessor() { return device && device->DrawsOnProcessor(); }
bool DrawRecorder::DrawsTextFromPictures() { return device && device->DrawsTextFromPictures(); }
