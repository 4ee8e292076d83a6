// Random bytes as the minimap's untrusted inputs: the first byte picks the marker file, an area
// file of the cache, or an area message from the server; the rest is the content. Whatever the
// bytes, nothing crashes, what is kept stays within its bounds, and what the store writes it
// reads back.
#include "engine/GraphicsEngine.h"
#include "protocol/MinimapAreaRecord.h"
#include "protocol/NetMessage.h"
#include "stores/MinimapStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// A folder of this run's own, removed when the run ends.
struct RunFolder {
    RunFolder() {
        path = (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/minimapXXXXXX");
        Check(mkdtemp(path.data()) != nullptr);
    }
    ~RunFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string path;
};

const std::string& Folder() {
    static const RunFolder folder;
    return folder.path;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void MarkerFile(const uint8_t* data, size_t size) {
    std::string path = MinimapStore::MarkerFilePath(Folder());
    Write(path, data, size);
    MinimapStore store(nullptr, 1, Folder());
    Check(store.GetMarkers().size() < MinimapStore::MaxMarkerFileCount);
    for (const MinimapMarker& marker : store.GetMarkers())
        Check(marker.text.size() <= MinimapStore::MaxMarkerText && marker.x >= 0 && marker.x <= 0xFFFF);
    std::vector<MinimapMarker> loaded = store.GetMarkers();
    Check(store.SaveMarkers());
    std::filesystem::remove(path + ".damaged");
    MinimapStore again(nullptr, 1, Folder());
    Check(again.GetMarkers() == loaded);
    Check(!std::filesystem::exists(path + ".damaged"));
}

void AreaFile(const uint8_t* data, size_t size) {
    std::string path = MinimapStore::AreaFilePath(Folder(), 1, 2, 7);
    Write(path, data, size);
    MinimapStore store(nullptr, 1, Folder());
    MinimapArea* area = store.GetArea(1, 2, 7);
    // A refused file is gone, so that the area is asked for again; a used one stays.
    Check(std::filesystem::exists(path) == (area != nullptr));
    if (area) {
        GraphicsEngine engine;
        Check(area->GetTexture(engine) != nullptr);
        Check(store.GetCell(128 + 127, 256 + 127, 7) != nullptr);
    }
}

// The message ends a full decompressed block, so that its reads run up to the buffer's own end.
void AreaMessage(const uint8_t* data, size_t size) {
    size = std::min<size_t>(size, NetMessage::Capacity);
    std::vector<uint8_t> block(NetMessage::Capacity);
    std::copy(data, data + size, block.end() - static_cast<std::ptrdiff_t>(size));
    auto message = std::make_unique<NetMessage>();
    message->SetData(block.data(), NetMessage::Capacity);
    message->Skip(static_cast<int>(NetMessage::Capacity - size));
    int start = message->GetPosition();
    auto scratch = std::make_unique<MinimapArea>();
    int ax = message->GetByte(), ay = message->GetByte(), z = message->GetByte();
    bool complete = ReadMinimapArea(*scratch, *message);
    std::span<const uint8_t> record = message->GetContent(start, message->GetPosition());
    size_t used = record.size();
    std::filesystem::remove(MinimapStore::AreaFilePath(Folder(), ax, ay, z));
    MinimapStore store(nullptr, 9, Folder());
    store.OnAreaReceived(record.data(), used, complete);
    bool kept = complete && used >= 4 && ax < MinimapArea::Areas && ay < MinimapArea::Areas &&
                z < MinimapArea::Floors && used + 9 < MinimapStore::MaxAreaFileSize;
    MinimapArea* area = store.GetArea(ax, ay, z);
    Check((area != nullptr) == kept);
    if (area)
        Check(area->cells == scratch->cells);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    switch (data[0] % 3) {
    case 0:
        MarkerFile(data + 1, size - 1);
        break;
    case 1:
        AreaFile(data + 1, size - 1);
        break;
    default:
        AreaMessage(data + 1, size - 1);
        break;
    }
    return 0;
}
