/*
 * Loads the client's settings from two ini files into memory, answers typed reads and writes
 * against those copies, and writes them back on request. Most accessors pass a row of the settings
 * table to a few generic readers and writers, which look up its section and key in the main file.
 * Keybindings and the battle ignore list also live outside that file, in KeybindTable and in a
 * set, so they have to be carried across at load and at change or save. A setter reaches the disk
 * only through a later Save.
 */
#include "settings/Options.h"

#include "platform/Folders.h"
#include "settings/ConfigDirectory.h"
#include "settings/KeybindTable.h"
#include "settings/Settings.h"

#include <algorithm>

namespace {

// Both names start with a slash because they are appended directly to a folder: "." plus this one
// gives "./talvrin.ini".
constexpr const char* MainFileName = "/talvrin.ini";
constexpr const char* ContainerFileName = "/containers.ini";
constexpr const char* KeybindSection = "keybinds";
constexpr int MaxFpsLimit = 1000;

// The folder copy first; the working folder's copy when the folder's cannot be read. `disk`
// becomes the folder copy, the one saves write.
std::unique_ptr<IniFile> LoadFile(const std::string& folder, const char* name, std::unique_ptr<ConfigFile>& disk) {
    auto file = std::make_unique<IniFile>();
    // Without a configuration folder there is no disk copy at all, and SaveFile then does nothing.
    disk = folder.empty() ? nullptr : std::make_unique<ConfigFile>(folder + name);
    // The result of this second read is not checked: with neither copy present the settings simply
    // start from their fallbacks. `disk` still points at the folder copy, so settings read from
    // the working folder move to the configuration folder with the next save.
    if (!disk || !disk->Load(*file))
        ConfigFile(std::string(".") + name).Load(*file);
    return file;
}

// A null disk means saving is off, either because no configuration folder was found or because
// StopSaving ran.
void SaveFile(const IniFile& file, ConfigFile* disk) {
    if (disk)
        disk->Save(file);
}

// LoadKeybinds and SaveKeybinds must build the same key, so both go through here. Changing an
// action's category or name changes its key: the saved combo is no longer found and the action
// gets its defaults.
std::string KeybindKey(const KeybindAction& action) {
    return action.category + "|" + action.name;
}

// These are the sprites of "Earth", "Dust" and "Light Stripes" in InitBackgrounds. A new light
// background has to be added here too, or it gets the darker pair of shades.
bool IsLighterSkin(int skin) {
    return skin == 1373 || skin == 1374 || skin == 5763;
}

} // namespace

Options::Options() {
    Load();
    InitBackgrounds();
}

// Does not call Save, so whoever owns the options must do so before they go.
Options::~Options() = default;

// The order matters: the folder must exist before anything is saved to it, and mainFile must be
// loaded before ReadList and LoadKeybinds read from it. Running it again replaces both IniFile
// objects, so pointers into the old ones must not be kept.
void Options::Load() {
    std::string folder = GetConfigDirectory();
    // The folder also holds the saved sessions, so it is the owner's alone; missing parents
    // (a fresh home without ~/.config) are created too.
    CreatePrivateFolder(folder);
    mainFile = LoadFile(folder, MainFileName, mainDisk_);
    containerFile = LoadFile(folder, ContainerFileName, containerDisk_);
    for (const std::string& name : ReadList(Settings::BattleIgnore))
        battleIgnore_.insert(name);
    LoadKeybinds();
}

// Sets each action of the shared table from the main file. A missing key restores the defaults, a
// text is parsed into combos, and a key with an empty value changes nothing, so the action keeps
// the combos it has at that moment.
void Options::LoadKeybinds() {
    for (KeybindAction* action : KeybindTable) {
        std::string key = KeybindKey(*action);
        if (!mainFile->HasKey(KeybindSection, key)) {
            action->RestoreDefaults();
            continue;
        }
        std::string value = mainFile->GetString(KeybindSection, key);
        if (!value.empty())
            action->ParseCombos(value);
    }
}

