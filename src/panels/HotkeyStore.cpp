#include "panels/HotkeyStore.h"

#include "app/Options.h"
#include "app/Settings.h"

void HotkeyStore::ToggleExpanded() {
    options.WriteBool(Settings::ExpandedHotkeys, !options.ReadBool(Settings::ExpandedHotkeys));
    changed.Emit();
}
