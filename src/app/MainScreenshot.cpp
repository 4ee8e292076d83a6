// Screenshots: the frame is read back on the main thread and written by the screenshot writer.
#include "app/Main.h"

#include "app/ScreenshotJob.h"
#include "app/ScreenshotWriter.h"
#include "engine/GraphicsEngine.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "settings/KeybindAction.h"
#include "settings/Options.h"
#include "world/Map.h"

// Picks the area, asks the engine for its pixels and leaves the rest to the callback, which passes
// them to the writer as a job.
void Main::TakeScreenshot() {
    int x = 0;
    int y = 0;
    int w = window->GetWidth();
    int h = window->GetHeight();
    // Left Shift narrows the shot to the map view, in game only. A view from 200, 10 to 1000, 610
    // gives a shot of 800 by 600 at 200, 10.
    if (gameScreen && window->IsKeyDown(KeyLeftShift)) {
        Map::Rect view = gameScreen->map->GetViewRect();
        x = view.left;
        y = view.top;
        w = view.right - view.left;
        h = view.bottom - view.top;
    }
    GraphicsEngine* engine = window->GetGraphicsEngine();
    if (!engine)
        return;
    // The size is captured by value, so it stays valid whenever the engine calls back.
    engine->RequestScreenshot(x, y, w, h, [this, w, h](std::unique_ptr<uint8_t[]>& pixels) {
        if (!pixels)
            return;
        StatusText::Instance()->Show("Saving screenshot...");
        auto job = std::make_unique<ScreenshotJob>();
        // The job takes the buffer over from the engine's pointer, which is empty afterwards.
        job->pixels = std::move(pixels);
        job->width = w;
        job->height = h;
        job->folder = options->GetScreenshotPath();
        // The writer is made for the first screenshot and reused for later ones.
        if (!screenshotWriter)
            screenshotWriter = std::make_unique<ScreenshotWriter>();
        screenshotWriter->Save(std::move(job));
    });
}
