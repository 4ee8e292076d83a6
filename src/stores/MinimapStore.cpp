// The minimap store: the player's marker file, the server's quest and other markers, and the
// cache of explored areas (memory, then disk, then a request to the server).
//
// Marker file "minimap/markers.map": u32 count, then per marker u16 x, u16 y, u8 z, i32 icon,
// u32 text length, the text. Area file "minimap/cache/AAAABBBBZZ.map2": "TM2" 0, u8 version 1,
// u32 map revision, then the area's bytes exactly as the server sent them (u8 area x, u8 area y,
// u8 floor, the area record). Numbers are little-endian.
#include "stores/MinimapStore.h"

#include "engine/Clock.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

constexpr char AreaMagic[4] = {'T', 'M', '2', '\0'};
constexpr uint8_t AreaFileVersion = 1;
// Magic, version and revision before the area's own bytes.
constexpr size_t AreaFileHeader = 9;
// Area x, area y and floor, then at least the empty flag.
constexpr size_t AreaHeaderBytes = 3;
// x, y, z, icon and text length.
constexpr size_t MarkerRecordHead = 13;
constexpr size_t MaxMarkerFileSize =
    4 + static_cast<size_t>(MinimapStore::MaxMarkerFileCount) * (MarkerRecordHead + MinimapStore::MaxMarkerText);

// Little-endian reads that report whether the bytes were there.
class FileBytes {
public:
    explicit FileBytes(const std::string& content) : content(content) {}
    bool Read(size_t n, uint32_t& value) {
        if (content.size() - position < n)
            return false;
        value = 0;
        for (size_t i = 0; i < n; ++i)
            value |= static_cast<uint32_t>(static_cast<uint8_t>(content[position + i])) << (8 * i);
        position += n;
        return true;
    }
    bool ReadText(size_t n, std::string& text) {
        if (content.size() - position < n)
            return false;
        text.assign(content, position, n);
        position += n;
        return true;
    }
    bool AtEnd() const { return position == content.size(); }

private:
    const std::string& content;
    size_t position = 0;
};

void AppendNumber(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The file's content, or nothing when it cannot be read or holds more than limit bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t limit, bool& tooLarge) {
    tooLarge = false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[16384];
    while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0) {
        content.append(buffer, static_cast<size_t>(file.gcount()));
        if (content.size() > limit) {
            tooLarge = true;
            return std::nullopt;
        }
    }
    if (file.bad())
        return std::nullopt;
    return content;
}

// What reading an area file gave.
enum class AreaFileRead { Missing, TooLarge, Read };

// Reads the whole file into bytes, which holds MaxAreaFileSize bytes and is kept between reads:
// a buffer per read, freed after, left holes in the heap beside the cached areas. Unbuffered, so
// that the stream allocates nothing either. size is the file's size when Read.
AreaFileRead ReadAreaFile(const std::string& path, std::vector<char>& bytes, size_t& size) {
    bytes.resize(MinimapStore::MaxAreaFileSize);
    std::ifstream file;
    file.rdbuf()->pubsetbuf(nullptr, 0);
    file.open(path, std::ios::binary);
    if (!file)
        return AreaFileRead::Missing;
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad())
        return AreaFileRead::Missing;
    size = static_cast<size_t>(file.gcount());
    return size >= MinimapStore::MaxAreaFileSize ? AreaFileRead::TooLarge : AreaFileRead::Read;
}

void RemoveFile(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

// Writes beside the area file and renames into place: a file cut short is refused when read, so
// the rename alone keeps a half-written area from being taken for a whole one. False when nothing
// was written.
bool WriteAreaFile(const std::string& folder, const std::string& path, const std::string& content) {
    std::string temporary = path + ".new";
    std::error_code error;
    std::filesystem::create_directories(folder + "/minimap/cache", error);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!file.flush()) {
            file.close();
            RemoveFile(temporary);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        RemoveFile(temporary);
        return false;
    }
    return true;
}

