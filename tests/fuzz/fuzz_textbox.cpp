// Random text, keys and mouse input for a text box, and random text for DrawRichText.
// After every step the caret and the selection must lie inside the text.
#include "engine/Color.h"
#include "engine/GraphicsEngine.h"
#include "engine/Image.h"
#include "engine/KFont.h"
#include "engine/KWindow.h"
#include "gui/ClassicTheme.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "gui/RichText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Reads the fuzzer's bytes; past the end every read yields 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool Done() const { return at >= size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    // One byte picks the value, so it lies within the first 256 of the range: Int(-20, 380) gives
    // -20 to 235. Past the end of the input it gives low. high must not be below low.
    int Int(int low, int high) { return low + Byte() % (high - low + 1); }
    std::string Text() {
        // A length byte of 255 means that the next byte counts in steps of 64: 255, 3 asks for 192
        // bytes. The text ends early when the input does, so a large length costs no more than the
        // bytes left.
        size_t length = Byte();
        if (length == 255) {
            length = size_t(Byte()) * 64;
        }
        std::string text;
        while (length-- > 0 && !Done()) {
            text += char(Byte());
        }
        return text;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// One window for the whole run, drawing into an engine that draws nothing, with a font whose
// glyph widths vary from 1 to 9 pixels.
struct Stage {
    Stage() {
        window.SetGraphicsEngine(std::make_unique<GraphicsEngine>());
        window.SetSize(800, 600);
        FontMetrics metrics;
        for (int i = 0; i < 256; ++i) {
            // For example 'A', 65, gets 1 + 65 % 9 = 3 pixels.
            metrics.widths[i] = 1 + i % 9;
        }
        Image sheet;
        uint8_t* pixels = sheet.Allocate(512, 128);
        std::fill(pixels, pixels + 512 * 128 * 4, uint8_t(0xff));
        window.SetDefaultFont(window.CreateFont(&sheet, metrics));
        KGUI::Install(window).SetTheme(new ClassicTheme);
    }

    KWindow window;
};

// A position equal to the length is valid: it is the place after the last byte. The start and end
// of the selection are checked separately, with nothing assumed about their order.
void CheckInside(const GUITextbox& box) {
    const int length = int(box.GetText().size());
    for (int position : {box.GetCaret(), box.GetSelectionStart(), box.GetSelectionEnd()}) {
        if (position < 0 || position > length) {
            std::abort();
        }
    }
}

const int Keys[] = {0x40000050, 0x4000004f, 0x4000004a, 0x4000004d, 0x40000052, 0x40000051, 8,
                     13,         0x7f,       'v',        'c',        'a',        9,          27};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built at the first input and kept for all later ones, so each run has to take its own
    // controls away at the end.
    static Stage stage;
    KWindow& window = stage.window;
    KGUI& gui = *window.GetGUI();
    Input in(data, size);

    auto* box = new GUITextbox;
    box->SetRect(in.Int(0, 50), in.Int(0, 50), in.Int(0, 300), in.Int(0, 120));
    // One byte serves twice: masked, it gives the control flags, and its bits 1, 2, 4 and 128
    // switch the scrollbar, keywords, reset button and arrow keys.
    const uint8_t shape = in.Byte();
    box->AddFlags(shape & (GUIControlFlag::ReadOnly | GUIControlFlag::Password | GUIControlFlag::MultiLine |
                           GUIControlFlag::Disabled));
    gui.AddControl(box, true);
    if (shape & 1) {
        box->EnableScrollbar();
    }
    if (shape & 2) {
        box->SetKeywordsEnabled(true);
        box->SetKeywordHandler([box](GUITextboxKeyword) { box->ScrollToEnd(); });
    }
    if (shape & 4) {
        box->SetResetButton(1);
    }
    gui.focus = box;
    gui.arrowKeysToGame = shape & 128;

    while (!in.Done()) {
        // Both are read at every step, even where the case ignores them, so each step starts with
        // the same three bytes: x, y and the action.
        const int x = in.Int(-20, 380);
        const int y = in.Int(-20, 200);
        switch (in.Byte() % 12) {
        case 0:
            box->SetText(in.Text());
            break;
        case 1:
            box->InsertText(in.Text(), in.Byte() & 1);
            break;
        case 2:
            box->AppendLine(in.Text(), Color(in.Byte(), in.Byte(), in.Byte(), in.Byte()), in.Byte() & 1);
            break;
        case 3: {
            // The whole byte picks the key and its top two bits are passed on as flags: 71 gives
            // 71 % 14 = 1, the second key, with the first flag set.
            const uint8_t modifiers = in.Byte();
            gui.OnKeyDown(Keys[modifiers % std::size(Keys)], in.Byte(), modifiers & 64, modifiers & 128);
            break;
        }
        case 4:
            // The cast makes bytes above 127 negative, 0xe4 becoming -28, so characters below zero
            // are tried too.
            gui.OnKeyDown(0, static_cast<signed char>(in.Byte()), false, false);
            break;
        case 5:
            gui.OnMouseMove(x, y);
            gui.OnMouseDown(x, y, in.Byte() & 1);
            break;
        case 6:
            gui.OnMouseMove(x, y);
            gui.OnMouseUp(x, y, in.Byte() & 1);
            break;
        case 7:
            gui.OnMouseMove(x, y);
            gui.OnMouseWheel(in.Byte() & 1 ? 1 : -1);
            break;
        case 8:
            gui.Draw();
            break;
        case 9:
            window.SetClipboardText(in.Text());
            break;
        case 10: {
            const std::string text = in.Text();
            DrawRichText(*window.GetDefaultFont(), text, x, y, 0xffffffff, in.Byte() & 1, in.Byte(),
                         in.Byte() & 1);
            DrawRichTextEffects(*window.GetDefaultFont(), text, x, y, 0xff00ff00, false, 255, true, true);
            break;
        }
        default:
            // The results are dropped; these queries run only to meet whatever state the earlier
            // steps left.
            box->GetSelectedText();
            box->GetLineTextAt(y);
            box->IndexAtPoint(x, y);
            if (box->GetScrollbar() != nullptr) {
                box->GetScrollbar()->SetValue(in.Int(-5, 500));
            }
            box->DeleteSelection();
            break;
        }
        // A step may have moved the focus; it is put back so that later keys still go to the box.
        if (gui.focus != box) {
            gui.focus = box;
        }
        CheckInside(*box);
    }
    // The last state is drawn even if no step asked for it. Clearing comes after that, and box
    // must not be used from then on.
    gui.Draw();
    gui.Clear();
    return 0;
}
