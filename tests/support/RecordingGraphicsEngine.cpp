/*
 * Turns each drawing call into a text entry in `calls`. The overrides format their arguments
 * through Arg and Join, then pass them to Record, which appends the entry. Some also keep state:
 * the clip and capture flags feed ReachableArea, and currentColor follows SetColor and FillRect.
 * InstallRecordingEngine hands such an engine to a window and keeps a reference for the test.
 */
#include "RecordingGraphicsEngine.h"

#include "engine/KWindow.h"

#include <cstdio>
#include <initializer_list>

namespace {

// One argument of a call's text.
struct Arg {
    std::string text;
    // The constructors are implicit so that one braced list given to Join can mix numbers, flags,
    // textures and strings. With %g, 1.0f reads "1" and 0.5f reads "0.5", at most six significant
    // digits.
    Arg(float value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", value);
        text = buffer;
    }
    Arg(int value) : text(std::to_string(value)) {}
    Arg(bool value) : text(value ? "true" : "false") {}
    Arg(const Texture* texture) : text(texture ? "tex" : "null") {}
    // Without this overload a literal such as "image" would convert to bool and read "true".
    Arg(const char* value) : text(value) {}
    Arg(std::string value) : text(std::move(value)) {}
};

std::string Join(std::initializer_list<Arg> args) {
    std::string out;
    for (const Arg& arg : args) {
        // An empty `out` means no separator yet, so {1, 2} gives "1, 2" with none in front.
        if (!out.empty())
            out += ", ";
        out += arg.text;
    }
    return out;
}

} // namespace

std::string HexColor(uint32_t color) {
    char buffer[16];
    // Padded to eight digits, so 0xff gives "0x000000ff"; its ten characters and the terminator
    // fit the buffer.
    std::snprintf(buffer, sizeof buffer, "0x%08x", color);
    return buffer;
}

// The reference points into `calls`, so it holds only until the next Record or Reset.
RecordingGraphicsEngine::Call& RecordingGraphicsEngine::Record(std::string op, std::string args,
                                                               const Texture* texture) {
    calls.push_back({std::move(op), std::move(args), texture, {}});
    return calls.back();
}

std::vector<std::string> RecordingGraphicsEngine::Texts() const {
    std::vector<std::string> out;
    for (const Call& call : calls)
        out.push_back(call.Text());
    return out;
}

std::vector<std::string> RecordingGraphicsEngine::Texts(const std::string& op) const {
    std::vector<std::string> out;
    for (const Call& call : calls)
        if (call.op == op)
            out.push_back(call.Text());
    return out;
}

bool RecordingGraphicsEngine::Init() {
    Record("Init", "");
    return true;
}

void RecordingGraphicsEngine::CreateTexture(Texture* texture, const Image* image, bool nearest) {
    Record("CreateTexture", Join({texture, image ? "image" : "null", nearest}), texture);
    // A null image is still recorded as a call but adds nothing to `uploads`, so the two lists
    // need not line up.
    if (image && keepUploads)
        uploads.push_back(*image);
}

void RecordingGraphicsEngine::SetColor(uint32_t color) {
    currentColor = color;
    Record("SetColor", HexColor(color));
}

bool RecordingGraphicsEngine::Create() {
    // Recorded before answering, so an attempt set to fail through createResult shows up too.
    Record("Create", "");
    return createResult;
}

void RecordingGraphicsEngine::Clear(uint32_t color) { Record("Clear", HexColor(color)); }

bool RecordingGraphicsEngine::BeginScene() {
    Record("BeginScene", "");
    return beginSceneResult;
}

void RecordingGraphicsEngine::Present() { Record("Present", ""); }

void RecordingGraphicsEngine::FillRect(uint32_t color, float x, float y, float w, float h, float angle,
                                       bool rotate) {
    Record("FillRect", Join({HexColor(color), x, y, w, h, angle, rotate}));
    // A filled rectangle leaves the current colour opaque white, whatever SetColor chose before;
    // the other drawing calls here leave it alone.
    currentColor = 0xffffffff;
}

void RecordingGraphicsEngine::FillTriangle(uint32_t c1, uint32_t c2, uint32_t c3, float x1, float y1, float x2,
                                           float y2, float x3, float y3) {
    Record("FillTriangle", Join({HexColor(c1), HexColor(c2), HexColor(c3), x1, y1, x2, y2, x3, y3}));
}