bool ValidArea(int ax, int ay, int z) {
    return ax >= 0 && ax < MinimapArea::Areas && ay >= 0 && ay < MinimapArea::Areas && z >= 0 &&
           z < MinimapArea::Floors;
}

// The tick wraps; the difference of two ticks does not.
int ElapsedMs(int since, int now) {
    return static_cast<int>(static_cast<uint32_t>(now) - static_cast<uint32_t>(since));
}

std::string CutText(std::string text) {
    if (text.size() > MinimapStore::MaxMarkerText)
        text.resize(MinimapStore::MaxMarkerText);
    return text;
}

} // namespace

MinimapStore::MinimapStore(MinimapRequests* requests, uint32_t mapRevision, std::string configFolder)
    : mapRevision(mapRevision), requests(requests), folder(std::move(configFolder)) {
    LoadMarkers();
}

MinimapStore::~MinimapStore() = default;

std::string MinimapStore::MarkerFilePath(const std::string& configFolder) {
    return configFolder + "/minimap/markers.map";
}

std::string MinimapStore::AreaFilePath(const std::string& configFolder, int ax, int ay, int z) {
    char name[32];
    std::snprintf(name, sizeof(name), "%04d%04d%02d.map2", ax, ay, z);
    return configFolder + "/minimap/cache/" + name;
}

uint32_t MinimapStore::AreaKey(int ax, int ay, int z) {
    return (static_cast<uint32_t>(ax) << 16) | (static_cast<uint32_t>(ay) << 8) | static_cast<uint32_t>(z);
}

void MinimapStore::LoadMarkers() {
    markers.clear();
    if (folder.empty())
        return;
    RemoveStaleTemporaries(MarkerFilePath(folder));
    bool tooLarge = false;
    std::optional<std::string> content = ReadWholeFile(MarkerFilePath(folder), MaxMarkerFileSize, tooLarge);
    if (tooLarge) {
        KeepDamagedMarkerFile();
        return;
    }
    if (!content || content->empty())
        return;
    FileBytes bytes(*content);
    uint32_t count = 0;
    bool damaged = !bytes.Read(4, count) || count >= MaxMarkerFileCount;
    for (uint32_t i = 0; !damaged && i < count; ++i) {
        uint32_t x = 0, y = 0, z = 0, icon = 0, length = 0;
        MinimapMarker marker;
        damaged = !bytes.Read(2, x) || !bytes.Read(2, y) || !bytes.Read(1, z) || !bytes.Read(4, icon) ||
                  !bytes.Read(4, length) || length > MaxMarkerText || !bytes.ReadText(length, marker.text);
        if (damaged)
            break;
        marker.x = static_cast<int32_t>(x);
        marker.y = static_cast<int32_t>(y);
        marker.z = static_cast<int32_t>(z);
        marker.icon = static_cast<int32_t>(icon);
        markers.push_back(std::move(marker));
    }
    if (damaged || !bytes.AtEnd())
        KeepDamagedMarkerFile();
}

// The whole records stay in use; the file itself is kept beside, so that the next save, which
// writes only those records, loses nothing the player could still recover.
void MinimapStore::KeepDamagedMarkerFile() {
    std::string path = MarkerFilePath(folder);
    std::error_code error;
    std::filesystem::copy_file(path, path + ".damaged", std::filesystem::copy_options::overwrite_existing, error);
    LogFailure("The minimap marker file is damaged", "kept as " + path + ".damaged");
}

