#include "panels/PartyInvite.h"

#include "gui/GUIDialog.h"

void PartyInvite::Dismiss() {
    inviterName.clear();
    if (GUIDialog* window = GetDialog())
        window->flags |= GUIControlFlag::Hidden;
}