void RecordingGraphicsEngine::DrawTexture(Texture* texture, float x, float y, float w, float h, float texW,
                                          float texH, float srcX1, float srcY1, float srcX2, float srcY2,
                                          float angle, bool rotate) {
    Record("DrawTexture", Join({texture, x, y, w, h, texW, texH, srcX1, srcY1, srcX2, srcY2, angle, rotate}),
           texture);
}

void RecordingGraphicsEngine::DrawTextureColored(Texture* texture, float x, float y, float w, float h,
                                                 float texW, float texH, float srcX, float srcY, float srcW,
                                                 float srcH, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4) {
    Record("DrawTextureColored",
           Join({texture, x, y, w, h, texW, texH, srcX, srcY, srcW, srcH, HexColor(c1), HexColor(c2), HexColor(c3),
                 HexColor(c4)}),
           texture);
}

void RecordingGraphicsEngine::DrawTextureBatch(Texture* texture, const GlyphQuad* quads, int count) {
    // The text says only whether quads were given and how many; their contents go into the entry
    // just recorded. With a null pointer or a count of zero or less, `quads` stays empty.
    Call& call = Record("DrawTextureBatch", Join({texture, quads ? "quads" : "null", count}), texture);
    if (quads && count > 0)
        call.quads.assign(quads, quads + count);
}

void RecordingGraphicsEngine::SetClip(float x1, float y1, float x2, float y2) {
    Record("SetClip", Join({x1, y1, x2, y2}));
    clipped = true;
    clip[0] = x1;
    clip[1] = y1;
    clip[2] = x2;
    clip[3] = y2;
}

void RecordingGraphicsEngine::ResetClip() {
    Record("ResetClip", "");
    // The old numbers stay in `clip`; ReachableArea ignores them while this flag is false.
    clipped = false;
}

void RecordingGraphicsEngine::BeginCapture() {
    Record("BeginCapture", "");
    capturing = true;
}

void RecordingGraphicsEngine::EndCapture() {
    Record("EndCapture", "");
    capturing = false;
}

// A query that records nothing, so asking for the area does not disturb the expected call list.
PixelRect RecordingGraphicsEngine::ReachableArea() {
    PixelRect area = PixelRect::Everything();
    // A running capture takes precedence over the window; with neither, the area stays unlimited
    // until a clip narrows it.
    if (capturing)
        area = {0, 0, CaptureSize, CaptureSize};
    else if (const KWindow* window = GetWindow())
        area = {0, 0, window->GetWidth(), window->GetHeight()};
    // The float edges are cut towards zero, so a clip from 10.9 to 50.5 counts as 10 to 50.
    if (clipped)
        area = area.Intersect({static_cast<int>(clip[0]), static_cast<int>(clip[1]), static_cast<int>(clip[2]),
                               static_cast<int>(clip[3])});
    return area;
}

void RecordingGraphicsEngine::DrawCapture(float x, float y, float w, float h, float srcX, float srcY, float srcW,
                                          float srcH) {
    Record("DrawCapture", Join({x, y, w, h, srcX, srcY, srcW, srcH}));
}

void RecordingGraphicsEngine::SetFiltering(bool nearest) { Record("SetFiltering", Join({nearest})); }
void RecordingGraphicsEngine::SetBlendMode(int mode) { Record("SetBlendMode", Join({mode})); }

void RecordingGraphicsEngine::RequestScreenshot(int x, int y, int w, int h, ScreenshotCallback callback) {
    // The callback is noted but never run, so no picture reaches the caller.
    Record("RequestScreenshot", Join({x, y, w, h, callback ? "callback" : "null"}));
}

std::unique_ptr<uint8_t[]> RecordingGraphicsEngine::ReadPixels(int x, int y, int w, int h) {
    Record("ReadPixels", Join({x, y, w, h}));
    // There are no pixels to give, so callers get null after the call is recorded.
    return nullptr;
}

RecordingGraphicsEngine& InstallRecordingEngine(KWindow& window) {
    auto engine = std::make_unique<RecordingGraphicsEngine>();
    // Taken before the move, since `engine` is null once the window has it.
    RecordingGraphicsEngine& recorder = *engine;
    window.SetGraphicsEngine(std::move(engine));
    return recorder;
}