bool MinimapStore::SaveMarkers() {
    if (folder.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(folder + "/minimap", error);
    std::string content;
    AppendNumber(content, static_cast<uint32_t>(markers.size()), 4);
    for (const MinimapMarker& marker : markers) {
        AppendNumber(content, static_cast<uint32_t>(marker.x), 2);
        AppendNumber(content, static_cast<uint32_t>(marker.y), 2);
        AppendNumber(content, static_cast<uint32_t>(marker.z), 1);
        AppendNumber(content, static_cast<uint32_t>(marker.icon), 4);
        AppendNumber(content, static_cast<uint32_t>(marker.text.size()), 4);
        content += marker.text;
    }
    return WriteFileAtomically(MarkerFilePath(folder), content);
}

void MinimapStore::AddMarker(MinimapMarker marker) {
    if (markers.size() >= MaxMarkers)
        return;
    marker.text = CutText(std::move(marker.text));
    markers.push_back(std::move(marker));
    SaveMarkers();
}

void MinimapStore::EditMarker(int32_t index, int32_t icon, std::string text) {
    if (index >= 0 && static_cast<size_t>(index) < markers.size()) {
        markers[static_cast<size_t>(index)].icon = icon;
        markers[static_cast<size_t>(index)].text = CutText(std::move(text));
    }
    SaveMarkers();
}

void MinimapStore::RemoveMarker(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < markers.size())
        markers.erase(markers.begin() + index);
    SaveMarkers();
}

const MinimapMarker* MinimapStore::GetMarker(size_t index) const {
    return index < markers.size() ? &markers[index] : nullptr;
}

