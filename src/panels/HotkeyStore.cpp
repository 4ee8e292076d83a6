/*
 * Flips one saved option, writing it before the signal so that listeners read the new value.
 */
#include "panels/HotkeyStore.h"

#include "settings/Options.h"
#include "settings/Settings.h"

void HotkeyStore::ToggleExpanded() {
    options.WriteBool(Settings::ExpandedHotkeys, !options.ReadBool(Settings::ExpandedHotkeys));
    changed.Emit();
}
