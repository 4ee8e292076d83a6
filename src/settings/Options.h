#pragma once
#include "engine/Color.h"
#include "settings/ConfigFile.h"
#include "settings/IniFile.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

struct Setting;

// A GUI background the player can choose: its sprite and its name in the options window.
struct BackgroundChoice {
    int spriteId;
    std::string name;
};

// Every user setting, held in memory in the main file (talvrin.ini) and the container file
// (containers.ini). Getters give a fixed default while a key is absent; setters change only
// memory; Save and SaveContainers write the files to the configuration folder. Main thread only.
class Options {
public:
    Options();
    ~Options();
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    // Other parts keep keys of their own in these two files.
    std::unique_ptr<IniFile> mainFile;
    std::unique_ptr<IniFile> containerFile;

    void Load();
    void LoadKeybinds();
    void InitBackgrounds();
    void Save();
    void SaveContainers();
    void SaveKeybinds();
    // The updater has taken over the installation: from here on the files stay as they are,
    // whoever saves.
    void StopSaving();

    // Typed access to any row of the settings table, with the row's fallback while absent.
    bool ReadBool(const Setting& setting) const;
    int ReadInt(const Setting& setting) const;
    std::string ReadString(const Setting& setting) const;
    std::vector<std::string> ReadList(const Setting& setting) const;
    void WriteBool(const Setting& setting, bool value);
    void WriteInt(const Setting& setting, int value);
    void WriteString(const Setting& setting, const std::string& value);
    void WriteList(const Setting& setting, const std::vector<std::string>& value);

    void GetWindowSize(int& width, int& height, bool& maximized) const;
    void SetWindowSize(int width, int height, bool maximized);
    bool HasCrashReportingKey() const;
    bool GetCrashReporting() const;
    // Stores the answer and tells onCrashReportingChange, which starts or stops the reporter.
    void SetCrashReporting(bool value);
    std::string GetCrashReportAddress() const;
    // Stores the address and tells onCrashReportAddressChange.
    void SetCrashReportAddress(const std::string& value);
    // The crash reporter sits above the settings; whoever owns it installs these.
    std::function<void(bool consent)> onCrashReportingChange;
    std::function<void(const std::string& address)> onCrashReportAddressChange;

    int GetSkin() const;
    void SetSkin(int value);
    unsigned GetSkinIndex() const;
    int GetBackgroundSprite(int index) const;
    const std::vector<BackgroundChoice>& GetBackgrounds() const { return backgrounds_; }
    Color GetSkinDarkShade() const;
    Color GetSkinLightShade() const;

    bool IsBattleIgnored(const std::string& name) const;
    void ToggleBattleIgnore(const std::string& name);
    // Section "channels" keeps the server channels open at the last exit. Their names come
    // from the server, so the section holds at most MaxSavedChannels names of at most
    // MaxSavedChannelName bytes (as many as the chat keeps open; longer than any channel a
    // player types): a longer name is not saved, and a new name over the count ends the oldest
    // saved one. Nothing a server sends grows talvrin.ini past its reader's size limit.
    static constexpr size_t MaxSavedChannels = 64;
    static constexpr size_t MaxSavedChannelName = 64;
    void SetChannelOpen(std::string channel, bool open);

    int GetTheme() const;
    void SetTheme(int value);
    int GetFont() const;
    void SetFont(int value);
    int GetStatBarPosition() const;
    void SetStatBarPosition(int value);
    bool GetForceWindowsRight() const;
    void SetForceWindowsRight(bool value);
    bool GetAutoOpenTab() const;
    void SetAutoOpenTab(bool value);
    bool GetExperienceCalculator() const;
    void SetExperienceCalculator(bool value);
    bool GetLootIndicator() const;
    void SetLootIndicator(bool value);
    bool GetLatencyIndicator() const;
    void SetLatencyIndicator(bool value);

    int GetScreenSize() const;
    void SetScreenSize(int value);
    int GetBuffs() const;
    void SetBuffs(int value);
    int GetLootMessageDisplay() const;
    void SetLootMessageDisplay(int value);
    int GetMessageType() const;
    void SetMessageType(int value);
    int GetTargetStyle() const;
    void SetTargetStyle(int value);
    int GetScreenStats() const;
    void SetScreenStats(int value);
    int GetScreenStatsSize() const;
    void SetScreenStatsSize(int value);
    int GetScreenStatsMargin() const;
    void SetScreenStatsMargin(int value);
    int GetPlayerAnimationOpacity() const;
    void SetPlayerAnimationOpacity(int value);
    int GetCreatureAnimationOpacity() const;
    void SetCreatureAnimationOpacity(int value);
    bool GetManaBar() const;
    void SetManaBar(bool value);
    int GetStatColors() const;
    void SetStatColors(int value);

    // Whether the game field scales to the room it has ("Enable game field stretching", the
    // camera window's "Scale game screen"): true unless the key "dontresize" holds "true", which
    // keeps the squares at 32 pixels. The setter stores the opposite of its argument.
    bool GetDontResize() const;
    void SetDontResize(bool value);
    bool GetTimerMovement() const;
    void SetTimerMovement(bool value);
    bool GetFloorFading() const;
    void SetFloorFading(bool value);
    bool GetSmoothSidestep() const;
    void SetSmoothSidestep(bool value);
    bool GetHealthWarning() const;
    void SetHealthWarning(bool value);
    int GetEngineBackend() const;
    void SetEngineBackend(int value);
    int GetFpsLimit() const;
    void SetFpsLimit(int value);

    bool GetSmartCursor() const;
    void SetSmartCursor(bool value);
    bool GetEnableMenu() const;
    void SetEnableMenu(bool value);
    bool GetHoverAnimations() const;
    void SetHoverAnimations(bool value);
    bool GetHoverCursor() const;
    void SetHoverCursor(bool value);
    bool GetGameTooltips() const;
    void SetGameTooltips(bool value);
    bool GetMonsterTooltips() const;
    void SetMonsterTooltips(bool value);
    bool GetPlayerTooltips() const;
    void SetPlayerTooltips(bool value);

    bool GetCooldownAnimations() const;
    void SetCooldownAnimations(bool value);
    bool GetDiagonalWalking() const;
    void SetDiagonalWalking(bool value);
    int GetSpacebar() const;
    void SetSpacebar(int value);

    // The desktop folder while "sspath" is absent.
    std::string GetScreenshotPath() const;
    std::string GetGameProxy() const;
    void SetGameProxy(const std::string& value);
    bool GetAutoFollow() const;
    void SetAutoFollow(bool value);
    bool GetExpandedHotkeys() const;
    void SetExpandedHotkeys(bool value);
    bool GetLockedHotkeys() const;
    void SetLockedHotkeys(bool value);
    std::vector<std::string> GetBestiaryTasks() const;
    void SetBestiaryTasks(const std::vector<std::string>& value);
    int GetMoneyCounter() const;
    void SetMoneyCounter(int value);
    bool GetSeenElite() const;
    void SetSeenElite(bool value);
    bool GetSeenEnraged() const;
    void SetSeenEnraged(bool value);

    bool GetBattleAscending() const;
    void SetBattleAscending(bool value);
    int GetBattleOrder() const;
    void SetBattleOrder(int value);

    int GetLeftBarWidth() const;

private:
    // Where the two files are saved: the configuration folder's copies; none without a folder.
    std::unique_ptr<ConfigFile> mainDisk_;
    std::unique_ptr<ConfigFile> containerDisk_;
    std::vector<BackgroundChoice> backgrounds_;
    std::unordered_set<std::string> battleIgnore_;
};