void MinimapStore::AddQuestMarker(int x, int y, int z, const std::string& text, int valueA, int valueB) {
    if (questMarkers.size() >= MaxQuestMarkers)
        return;
    // The text's first two parts around "|", cut out in place rather than split into a list.
    size_t bar = text.find('|');
    std::string second;
    if (bar != std::string::npos) {
        size_t next = text.find('|', bar + 1);
        second.assign(text, bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    }
    questMarkers.push_back({x, y, z, valueA, valueB, text.substr(0, bar), std::move(second)});
}

void MinimapStore::AddCluster(const MinimapCluster& marker) {
    if (clusters.size() < MaxClusters)
        clusters.push_back(marker);
}

void MinimapStore::RequestClustersIfEmpty() {
    if (clusters.empty() && requests)
        requests->SendDataRequestKind(ClusterRequestKind);
}

void MinimapStore::OnAreaReceived(const uint8_t* bytes, size_t size, bool complete) {
    if (size < AreaHeaderBytes + 1)
        return;
    int ax = bytes[0], ay = bytes[1], z = bytes[2];
    uint32_t key = AreaKey(ax, ay, z);
    requested.erase(key);
    if (!complete || !ValidArea(ax, ay, z) || folder.empty() || AreaFileHeader + size >= MaxAreaFileSize)
        return;
    // Built in the kept room: an area the server sends again mostly matches what was written.
    std::string& content = areaFileContent;
    content.assign(AreaMagic, sizeof(AreaMagic));
    content.push_back(static_cast<char>(AreaFileVersion));
    AppendNumber(content, mapRevision, 4);
    content.append(reinterpret_cast<const char*>(bytes), size);
    size_t digest = std::hash<std::string>{}(content);
    auto written = writtenDigests.find(key);
    if (written == writtenDigests.end() || written->second != digest || absentOnDisk.count(key)) {
        if (!WriteAreaFile(folder, AreaFilePath(folder, ax, ay, z), content))
            return;
        absentOnDisk.erase(key);
        writtenDigests[key] = digest;
    }
    if (auto waiting = pendingByKey.find(key); waiting != pendingByKey.end()) {
        pending.erase(waiting->second);
        pendingByKey.erase(waiting);
    }
}

std::unique_ptr<MinimapArea> MinimapStore::LoadAreaFile(int ax, int ay, int z) {
    if (folder.empty())
        return nullptr;
    std::string path = AreaFilePath(folder, ax, ay, z);
    size_t size = 0;
    AreaFileRead read = ReadAreaFile(path, areaFileBytes, size);
    if (read == AreaFileRead::Missing)
        return nullptr;
    auto refuse = [&path]() -> std::unique_ptr<MinimapArea> {
        RemoveFile(path);
        return nullptr;
    };
    if (read == AreaFileRead::TooLarge || size < AreaFileHeader + AreaHeaderBytes + 1 ||
        !std::equal(std::begin(AreaMagic), std::end(AreaMagic), areaFileBytes.begin()) ||
        static_cast<uint8_t>(areaFileBytes[4]) != AreaFileVersion)
        return refuse();
    const auto* data = reinterpret_cast<const uint8_t*>(areaFileBytes.data());
    uint32_t revision = 0;
    for (int i = 0; i < 4; ++i)
        revision |= static_cast<uint32_t>(data[5 + i]) << (8 * i);
    if (revision != mapRevision || data[9] != ax || data[10] != ay || data[11] != z)
        return refuse();
    auto area = std::make_unique<MinimapArea>();
    area->areaX = static_cast<uint8_t>(ax);
    area->areaY = static_cast<uint8_t>(ay);
    area->floor = static_cast<uint8_t>(z);
    size_t recordStart = AreaFileHeader + AreaHeaderBytes;
    size_t recordSize = size - recordStart;
    bool complete = false;
    if (DecodeMinimapCells(*area, data + recordStart, recordSize, &complete) != recordSize || !complete)
        return refuse();
    return area;
}

MinimapArea* MinimapStore::GetArea(int32_t ax, int32_t ay, int32_t z) {
    if (!ValidArea(ax, ay, z))
        return nullptr;
    uint32_t key = AreaKey(ax, ay, z);
    if (auto found = cache.find(key); found != cache.end()) {
        recency.splice(recency.begin(), recency, found->second.recency);
        return found->second.area.get();
    }
    if (absentOnDisk.count(key))
        return nullptr;
    std::unique_ptr<MinimapArea> area = LoadAreaFile(ax, ay, z);
    if (!area) {
        absentOnDisk.insert(key);
        return nullptr;
    }
    while (cache.size() >= MaxCachedAreas) {
        cache.erase(recency.back());
        recency.pop_back();
    }
    recency.push_front(key);
    area->dirty = true;
    area->loaded = true;
    area->loadedAt = static_cast<uint32_t>(Clock::Now());
    MinimapArea* result = area.get();
    cache.emplace(key, CachedArea{std::move(area), recency.begin()});
    return result;
}

const MinimapCell* MinimapStore::GetCell(int32_t x, int32_t y, int32_t z) {
    if (x < 0 || y < 0)
        return nullptr;
    MinimapArea* area = GetArea(x / MinimapArea::Size, y / MinimapArea::Size, z);
    return area ? &area->At(x, y) : nullptr;
}

void MinimapStore::RequestAreas(const std::vector<MinimapAreaCoord>& areas) {
    for (auto entry = areas.rbegin(); entry != areas.rend(); ++entry) {
        if (!ValidArea(entry->ax, entry->ay, entry->z) || GetArea(entry->ax, entry->ay, entry->z))
            continue;
        uint32_t key = AreaKey(entry->ax, entry->ay, entry->z);
        if (auto waiting = pendingByKey.find(key); waiting != pendingByKey.end()) {
            pending.erase(waiting->second);
            pendingByKey.erase(waiting);
        }
        pending.push_front(*entry);
        pendingByKey[key] = pending.begin();
        if (pending.size() > MaxPending) {
            const MinimapAreaCoord& last = pending.back();
            pendingByKey.erase(AreaKey(last.ax, last.ay, last.z));
            pending.pop_back();
        }
    }
}

void MinimapStore::SendPendingRequests() {
    int now = Clock::Now();
    if (lastRequestTime && ElapsedMs(*lastRequestTime, now) < RequestIntervalMs)
        return;
    if (!requests || !requests->IsLatencyGood() || requests->GetLatency() >= SlowLatencyMs)
        return;
    std::vector<MinimapAreaCoord> batch;
    while (!pending.empty() && requested.size() < MaxRequested) {
        MinimapAreaCoord entry = pending.front();
        uint32_t key = AreaKey(entry.ax, entry.ay, entry.z);
        pendingByKey.erase(key);
        pending.pop_front();
        if (requested.insert(key).second)
            batch.push_back(entry);
    }
    if (!batch.empty())
        requests->SendAreaRequest(batch);
    lastRequestTime = now;
}