// The position in this list is the index that GetSkinIndex returns and GetBackgroundSprite takes,
// so reordering it changes what an index means. The skin setting itself stores the sprite id and
// is not affected. The fallback skin, 14557, is at index 6.
void Options::InitBackgrounds() {
    backgrounds_ = {
        {1373, "Earth"},        {1374, "Dust"},          {5762, "Dark Scratches"}, {5763, "Light Stripes"},
        {5764, "Dark Stripes"}, {14556, "Modern Slate"}, {14557, "Modern Dark"},
    };
}

void Options::Save() {
    // Combos are changed in KeybindTable, not in mainFile, so they must be copied over before the
    // file is written.
    SaveKeybinds();
    SaveFile(*mainFile, mainDisk_.get());
}

void Options::SaveContainers() {
    SaveFile(*containerFile, containerDisk_.get());
}

// Dropping the disk copies turns Save and SaveContainers into no-ops, while getters and setters go
// on working in memory. Load would create the disk copies again, so it must not run after this.
void Options::StopSaving() {
    mainDisk_.reset();
    containerDisk_.reset();
}

// Writes every action, including those still at their defaults. After one save, a changed default
// in the table therefore no longer reaches that user; only an action without a key yet picks up
// its defaults in LoadKeybinds.
void Options::SaveKeybinds() {
    for (const KeybindAction* action : KeybindTable)
        mainFile->SetString(KeybindSection, KeybindKey(*action), action->Serialize());
}

bool Options::ReadBool(const Setting& setting) const {
    // One lookup, without strings: some settings are read per message.
    const IniEntry* entry = mainFile->Find(setting.section, setting.key);
    // Only the exact text "true" counts as true. Any other value that is present, such as "1",
    // reads false even when the fallback is 1.
    return entry ? entry->value == "true" : setting.fallback != 0;
}

// The range applies to the file's value, not to the fallback. ScreenStatsSize, for example, has
// the range 20 to 90: 200 in the file reads 90, 5 reads 20, and an absent key reads 50. Rows
// without a range span all of int, so their values pass unchanged.
int Options::ReadInt(const Setting& setting) const {
    if (!mainFile->HasKey(setting.section, setting.key))
        return setting.fallback;
    return std::clamp(mainFile->GetInt(setting.section, setting.key), setting.least, setting.most);
}

// The row's fallback is not used here; a getter that needs its own default must test for the key
// first, as GetScreenshotPath does.
std::string Options::ReadString(const Setting& setting) const {
    return mainFile->GetString(setting.section, setting.key);
}

std::vector<std::string> Options::ReadList(const Setting& setting) const {
    return mainFile->GetList(setting.section, setting.key);
}

// ReadBool compares the stored text with "true", so SetBool has to write exactly that word.
void Options::WriteBool(const Setting& setting, bool value) {
    mainFile->SetBool(setting.section, setting.key, value);
}

// Stores the value without applying the row's range; ReadInt does that on the way back. An opacity
// of 300 is kept as 300 but read as 255.
void Options::WriteInt(const Setting& setting, int value) {
    mainFile->SetInt(setting.section, setting.key, value);
}

void Options::WriteString(const Setting& setting, const std::string& value) {
    mainFile->SetString(setting.section, setting.key, value);
}

void Options::WriteList(const Setting& setting, const std::vector<std::string>& value) {
    mainFile->SetList(setting.section, setting.key, value);
}

void Options::GetWindowSize(int& width, int& height, bool& maximized) const {
    const Setting& w = Settings::WindowWidth;
    // The width key alone decides for all three values, so a size from the file is never mixed
    // with the default maximized state. This relies on SetWindowSize writing the three together.
    if (!mainFile->HasKey(w.section, w.key)) {
        width = Settings::WindowWidth.fallback;
        height = Settings::WindowHeight.fallback;
        maximized = Settings::WindowMaximized.fallback != 0;
        return;
    }
    width = mainFile->GetInt(w.section, w.key);
    height = mainFile->GetInt(Settings::WindowHeight.section, Settings::WindowHeight.key);
    maximized = mainFile->GetBool(Settings::WindowMaximized.section, Settings::WindowMaximized.key);
}

