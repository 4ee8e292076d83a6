/*
 * Updates the hint and action records, then emits so listeners read new state.
 */
#include "stores/InterfaceHintStore.h"

void InterfaceHintStore::SetHint(uint8_t kind, const std::string& text, uint32_t now) {
    // Precedes the comparison, so a repeated hint extends its time without an emit.
    hintExpiry = now + HintMilliseconds;
    if (kind == hintKind && text == hintText)
        return;
    hintKind = kind;
    hintText = text;
    changed.Emit();
}

void InterfaceHintStore::CountLoot() {
    ++lootCount;
    changed.Emit();
}

void InterfaceHintStore::MarkAttackSpellUsed() {
    if (attackSpellUsed)
        return;
    attackSpellUsed = true;
    changed.Emit();
}
