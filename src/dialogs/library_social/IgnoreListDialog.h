#pragma once
#include "settings/IgnoreList.h"

#include <string>

class GUISelect;
class IniFile;
class KWindow;

// The "Ignore List" window and the list it edits. The list is loaded from the settings when the
// dialog is made and written back when it goes (the game screen's end); the options file reaches
// the disk whenever the options are saved.
class IgnoreListDialog {
public:
    static constexpr int WindowId = 140;
    static constexpr int CloseId = 141;
    static constexpr int ListId = 142;
    static constexpr int NameId = 143;
    static constexpr int AddId = 144;
    static constexpr int RemoveId = 145;
    static constexpr const char* Section = "other";
    static constexpr const char* Key = "ignorelist";

    IgnoreListDialog(KWindow& window, IniFile& settings);
    // Closes the window and saves the list.
    ~IgnoreListDialog();
    IgnoreListDialog(const IgnoreListDialog&) = delete;
    IgnoreListDialog& operator=(const IgnoreListDialog&) = delete;

    // Builds the window unless it is open; in every case shows the list anew.
    void OpenWindow();
    // Removes the window when it is open.
    void Close();
    bool IsIgnored(const std::string& name) const { return names.IsIgnored(name); }
    const IgnoreList& GetNames() const { return names; }

private:
    void Add();
    void Remove();
    void Refresh();
    GUISelect* FindList() const;

    KWindow& window;
    IniFile& settings;
    IgnoreList names;
};