void Options::SetWindowSize(int width, int height, bool maximized) {
    WriteInt(Settings::WindowWidth, width);
    WriteInt(Settings::WindowHeight, height);
    WriteBool(Settings::WindowMaximized, maximized);
}

// Tells a player who has not answered yet from one who refused: GetCrashReporting gives false for
// both.
bool Options::HasCrashReportingKey() const {
    return mainFile->HasKey(Settings::CrashReporting.section, Settings::CrashReporting.key);
}

bool Options::GetCrashReporting() const {
    return ReadBool(Settings::CrashReporting);
}

void Options::SetCrashReporting(bool value) {
    // The value is stored before the callback runs, so a callback that reads it back sees the new
    // one. The callback also runs when the value has not changed. It is tested first because
    // calling an empty std::function throws.
    WriteBool(Settings::CrashReporting, value);
    if (onCrashReportingChange)
        onCrashReportingChange(value);
}

std::string Options::GetCrashReportAddress() const {
    return ReadString(Settings::CrashReportAddress);
}

void Options::SetCrashReportAddress(const std::string& value) {
    WriteString(Settings::CrashReportAddress, value);
    if (onCrashReportAddressChange)
        onCrashReportAddressChange(value);
}

// Only values below 1 are replaced. An id that is not among the backgrounds is returned as it is.
int Options::GetSkin() const {
    int skin = mainFile->GetInt(Settings::Skin.section, Settings::Skin.key);
    return skin < 1 ? Settings::Skin.fallback : skin;
}

void Options::SetSkin(int value) {
    WriteInt(Settings::Skin, value);
}

// An id outside the list gives 0, the index of "Earth", so 0 does not prove that Earth is the
// chosen skin.
unsigned Options::GetSkinIndex() const {
    int skin = GetSkin();
    for (size_t i = 0; i < backgrounds_.size(); ++i) {
        if (backgrounds_[i].spriteId == skin)
            return static_cast<unsigned>(i);
    }
    return 0;
}

// Gives 0, which is no background's sprite, for an index outside the list, such as -1 or 7. The
// sign is tested before the cast to an unsigned type.
int Options::GetBackgroundSprite(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= backgrounds_.size())
        return 0;
    return backgrounds_[static_cast<size_t>(index)].spriteId;
}

Color Options::GetSkinDarkShade() const {
    return IsLighterSkin(GetSkin()) ? Color(0x14, 0x14, 0x14, 0xff) : Color(0x0a, 0x0a, 0x0a, 0xff);
}

Color Options::GetSkinLightShade() const {
    return IsLighterSkin(GetSkin()) ? Color(0x52, 0x52, 0x52, 0xff) : Color(0x3c, 0x3c, 0x3c, 0xff);
}

// Asks the in-memory set rather than the file, so a list written to mainFile by other means has no
// effect here until Load reads it.
bool Options::IsBattleIgnored(const std::string& name) const {
    return battleIgnore_.count(name) != 0;
}

void Options::ToggleBattleIgnore(const std::string& name) {
    // erase returns how many names it removed; 0 means the name was not ignored, so it is added.
    // The whole list is then rewritten to keep the file in step with the set. The set is
    // unordered, so the order of names in the file has no meaning.
    if (!battleIgnore_.erase(name))
        battleIgnore_.insert(name);
    WriteList(Settings::BattleIgnore, std::vector<std::string>(battleIgnore_.begin(), battleIgnore_.end()));
}

