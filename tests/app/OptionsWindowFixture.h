#pragma once
#include "StartedClient.h"
#include "app/Main.h"
#include "app/OptionsDialog.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIControl.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelector.h"
#include "gui/GUITab.h"
#include "gui/KGUI.h"
#include "settings/Keybinds.h"
#include "settings/Options.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <type_traits>

// The whole client on its login screen with Main's options window at hand, the key bindings at
// their defaults, and ways to find and work the window's controls as a player does.
class OptionsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        Keybinds::ResetDefaults();
        ASSERT_TRUE(client.Start());
        main = &client.App();
        options = main->GetOptions();
        dialog = main->GetOptionsDialog();
        gui = main->GetWindow()->GetGUI();
    }

    void TearDown() override { Keybinds::ResetDefaults(); }

    // Opens the window on a page and draws it once, so that every shown control is placed.
    void Open(int page) {
        ASSERT_TRUE(dialog->OpenDialog());
        dialog->ShowPage(page);
        client.RunOneFrame();
    }

    // The first control of the open window of that type whose label (a tab's title) is the text.
    template <class T> T* Labelled(const std::string& label) {
        GUIControl* window = gui->FindControl(OptionsDialog::WindowId);
        if (!window)
            return nullptr;
        std::list<GUIControl*> all;
        window->GetDescendants(all);
        for (GUIControl* control : all) {
            auto* typed = dynamic_cast<T*>(control);
            if constexpr (std::is_same_v<T, GUITab>) {
                if (typed && typed->title == label)
                    return typed;
            } else if (typed && typed->label == label) {
                return typed;
            }
        }
        return nullptr;
    }

    void Click(GUIControl& control) { client.Click(control); }
    void Step(GUISelector& selector, bool forward) { Click(forward ? *selector.nextButton : *selector.previousButton); }
    std::string Stored(const Setting& setting) const {
        return options->mainFile->GetString(setting.section, setting.key);
    }
    void Store(const Setting& setting, const std::string& text) {
        options->mainFile->SetString(setting.section, setting.key, text);
    }

    StartedClient client;
    Main* main = nullptr;
    Options* options = nullptr;
    OptionsDialog* dialog = nullptr;
    KGUI* gui = nullptr;
};
