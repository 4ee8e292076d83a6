#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "gui/GUIControl.h"

class GUIButton;
class GUIScrollbar;
class KFont;

// A clickable keyword of a text box: its rectangle in window pixels (edges inside) and its text.
struct GUITextboxKeyword {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    std::string text;

    bool Contains(float px, float py) const { return px >= x1 && px <= x2 && py >= y1 && py <= y2; }
};

// Text field over one Latin-1 string. Single-line boxes show the end of their text; multi-line
// boxes (flag 32) word-wrap into 14-pixel lines and scroll. In-text bytes: 0x01 R G B A sets
// a colour, 0x02 and 0x05 return to the box colour or the colour before, 0x03 and 0x04 mark
// a keyword, 0x0A breaks a line and 0x0D is a break made by the wrap.
class GUITextbox : public GUIControl {
public:
    GUITextbox();

    void SetText(const std::string& newText);
    std::string GetText() const { return text; }
    void InsertText(std::string inserted, bool force);
    void AppendLine(const std::string& line, Color color, bool scrollToEnd);
    void DeleteBack();
    void DeleteForward();
    bool DeleteSelection();
    void SelectAll();
    std::string GetSelectedText();
    std::string GetDisplayText();
    std::string WrapText(const std::string& source);
    int IndexAtPoint(int px, int py);
    std::string GetLineTextAt(int py);
    void EnableScrollbar();
    void UpdateScrollbar();
    void ScrollToEnd();
    int GetLinesBelow() const;
    void SetPlaceholder(std::string hint) { placeholder = std::move(hint); }
    void SetKeywordsEnabled(bool enabled) { keywordsEnabled = enabled; }
    void SetKeywordHandler(std::function<void(GUITextboxKeyword)> handler) {
        keywordHandler = std::move(handler);
    }
    void SetResetButton(int iconSprite);

    // The editing keys the GUI manager applies to the focused box.
    void ApplyKey(int key, int character, bool ctrl, bool shift, bool arrowKeysToGame);

    int GetCaret() const { return caret; }
    int GetSelectionStart() const { return selectionStart; }
    int GetSelectionEnd() const { return selectionEnd; }
    int GetLineCount() const { return lineCount; }
    GUIScrollbar* GetScrollbar() const { return scrollbar; }
    GUIButton* GetResetButton() const { return resetButton; }
    const std::vector<GUITextboxKeyword>& GetKeywords() const { return keywords; }

    void Layout() override;
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnScroll(int delta) override;

protected:
    void ForgetOwnInput() override;

private:
    struct LineStart {
        std::string color;
        size_t index = 0;
    };

    bool IsReadOnly() const { return HasFlag(GUIControlFlag::ReadOnly); }
    bool IsMultiLine() const { return HasFlag(GUIControlFlag::MultiLine); }
    KFont* Font() const;
    int GlyphWidth(unsigned char byte) const;
    void DrawShownText(KFont& font);
    static LineStart FindLineStart(const std::string& wrapped, int line);
    const std::string& Shown();
    int PositionAt(int px, int py);
    void ClampPositions();
    // Every change of the text empties the shown-text cache and brings the caret and the
    // selection back inside the text.
    void Changed();
    // The width the wrap fills.
    int WrapRoom() const;
    // The wrapped rows of a text that starts a line; the box's own count stays.
    int RowsOf(const std::string& piece);
    // The rows of the text after a line was appended to a text of `rows` rows that was `before`
    // (kept only when the append made a long log lose its oldest characters); none where the
    // appended line and the lost ones cannot be counted on their own.
    std::optional<int> RowsAfterAppend(int rows, const std::string& before, size_t sizeBefore,
                                       const std::string& appended);

    std::string text;
    std::string shownText;
    std::string placeholder;
    int caret = 0;
    int firstShown = 0;
    int lineCount = 0;
    // Whether lineCount holds the rows of the whole text wrapped at countedRoom: an appended line
    // then costs the wrap of that line alone.
    bool rowsCounted = false;
    int countedRoom = 0;
    int lastScrollValue = 0;
    int lastWidth = 0;
    int lastHeight = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
    bool selecting = false;
    bool keywordsEnabled = false;
    std::vector<GUITextboxKeyword> keywords;
    std::optional<GUITextboxKeyword> pressedKeyword;
    std::optional<GUITextboxKeyword> hoveredKeyword;
    std::function<void(GUITextboxKeyword)> keywordHandler;
    GUIScrollbar* scrollbar = nullptr;
    GUIButton* resetButton = nullptr;
};