// The name is taken by value, so it stays valid even if the caller passes one held in the very
// entries erased below.
void Options::SetChannelOpen(std::string channel, bool open) {
    if (!open) {
        mainFile->RemoveKey("channels", channel);
        return;
    }
    if (channel.size() > MaxSavedChannelName)
        return;
    IniSection* saved = mainFile->FindSection("channels");
    // A name already saved adds no entry, so nothing has to make way for it. Otherwise all but the
    // last 63 entries go, and the new name makes 64: with 64 saved the first one is erased, with
    // 70 from an edited file the first 7. The size test also keeps the iterator arithmetic inside
    // the list.
    if (saved && !mainFile->HasKey("channels", channel) && saved->entries.size() >= MaxSavedChannels)
        saved->entries.erase(saved->entries.begin(), saved->entries.end() - (MaxSavedChannels - 1));
    mainFile->SetBool("channels", channel, true);
}

// The row has no range, so any integer in the file comes back as it is. The same holds for the
// other numeric choices below whose rows give no limits.
int Options::GetTheme() const {
    return ReadInt(Settings::Theme);
}
void Options::SetTheme(int value) {
    WriteInt(Settings::Theme, value);
}
int Options::GetFont() const {
    return ReadInt(Settings::Font);
}
void Options::SetFont(int value) {
    WriteInt(Settings::Font, value);
}
int Options::GetStatBarPosition() const {
    return ReadInt(Settings::StatBarPosition);
}
void Options::SetStatBarPosition(int value) {
    WriteInt(Settings::StatBarPosition, value);
}
bool Options::GetForceWindowsRight() const {
    return ReadBool(Settings::ForceWindowsRight);
}
void Options::SetForceWindowsRight(bool value) {
    WriteBool(Settings::ForceWindowsRight, value);
}
bool Options::GetAutoOpenTab() const {
    return ReadBool(Settings::AutoOpenTab);
}
void Options::SetAutoOpenTab(bool value) {
    WriteBool(Settings::AutoOpenTab, value);
}
bool Options::GetExperienceCalculator() const {
    return ReadBool(Settings::ExperienceCalculator);
}
void Options::SetExperienceCalculator(bool value) {
    WriteBool(Settings::ExperienceCalculator, value);
}
bool Options::GetLootIndicator() const {
    return ReadBool(Settings::LootIndicator);
}
void Options::SetLootIndicator(bool value) {
    WriteBool(Settings::LootIndicator, value);
}
bool Options::GetLatencyIndicator() const {
    return ReadBool(Settings::LatencyIndicator);
}
void Options::SetLatencyIndicator(bool value) {
    WriteBool(Settings::LatencyIndicator, value);
}

int Options::GetScreenSize() const {
    return ReadInt(Settings::ScreenSize);
}
void Options::SetScreenSize(int value) {
    WriteInt(Settings::ScreenSize, value);
}
int Options::GetBuffs() const {
    return ReadInt(Settings::Buffs);
}
void Options::SetBuffs(int value) {
    WriteInt(Settings::Buffs, value);
}
int Options::GetLootMessageDisplay() const {
    return ReadInt(Settings::LootMessageDisplay);
}
void Options::SetLootMessageDisplay(int value) {
    WriteInt(Settings::LootMessageDisplay, value);
}
int Options::GetMessageType() const {
    return ReadInt(Settings::MessageType);
}
void Options::SetMessageType(int value) {
    WriteInt(Settings::MessageType, value);
}
int Options::GetTargetStyle() const {
    return ReadInt(Settings::TargetStyle);
}
void Options::SetTargetStyle(int value) {
    WriteInt(Settings::TargetStyle, value);
}
int Options::GetScreenStats() const {
    return ReadInt(Settings::ScreenStats);
}
void Options::SetScreenStats(int value) {
    WriteInt(Settings::ScreenStats, value);
}
int Options::GetScreenStatsSize() const {
    return ReadInt(Settings::ScreenStatsSize);
}
void Options::SetScreenStatsSize(int value) {
    WriteInt(Settings::ScreenStatsSize, value);
}
int Options::GetScreenStatsMargin() const {
    return ReadInt(Settings::ScreenStatsMargin);
}
void Options::SetScreenStatsMargin(int value) {
    WriteInt(Settings::ScreenStatsMargin, value);
}
// The row limits this to 0 to 255, so the result always fits a colour's alpha byte, whatever the
// file holds.
int Options::GetPlayerAnimationOpacity() const {
    return ReadInt(Settings::PlayerAnimationOpacity);
}
void Options::SetPlayerAnimationOpacity(int value) {
    WriteInt(Settings::PlayerAnimationOpacity, value);
}
int Options::GetCreatureAnimationOpacity() const {
    return ReadInt(Settings::CreatureAnimationOpacity);
}
void Options::SetCreatureAnimationOpacity(int value) {
    WriteInt(Settings::CreatureAnimationOpacity, value);
}
bool Options::GetManaBar() const {
    return ReadBool(Settings::ManaBar);
}
void Options::SetManaBar(bool value) {
    WriteBool(Settings::ManaBar, value);
}
int Options::GetStatColors() const {
    return ReadInt(Settings::StatColors);
}
void Options::SetStatColors(int value) {
    WriteInt(Settings::StatColors, value);
}

