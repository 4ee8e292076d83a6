/*
 * Keeps the markers it is given in two capped lists; once a list is full, further markers are
 * dropped without notice.
 */
#include "panels/MinimapStore.h"

#include "engine/TextFormat.h"

void MinimapStore::AddQuestMarker(int x, int y, int z, const std::string& text, int valueA, int valueB) {
    if (questMarkers.size() >= MaxQuestMarkers)
        return;
    std::vector<std::string> parts = Split(text, "|");
    // The text "a|b|c" gives "a" and "b"; a missing part becomes an empty string.
    QuestMarker marker{x, y, z, valueA, valueB, parts.empty() ? std::string() : parts[0],
                       parts.size() > 1 ? parts[1] : std::string()};
    questMarkers.push_back(std::move(marker));
}

void MinimapStore::AddServerMarker(const ServerMarker& marker) {
    if (serverMarkers.size() < MaxServerMarkers)
        serverMarkers.push_back(marker);
}
