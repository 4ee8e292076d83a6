/*
 * Checks the table of fonts and what applying its entries leaves in a window and in the globals
 * SmallFont and LabelFont. The fixture puts a recording engine into its window and loads the demo
 * sheets; the tests then pass entries looked up by name to ApplyFont, or measure fonts made
 * straight from the sheets. Loading comes first because the fonts take their glyph sheets from the
 * sprite store.
 */
#include "engine/FontRegistry.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

#include "DemoGraphicsFile.h"
#include "RecordingGraphicsEngine.h"

#include <gtest/gtest.h>

TEST(FontRegistry, FiveFontsInOrder) {
    struct Row {
        const char* name;
        uint16_t spriteId, smallSpriteId;
        int offsetX, offsetY;
    } rows[] = {
        {"Modern", 14553, 14552, 1, -1}, {"Modern Large", 14550, 14552, 1, -1},
        {"Book", 14554, 14554, 0, -2},   {"Book Large", 14551, 14554, 0, -2},
        {"Classic", 2, 2, 0, 0},
    };
    const auto& registry = FontRegistry();
    ASSERT_EQ(registry.size(), std::size(rows));
    for (size_t i = 0; i < registry.size(); ++i) {
        EXPECT_EQ(registry[i].name, rows[i].name);
        EXPECT_EQ(registry[i].spriteId, rows[i].spriteId);
        EXPECT_EQ(registry[i].smallSpriteId, rows[i].smallSpriteId);
        EXPECT_EQ(registry[i].metrics.measure, 1);
        EXPECT_EQ(registry[i].metrics.offsetX, rows[i].offsetX);
        EXPECT_EQ(registry[i].metrics.offsetY, rows[i].offsetY);
    }
}

class ApplyFontTest : public testing::Test {
protected:
    KWindow window;
    // Relies on window being declared above: members are initialised in declaration order and this
    // initialiser uses it.
    RecordingGraphicsEngine* engine = &InstallRecordingEngine(window);

    void SetUp() override { ASSERT_GT(window.GetSpriteStore()->Load(DemoGraphicsPath()), 1755129599u); }

    const FontDefinition& Definition(const std::string& name) {
        for (const auto& definition : FontRegistry())
            if (definition.name == name)
                return definition;
        // Throwing turns a misspelt name into a failed test.
        throw std::runtime_error(name);
    }
};

TEST_F(ApplyFontTest, MakesDefaultSmallAndLabelFonts) {
    ApplyFont(window, Definition("Modern"));
    KFont* main = window.GetDefaultFont();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(SmallFont, nullptr);
    EXPECT_NE(SmallFont, main);
    ASSERT_NE(LabelFont, nullptr);
    EXPECT_EQ(LabelFont->GetSpacing(), 1);
    EXPECT_NE(LabelFont->GetSheet(), nullptr);
    EXPECT_EQ(main->GetMetrics().offsetX, 1);

    KFont* label = LabelFont;
    ApplyFont(window, Definition("Book"));
    // Book has 14554 as both its sprite and its small sprite, so one font serves as both, while
    // Modern's 14553 and 14552 gave two.
    EXPECT_EQ(SmallFont, window.GetDefaultFont());
    // The label font does not follow the chosen font: the same object stays through later calls.
    EXPECT_EQ(LabelFont, label);
    ApplyFont(window, Definition("Modern Large"));
    EXPECT_NE(SmallFont, window.GetDefaultFont());
    ApplyFont(window, Definition("Classic"));
    EXPECT_EQ(SmallFont, window.GetDefaultFont());
}

TEST_F(ApplyFontTest, TheWindowGivesTheProgramFontsBack) {
    {
        KWindow other;
        InstallRecordingEngine(other);
        other.GetSpriteStore()->Load(DemoGraphicsPath());
        ApplyFont(other, Definition("Modern"));
        ASSERT_NE(SmallFont, nullptr);
    }
    // The inner window has been destroyed here, so a pointer left in either global would dangle.
    EXPECT_EQ(SmallFont, nullptr);
    EXPECT_EQ(LabelFont, nullptr);
}

TEST_F(ApplyFontTest, DemoSheetsMeasureLikeAProportionalFont) {
    SpriteStore& store = *window.GetSpriteStore();
    for (uint16_t id : {14553, 14550, 14552, 14554, 14551, 2, 12524}) {
        std::unique_ptr<KFont> font = window.CreateFont(store.GetImage(id), FontRegistry()[0].metrics);
        // Glyph indexes count from the space, so 'i', code 105, is glyph 73.
        auto width = [&](unsigned char code) { return font->GlyphWidth(uint16_t(code - 32)); };
        EXPECT_EQ(width(' '), 3) << id;
        EXPECT_LT(width('i'), width('m')) << id;
        EXPECT_LT(width('l'), width('W')) << id;
        EXPECT_EQ(width('e'), width(0xE9)) << id; // e and e acute
        for (int code = 33; code < 127; ++code) {
            EXPECT_GE(width(code), 2) << id << " " << code;
            EXPECT_LE(width(code), 16) << id << " " << code;
        }
    }
}