// Getter and setter both negate, so a value set is the value read back; changing only one of them
// would flip the option. SetDontResize(true) stores false, and an absent key, with fallback 0,
// reads true here.
bool Options::GetDontResize() const {
    return !ReadBool(Settings::DontResize);
}
void Options::SetDontResize(bool value) {
    WriteBool(Settings::DontResize, !value);
}
bool Options::GetTimerMovement() const {
    return ReadBool(Settings::TimerMovement);
}
void Options::SetTimerMovement(bool value) {
    WriteBool(Settings::TimerMovement, value);
}
bool Options::GetFloorFading() const {
    return ReadBool(Settings::FloorFading);
}
void Options::SetFloorFading(bool value) {
    WriteBool(Settings::FloorFading, value);
}
bool Options::GetSmoothSidestep() const {
    return ReadBool(Settings::SmoothSidestep);
}
void Options::SetSmoothSidestep(bool value) {
    WriteBool(Settings::SmoothSidestep, value);
}
bool Options::GetHealthWarning() const {
    return ReadBool(Settings::HealthWarning);
}
void Options::SetHealthWarning(bool value) {
    WriteBool(Settings::HealthWarning, value);
}
int Options::GetEngineBackend() const {
    return ReadInt(Settings::EngineBackend);
}
void Options::SetEngineBackend(int value) {
    WriteInt(Settings::EngineBackend, value);
}
int Options::GetFpsLimit() const {
    // The row itself has no range, so the limits are applied here: -5 reads 0 and 5000 reads 1000.
    // SetFpsLimit stores its argument unbounded.
    return std::clamp(ReadInt(Settings::FpsLimit), 0, MaxFpsLimit);
}
void Options::SetFpsLimit(int value) {
    WriteInt(Settings::FpsLimit, value);
}

bool Options::GetSmartCursor() const {
    return ReadBool(Settings::SmartCursor);
}
void Options::SetSmartCursor(bool value) {
    WriteBool(Settings::SmartCursor, value);
}
bool Options::GetEnableMenu() const {
    return ReadBool(Settings::EnableMenu);
}
void Options::SetEnableMenu(bool value) {
    WriteBool(Settings::EnableMenu, value);
}
bool Options::GetHoverAnimations() const {
    return ReadBool(Settings::HoverAnimations);
}
void Options::SetHoverAnimations(bool value) {
    WriteBool(Settings::HoverAnimations, value);
}
bool Options::GetHoverCursor() const {
    return ReadBool(Settings::HoverCursor);
}
void Options::SetHoverCursor(bool value) {
    WriteBool(Settings::HoverCursor, value);
}
bool Options::GetGameTooltips() const {
    return ReadBool(Settings::GameTooltips);
}
void Options::SetGameTooltips(bool value) {
    WriteBool(Settings::GameTooltips, value);
}
bool Options::GetMonsterTooltips() const {
    return ReadBool(Settings::MonsterTooltips);
}
void Options::SetMonsterTooltips(bool value) {
    WriteBool(Settings::MonsterTooltips, value);
}
bool Options::GetPlayerTooltips() const {
    return ReadBool(Settings::PlayerTooltips);
}
void Options::SetPlayerTooltips(bool value) {
    WriteBool(Settings::PlayerTooltips, value);
}

