#include "engine/DrawRecorder.h"

#include "engine/Texture.h"

#include <algorithm>
#include <iterator>

DrawRecorder::~DrawRecorder() { Stop(); }

void DrawRecorder::Start(GraphicsEngine* target, const DrawState& deviceState) {
    device = target;
    state = deviceState;
    records.Clear();
    interfaceStart = 0;
    passing = false;
    recording = true;
    Texture::beforeRelease = [this](Texture* texture) {
        if (!passing && records.Uses(texture))
            PassThrough();
    };
}

void DrawRecorder::MarkInterface() {
    if (!passing)
        interfaceStart = records.Size();
}

void DrawRecorder::Stop() {
    if (!recording)
        return;
    recording = false;
    Texture::beforeRelease = nullptr;
}

void DrawRecorder::PassThrough() {
    if (passing || !device)
        return;
    passing = true;
    for (size_t i = 0; i < records.Size(); ++i)
        records.Replay(i, *device, nullptr);
    records.Clear();
    ApplyState(state, *device, nullptr);
}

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
    PassThrough();
    if (device)
        device->Present();
}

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
    std::fill(std::begin(state.clip), std::end(state.clip), 0.0f);
    if (passing && device)
        device->ResetClip();
}

void DrawRecorder::Clear(uint32_t color) {
    DrawRecord record;
    record.kind = DrawKind::Clear;
    record.colors[0] = color;
    Keep(record);
}

void DrawRecorder::FillRect(uint32_t color, float x, float y, float w, float h, float angle, bool rotate) {
    DrawRecord record;
    record.kind = DrawKind::FillRect;
    record.colors[0] = color;
    record.values[0] = x;
    record.values[1] = y;
    record.values[2] = w;
    record.values[3] = h;
    record.values[4] = angle;
    record.rotate = rotate;
    Keep(record);
    state.color = 0xffffffff;
}

void DrawRecorder::FillTriangle(uint32_t c1, uint32_t c2, uint32_t c3, float x1, float y1, float x2, float y2,
                                float x3, float y3) {
    DrawRecord record;
    record.kind = DrawKind::FillTriangle;
    record.colors[0] = c1;
    record.colors[1] = c2;
    record.colors[2] = c3;
    const float values[] = {x1, y1, x2, y2, x3, y3};
    std::copy(std::begin(values), std::end(values), record.values);
    Keep(record);
}

void DrawRecorder::DrawTexture(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                               float srcX1, float srcY1, float srcX2, float srcY2, float angle, bool rotate) {
    if (!texture)
        return;
    DrawRecord record;
    record.kind = DrawKind::Texture;
    record.texture = texture;
    record.revision = texture->revision;
    const float values[] = {x, y, w, h, texW, texH, srcX1, srcY1, srcX2, srcY2, angle};
    std::copy(std::begin(values), std::end(values), record.values);
    record.rotate = rotate;
    Keep(record);
}

void DrawRecorder::DrawTextureColored(Texture* texture, float x, float y, float w, float h, float texW, float texH,
                                      float srcX, float srcY, float srcW, float srcH, uint32_t c1, uint32_t c2,
                                      uint32_t c3, uint32_t c4) {
    if (!texture)
        return;
    DrawRecord record;
    record.kind = DrawKind::TextureColored;
    record.texture = texture;
    record.revision = texture->revision;
    const float values[] = {x, y, w, h, texW, texH, srcX, srcY, srcW, srcH};
    std::copy(std::begin(values), std::end(values), record.values);
    const uint32_t colors[] = {c1, c2, c3, c4};
    std::copy(std::begin(colors), std::end(colors), record.colors);
    Keep(record);
}

void DrawRecorder::DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count) {
    if (!texture || !quads || count <= 0)
        return;
    DrawRecord record;
    record.kind = DrawKind::TextureBatch;
    record.texture = texture;
    record.revision = texture->revision;
    Keep(record, quads, count);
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

void DrawRecorder::DrawCapture(float x, float y, float w, float h, float srcW, float srcH) {
    PassThrough();
    if (device)
        device->DrawCapture(x, y, w, h, srcW, srcH);
}

void DrawRecorder::RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) {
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
    if (records.Uses(texture))
        PassThrough();
    if (device)
        device->UpdateTexture(texture, x, y, w, h, pixels);
}

void DrawRecorder::SetRenderTarget(Texture* texture) {
    PassThrough();
    if (device)
        device->SetRenderTarget(texture);
}
