#pragma once
#include "stores/ChangeSignal.h"
#include "stores/MinimapMarkers.h"
#include "stores/MinimapRequests.h"
#include "world/MinimapArea.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// A map marker: the player's own, read from and saved to the marker file, or a quest marker of
// the server.
struct MinimapMarker {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    // Sprite id of the icon.
    int32_t icon = 0;
    // The quest a quest marker belongs to (0 none); 0 for the player's own markers.
    int32_t extra = 0;
    std::string text;
    // A second tooltip line; quest markers only.
    std::string text2;

    bool operator==(const MinimapMarker&) const = default;
};

// A quest marker as the map draws and lists it: the first value is its icon, the second its quest.
inline MinimapMarker ToMinimapMarker(const QuestMarker& quest) {
    return {quest.x, quest.y, quest.z, quest.valueA, quest.valueB, quest.firstText, quest.secondText};
}

// Everything the client knows of the world's map beyond the game view: the explored areas of
// 128 by 128 squares per floor (asked of the server as map views need them and cached on disk
// under the configuration folder, per map revision), the player's own markers (in a file of
// their own), the server's quest markers and its markers of where monsters gather. Main thread
// only; the game screen owns it. Neither marker list emits: the windows read them when they draw.
//
// Files from disk are not trusted: a damaged, cut or oversized area file is deleted and the area
// asked for again; a damaged marker file keeps its whole records and is copied aside to
// "markers.map.damaged" before it can be written over. Both files are written beside and renamed
// into place.
//
// Bounds: MaxCachedAreas areas in memory (least recently used evicted), MaxRequested areas asked
// for and unanswered, MaxPending areas waiting to be asked for (least recently wanted dropped),
// MaxMarkers own markers of at most MaxMarkerText bytes of text each, MaxQuestMarkers quest
// markers and MaxClusters clusters (later ones dropped); one digest of the last file
// written per area key (MinimapArea::Areas squared times MinimapArea::Floors keys).
class MinimapStore {
public:
    static constexpr size_t MaxCachedAreas = 4096;
    static constexpr size_t MaxRequested = 50;
    static constexpr size_t MaxPending = 1024;
    static constexpr size_t MaxMarkers = 49999;
    static constexpr size_t MaxMarkerText = 255;
    static constexpr size_t MaxQuestMarkers = 2000;
    static constexpr size_t MaxClusters = 2000;
    // At most one request message per this many milliseconds.
    static constexpr int RequestIntervalMs = 250;
    // No requests while the round trip is this slow or slower.
    static constexpr int SlowLatencyMs = 1000;
    // An area file of this size or larger is never read.
    static constexpr size_t MaxAreaFileSize = 65535;
    // A marker file claiming this many records or more is not read.
    static constexpr uint32_t MaxMarkerFileCount = 50000;
    // The data request kind the server answers with its markers.
    static constexpr int ClusterRequestKind = 80;

    // configFolder is the configuration folder the "minimap" folder hangs below; empty keeps
    // everything in memory only. Reads the marker file.
    MinimapStore(MinimapRequests* requests, uint32_t mapRevision, std::string configFolder = {});
    ~MinimapStore();
    MinimapStore(const MinimapStore&) = delete;
    MinimapStore& operator=(const MinimapStore&) = delete;

    // The player's markers: each change rewrites the marker file. The text is cut to
    // MaxMarkerText bytes; past MaxMarkers a new marker is refused.
    void LoadMarkers();
    void AddMarker(MinimapMarker marker);
    // An index out of range changes nothing; the file is written in every case.
    void EditMarker(int32_t index, int32_t icon, std::string text);
    void RemoveMarker(int32_t index);
    const MinimapMarker* GetMarker(size_t index) const;
    // False when the file could not be written.
    bool SaveMarkers();

    // Server data. The text splits at every "|"; the first two parts become the marker's texts.
    void AddQuestMarker(int x, int y, int z, const std::string& text, int valueA, int valueB);
    void ClearQuestMarkers() { questMarkers.clear(); }
    void AddCluster(const MinimapCluster& marker);
    // Asks the server for its markers while none are known.
    void RequestClustersIfEmpty();
    // One area as the server sent it: three header bytes (area x, area y, floor), then the area
    // record exactly as received; written to disk, read back when next wanted. complete is false
    // when the message ended inside the record, which is then not kept.
    void OnAreaReceived(const uint8_t* bytes, size_t size, bool complete);

    // The area, from memory or from disk, or null; valid until the next call that may evict.
    MinimapArea* GetArea(int32_t ax, int32_t ay, int32_t z);
    // The cell of a world square, or null.
    const MinimapCell* GetCell(int32_t x, int32_t y, int32_t z);
    // Queues the areas that are neither in memory nor on disk; the first listed is asked for first.
    void RequestAreas(const std::vector<MinimapAreaCoord>& areas);
    // Once a frame: sends the queued requests, at the pace and bounds above.
    void SendPendingRequests();

    const std::vector<MinimapMarker>& GetMarkers() const { return markers; }
    uint32_t GetMapRevision() const { return mapRevision; }
    size_t CachedAreaCount() const { return cache.size(); }
    size_t RequestedCount() const { return requested.size(); }
    size_t PendingCount() const { return pending.size(); }

    // The files, from the configuration folder.
    static std::string MarkerFilePath(const std::string& configFolder);
    static std::string AreaFilePath(const std::string& configFolder, int ax, int ay, int z);
    // The area key: (ax << 16) | (ay << 8) | z.
    static uint32_t AreaKey(int ax, int ay, int z);

    ChangeSignal signal;
    std::vector<QuestMarker> questMarkers;
    std::vector<MinimapCluster> clusters;

private:
    struct CachedArea {
        std::unique_ptr<MinimapArea> area;
        std::list<uint32_t>::iterator recency;
    };

    std::unique_ptr<MinimapArea> LoadAreaFile(int ax, int ay, int z);
    void KeepDamagedMarkerFile();

    std::vector<MinimapMarker> markers;
    uint32_t mapRevision;
    MinimapRequests* requests;
    std::string folder;
    // Most recently wanted first, with each entry's place by key.
    std::list<MinimapAreaCoord> pending;
    std::unordered_map<uint32_t, std::list<MinimapAreaCoord>::iterator> pendingByKey;
    // Most recently used first.
    std::list<uint32_t> recency;
    std::map<uint32_t, CachedArea> cache;
    std::set<uint32_t> requested;
    // Areas known to have no usable file, so that a map view asking every frame costs no disk
    // access; an area leaves when it arrives.
    std::set<uint32_t> absentOnDisk;
    // What this store last wrote into each area file, as a hash of the file's bytes: an area sent
    // again unchanged, while its file is in place, costs no disk write.
    std::unordered_map<uint32_t, size_t> writtenDigests;
    // An area file's bytes while it is read; kept, so that reading areas leaves no holes in the
    // heap.
    std::vector<char> areaFileBytes;
    // The file content of the area being received, kept for its room; below MaxAreaFileSize.
    std::string areaFileContent;
    // Clock::Now of the last request pass; none yet before the first.
    std::optional<int> lastRequestTime;
};