bool Options::GetCooldownAnimations() const {
    return ReadBool(Settings::CooldownAnimations);
}
void Options::SetCooldownAnimations(bool value) {
    WriteBool(Settings::CooldownAnimations, value);
}
bool Options::GetDiagonalWalking() const {
    return ReadBool(Settings::DiagonalWalking);
}
void Options::SetDiagonalWalking(bool value) {
    WriteBool(Settings::DiagonalWalking, value);
}
int Options::GetSpacebar() const {
    return ReadInt(Settings::Spacebar);
}
void Options::SetSpacebar(int value) {
    WriteInt(Settings::Spacebar, value);
}

std::string Options::GetScreenshotPath() const {
    // The test is for the key, not for its text: a key that is present but empty gives an empty
    // path, not the desktop folder.
    if (!mainFile->HasKey(Settings::ScreenshotPath.section, Settings::ScreenshotPath.key))
        return GetDesktopPath();
    return ReadString(Settings::ScreenshotPath);
}
std::string Options::GetGameProxy() const {
    return ReadString(Settings::GameProxy);
}
void Options::SetGameProxy(const std::string& value) {
    WriteString(Settings::GameProxy, value);
}
bool Options::GetAutoFollow() const {
    return ReadBool(Settings::AutoFollow);
}
void Options::SetAutoFollow(bool value) {
    WriteBool(Settings::AutoFollow, value);
}
bool Options::GetExpandedHotkeys() const {
    return ReadBool(Settings::ExpandedHotkeys);
}
void Options::SetExpandedHotkeys(bool value) {
    WriteBool(Settings::ExpandedHotkeys, value);
}
bool Options::GetLockedHotkeys() const {
    return ReadBool(Settings::LockedHotkeys);
}
void Options::SetLockedHotkeys(bool value) {
    WriteBool(Settings::LockedHotkeys, value);
}
// Parsed from the main file at each call, with no set kept beside it as there is for the battle
// ignore list.
std::vector<std::string> Options::GetBestiaryTasks() const {
    return ReadList(Settings::BestiaryTasks);
}
void Options::SetBestiaryTasks(const std::vector<std::string>& value) {
    WriteList(Settings::BestiaryTasks, value);
}
int Options::GetMoneyCounter() const {
    return ReadInt(Settings::MoneyCounter);
}
void Options::SetMoneyCounter(int value) {
    WriteInt(Settings::MoneyCounter, value);
}
bool Options::GetSeenElite() const {
    return ReadBool(Settings::SeenElite);
}
void Options::SetSeenElite(bool value) {
    WriteBool(Settings::SeenElite, value);
}
bool Options::GetSeenEnraged() const {
    return ReadBool(Settings::SeenEnraged);
}
void Options::SetSeenEnraged(bool value) {
    WriteBool(Settings::SeenEnraged, value);
}

bool Options::GetBattleAscending() const {
    return ReadBool(Settings::BattleAscending);
}
void Options::SetBattleAscending(bool value) {
    WriteBool(Settings::BattleAscending, value);
}
int Options::GetBattleOrder() const {
    return ReadInt(Settings::BattleOrder);
}
void Options::SetBattleOrder(int value) {
    WriteInt(Settings::BattleOrder, value);
}

// Gives 165 until the key is written. The row has no range, so the caller gets whatever width the
// file holds.
int Options::GetLeftBarWidth() const {
    return ReadInt(Settings::LeftBarWidth);
}
