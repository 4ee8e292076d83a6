/*
 * Stores a control's new id and passes a real change, with the former id, to the GUI indexing it.
 */
#include "gui/GUIControlId.h"

#include "gui/GUIControl.h"
#include "gui/KGUI.h"

GUIControlId& GUIControlId::operator=(int32_t newValue) {
    const int32_t former = value;
    value = newValue;
    if (former != newValue && owner.indexedBy != nullptr)
        owner.indexedBy->Reindex(owner, former);
    return *this;
}
