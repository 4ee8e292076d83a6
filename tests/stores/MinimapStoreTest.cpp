/*
 * Drives MinimapStore through its public calls and checks what ends up in memory, on disk and in a
 * recording request sink. The helpers build marker files, server areas and area files byte by
 * byte, so the expected contents do not come from the store's own writer. A received area goes to
 * disk and enters the cache when GetArea reads it back; an area not on disk is queued by
 * RequestAreas and leaves through SendPendingRequests. The message tests at the end send the same
 * area bytes through StoreRig, where posted work has to run before the store changes.
 */
#include "FakeClock.h"
#include "ReadFile.h"
#include "StoreRig.h"
#include "TempFolder.h"
#include "engine/Clock.h"
#include "stores/MinimapStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Keeps what the store asks for instead of sending it. Each SendAreaRequest call adds one entry to
// batches, so a test sees both how many calls were made and what each held. The two latency fields
// are the answers the store gets, and their defaults let requests through.
class RecordingMinimapRequests : public MinimapRequests {
public:
    void SendAreaRequest(const std::vector<MinimapAreaCoord>& areas) override { batches.push_back(areas); }
    void SendDataRequestKind(int kind) override { dataKinds.push_back(kind); }
    bool IsLatencyGood() const override { return latencyGood; }
    int GetLatency() const override { return latency; }

    std::vector<std::vector<MinimapAreaCoord>> batches;
    std::vector<int> dataKinds;
    bool latencyGood = true;
    int latency = 50;
};

// Creates the parent folders first, since tests call this before any store has worked in the
// folder. The temporary stream closes at the end of its statement, so the bytes are written out
// before the function returns.
void WriteBytes(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Low byte first, and only as many bytes as asked for: Le(50000, 4) gives 50 C3 00 00, while Le(2,
// 2) gives a count two bytes short. A negative int arrives as its two's complement, so -1 becomes
// FF in each byte.
std::string Le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// The fixed part takes 2 + 2 + 1 + 4 + 4 = 13 bytes and the text follows without a terminator, so
// a record with "one" is 16 bytes long.
std::string MarkerRecord(int x, int y, int z, int icon, const std::string& text) {
    return Le(x, 2) + Le(y, 2) + Le(z, 1) + Le(static_cast<uint32_t>(icon), 4) + Le(text.size(), 4) + text;
}

// An area as the server sends it: header, then a record whose first row has a kind 1 cell with
// speed 120, a floor change leading up and a run of walls.
std::string ServerArea(int ax, int ay, int z) {
    // The fourth byte is 0 when cells follow and 1 for an area without any. The first row is 1 + 1
    // + 11 = 13 cells in 7 bytes, which is why the filling loop starts at x = 13; the remaining
    // 127 rows take one byte per cell.
    std::string bytes{static_cast<char>(ax), static_cast<char>(ay), static_cast<char>(z), 0};
    bytes += std::string{0x42, 120};                           // kind 1, speed 120
    bytes += std::string{0x30, 4, MinimapCell::FloorUpFlag};   // kind 4 leading up
    bytes += std::string{static_cast<char>(0x81), 10};         // kind 3, then 10 more
    for (int x = 13; x < 128; ++x)
        bytes.push_back(0);
    for (int i = 128; i < 128 * 128; ++i)
        bytes.push_back(0x02);
    return bytes;
}

// Puts 4 + 1 + 4 = 9 bytes before the server's own bytes, which are stored unchanged. The explicit
// length 4 keeps the zero byte of the magic, where a plain C string would end.
std::string AreaFile(uint32_t revision, const std::string& serverBytes) {
    return std::string("TM2\0", 4) + '\x01' + Le(revision, 4) + serverBytes;
}

std::string EmptyServerArea(int ax, int ay, int z) {
    return std::string{static_cast<char>(ax), static_cast<char>(ay), static_cast<char>(z), 1};
}

void Receive(MinimapStore& store, const std::string& bytes) {
    store.OnAreaReceived(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
}

// Declared before the store in each test, so the store is destroyed while the folder object still
// exists.
struct MinimapFolder {
    TempFolder folder;
    std::string MarkerPath() const { return MinimapStore::MarkerFilePath(folder.Path()); }
    std::string AreaPath(int ax, int ay, int z) const { return MinimapStore::AreaFilePath(folder.Path(), ax, ay, z); }
};

} // namespace

TEST(MinimapMarkers, AreSavedAndReadBackWithTheirFieldsCutToTheFileWidths) {
    MinimapFolder files;
    {
        MinimapStore store(nullptr, 1, files.folder.Path());
        EXPECT_TRUE(store.GetMarkers().empty());
        store.AddMarker({100, 200, 7, 14258, 9, "home", "second"});
        // Each value is too wide for its place in the file except the icon, whose four bytes keep
        // the sign. 70000 comes back as 4464, -1 as 65535, 300 as 44 and the 300 letters as 255.
        // The fifth and last fields have no place in a record, so the 9 and "second" above come
        // back as 0 and empty.
        store.AddMarker({70000, -1, 300, -5, 0, std::string(300, 'a'), {}});
    }
    MinimapStore again(nullptr, 1, files.folder.Path());
    ASSERT_EQ(again.GetMarkers().size(), 2u);
    EXPECT_EQ(again.GetMarkers()[0], (MinimapMarker{100, 200, 7, 14258, 0, "home", {}}));
    EXPECT_EQ(again.GetMarkers()[1], (MinimapMarker{70000 & 0xFFFF, 0xFFFF, 300 & 0xFF, -5, 0, std::string(255, 'a'), {}}));
    EXPECT_FALSE(std::filesystem::exists(files.MarkerPath() + ".damaged"));
}

TEST(MinimapMarkers, EditAndRemoveKeepOrderAndAlwaysRewriteTheFile) {
    MinimapFolder files;
    MinimapStore store(nullptr, 1, files.folder.Path());
    store.AddMarker({1, 1, 7, 10, 0, "a", {}});
    store.AddMarker({2, 2, 7, 11, 0, "b", {}});
    store.AddMarker({3, 3, 7, 12, 0, "c", {}});
    store.EditMarker(1, 99, "B");
    // Removing index 0 moves the edited marker from index 1 to 0 and "c" from 2 to 1, so old
    // indexes no longer fit.
    store.RemoveMarker(0);
    ASSERT_EQ(store.GetMarkers().size(), 2u);
    EXPECT_EQ(store.GetMarker(0)->text, "B");
    EXPECT_EQ(store.GetMarker(0)->icon, 99);
    EXPECT_EQ(store.GetMarker(1)->text, "c");
    EXPECT_EQ(store.GetMarker(2), nullptr);
    // With two markers, -1 and 2 lie just outside the list. The file is deleted first, so its
    // return shows that a save took place although no marker changed.
    for (int index : {-1, 2}) {
        std::filesystem::remove(files.MarkerPath());
        store.RemoveMarker(index);
        store.EditMarker(index, 1, "x");
        EXPECT_EQ(store.GetMarkers().size(), 2u);
        EXPECT_TRUE(std::filesystem::exists(files.MarkerPath())) << index;
    }
    store.RemoveMarker(0);
    store.RemoveMarker(0);
    // An empty list is saved as a count of 0, not by deleting the file.
    EXPECT_EQ(ReadFile(files.MarkerPath()), Le(0, 4));
}

// Each damaged file gives the whole records before the damage and is kept beside, so that the
// next save loses nothing.
TEST(MinimapMarkers, DamagedFilesKeepTheirWholeRecordsAndAreKeptAside) {
    std::string two = MarkerRecord(1, 2, 7, 3, "one") + MarkerRecord(4, 5, 6, 7, "two");
    // The field markers is how many records must survive, and damaged tells whether a ".damaged"
    // copy must appear. A count of 50000 is refused outright, so even the two whole records after
    // it are dropped; 49999 is accepted and both are read before the bytes run out. The 256-byte
    // text is one over the longest allowed. Spare bytes at the end count as damage although every
    // record was read.
    struct Case {
        const char* name;
        std::string content;
        size_t markers;
        bool damaged;
    } cases[] = {
        {"missing", "", 0, false},
        {"count 0", Le(0, 4), 0, false},
        {"two records", Le(2, 4) + two, 2, false},
        {"count 50000", Le(50000, 4) + two, 0, true},
        {"count 49999 with two records", Le(49999, 4) + two, 2, true},
        {"count beyond the bytes", Le(5, 4) + two, 2, true},
        {"third text of 256 bytes", Le(3, 4) + two + MarkerRecord(1, 1, 1, 1, std::string(256, 'x')), 2, true},
        {"bytes after the records", Le(2, 4) + two + "zz", 2, true},
        {"count cut short", Le(2, 2), 0, true},
    };
    for (const Case& c : cases) {
        MinimapFolder files;
        // Empty content stands for no file at all, so the "missing" case covers a first start and
        // not a file of zero bytes.
        if (c.content.size())
            WriteBytes(files.MarkerPath(), c.content);
        MinimapStore store(nullptr, 1, files.folder.Path());
        EXPECT_EQ(store.GetMarkers().size(), c.markers) << c.name;
        EXPECT_EQ(std::filesystem::exists(files.MarkerPath() + ".damaged"), c.damaged) << c.name;
        if (c.damaged)
            EXPECT_EQ(ReadFile(files.MarkerPath() + ".damaged"), c.content) << c.name;
    }
}

TEST(MinimapMarkers, EveryTruncationGivesAPrefixOfTheMarkers) {
    std::string content = Le(3, 4) + MarkerRecord(1, 2, 7, 3, "one") + MarkerRecord(4, 5, 6, 7, "") +
                          MarkerRecord(6400, 6399, 15, -1, "three");
    for (size_t length = 1; length < content.size(); ++length) {
        MinimapFolder files;
        WriteBytes(files.MarkerPath(), content.substr(0, length));
        MinimapStore store(nullptr, 1, files.folder.Path());
        // The count takes 4 bytes, the first record 16 and the second, with its empty text, 13.
        // One marker is therefore whole from length 20 and two from length 33; the third would
        // need all 51 bytes, which the loop never writes.
        size_t whole = length >= 4 + 16 + 13 ? 2 : length >= 4 + 16 ? 1 : 0;
        EXPECT_EQ(store.GetMarkers().size(), whole) << length;
        EXPECT_TRUE(std::filesystem::exists(files.MarkerPath() + ".damaged")) << length;
    }
}

TEST(MinimapAreas, AnAreaFromTheServerIsWrittenAndReadBackOnDemand) {
    MinimapFolder files;
    MinimapStore store(nullptr, 4, files.folder.Path());
    Receive(store, ServerArea(9, 12, 7));
    // Receiving writes the file but caches nothing; the area is loaded by the GetArea call below.
    EXPECT_EQ(store.CachedAreaCount(), 0u);
    // The name holds four digits for ax, four for ay and two for z. The 4 in the file is the
    // revision given to the store.
    EXPECT_EQ(ReadFile(files.folder.Path() + "/minimap/cache/0009001207.map2"), AreaFile(4, ServerArea(9, 12, 7)));
    MinimapArea* area = store.GetArea(9, 12, 7);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(store.CachedAreaCount(), 1u);
    EXPECT_TRUE(area->dirty);
    EXPECT_TRUE(area->loaded);
    // GetCell takes world cells, 128 to an area: cell 1152 is column 0 of area 9, and 1536 is row
    // 0 of area 12.
    const MinimapCell* first = store.GetCell(9 * 128, 12 * 128, 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, 1);
    EXPECT_EQ(first->speed, 120);
    const MinimapCell* change = store.GetCell(9 * 128 + 1, 12 * 128, 7);
    EXPECT_EQ(change->kind, 4);
    EXPECT_EQ(change->further, MinimapCell::FloorUpFlag);
    for (int x = 2; x <= 12; ++x)
        EXPECT_EQ(store.GetCell(9 * 128 + x, 12 * 128, 7)->kind, 3) << x;
    EXPECT_EQ(store.GetCell(9 * 128 + 13, 12 * 128, 7)->kind, 0);
    // The file gives no speed for this cell, so it gets the default of 100.
    EXPECT_EQ(store.GetCell(9 * 128 + 13, 12 * 128, 7)->speed, 100);
    EXPECT_EQ(store.GetCell(9 * 128 + 5, 12 * 128 + 127, 7)->kind, 1);
    EXPECT_EQ(store.GetCell(-1, 12 * 128, 7), nullptr);
    // In C++ -5 / 128 is 0, so a negative cell cannot be recognised by its area number alone.
    EXPECT_EQ(store.GetCell(9 * 128, -5, 7), nullptr);
}

TEST(MinimapAreas, AnEmptyAreaIsAThirteenByteFileOfEmptyCells) {
    MinimapFolder files;
    MinimapStore store(nullptr, 1, files.folder.Path());
    Receive(store, EmptyServerArea(0, 0, 7));
    // Nine bytes of file header and the four bytes of the area's own header.
    EXPECT_EQ(std::filesystem::file_size(files.AreaPath(0, 0, 7)), 13u);
    MinimapArea* area = store.GetArea(0, 0, 7);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->At(127, 127).kind, 0);
}

// The tick counter is negative as an int for half of its 49.7 days; an area read then fades in
// like any other, also across the wrap.
TEST(MinimapAreas, FadeInOverThreeHundredMsFromAnyTick) {
    FakeClock clock;
    MinimapFolder files;
    MinimapStore store(nullptr, 1, files.folder.Path());
    const int starts[] = {1, 1000, 0x7FFFFFFF - 100, INT32_MIN, -1000, -1};
    for (int i = 0; i < static_cast<int>(std::size(starts)); ++i) {
        // Unsigned subtraction gives the way forward modulo 2^32, where signed subtraction could
        // overflow. The third start is left at 0x7FFFFFFF - 100 + 301, which is 200 past
        // INT32_MIN, so reaching INT32_MIN takes almost a whole turn of the counter.
        clock.AdvanceMilliseconds(static_cast<uint32_t>(starts[i]) - static_cast<uint32_t>(Clock::Now()));
        ASSERT_EQ(Clock::Now(), starts[i]);
        // Each start uses another ax, so the area is read from disk anew and its fade begins at
        // this tick and not at an earlier one.
        Receive(store, EmptyServerArea(i, 0, 7));
        MinimapArea* area = store.GetArea(i, 0, 7);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->GetFadeAlpha(), 0) << starts[i];
        clock.AdvanceMilliseconds(150);
        // 150 * 255 / 300 is 127.5, cut to 127. From -1 the counter has passed zero by now and
        // stands at 149.
        EXPECT_EQ(area->GetFadeAlpha(), 127) << starts[i];
        clock.AdvanceMilliseconds(151);
        EXPECT_EQ(area->GetFadeAlpha(), 255) << starts[i];
    }
}

// The file written last is recognised by a stand-in content that a rewrite would replace.
TEST(MinimapAreas, AnAreaSentAgainUnchangedIsWrittenOnlyWhenItChangedOrItsFileIsGone) {
    MinimapFolder files;
    MinimapStore store(nullptr, 1, files.folder.Path());
    std::string path = files.AreaPath(3, 4, 7);
    Receive(store, ServerArea(3, 4, 7));
    WriteBytes(path, "stand-in");
    Receive(store, ServerArea(3, 4, 7));
    EXPECT_EQ(ReadFile(path), "stand-in") << "unchanged";
    Receive(store, EmptyServerArea(3, 4, 7));
    EXPECT_EQ(ReadFile(path), AreaFile(1, EmptyServerArea(3, 4, 7))) << "changed";
    std::filesystem::remove(path);
    // Here the store notices that the file is gone. That is what lets the same bytes be written
    // below, where an unchanged area would otherwise be skipped.
    EXPECT_EQ(store.GetArea(3, 4, 7), nullptr);
    Receive(store, EmptyServerArea(3, 4, 7));
    EXPECT_EQ(ReadFile(path), AreaFile(1, EmptyServerArea(3, 4, 7))) << "written again once found missing";
}

TEST(MinimapAreas, CoordinatesOutsideTheWorldTouchNothing) {
    MinimapFolder files;
    MinimapStore store(nullptr, 1, files.folder.Path());
    // Valid areas have ax and ay from 0 to 49 and z from 0 to 15; each tuple breaks one limit by a
    // single step.
    for (auto [ax, ay, z] : {std::tuple{50, 0, 7}, {0, 50, 7}, {0, 0, 16}, {-1, 0, 7}, {0, 0, -1}})
        EXPECT_EQ(store.GetArea(ax, ay, z), nullptr);
    Receive(store, EmptyServerArea(50, 0, 7));
    Receive(store, EmptyServerArea(0, 0, 16));
    EXPECT_FALSE(std::filesystem::exists(files.folder.Path() + "/minimap/cache/0050000007.map2"));
    EXPECT_FALSE(std::filesystem::exists(files.folder.Path() + "/minimap/cache/0000000016.map2"));
}

// A file that cannot be believed is deleted, so that the area is asked for again.
TEST(MinimapAreas, DamagedFilesAreDeletedAndTheAreaAskedForAgain) {
    std::string good = AreaFile(5, ServerArea(1, 2, 8));
    // Names area 1, 3, 8 in its header but is stored under the path of 1, 2, 8.
    std::string wrongHeader = AreaFile(5, ServerArea(1, 3, 8));
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"older revision", AreaFile(4, ServerArea(1, 2, 8))},
        {"wrong magic", "TM3" + good.substr(3)},
        {"wrong version", good.substr(0, 4) + '\x02' + good.substr(5)},
        {"another area's header", wrongHeader},
        {"bytes after the record", good + "x"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        MinimapFolder files;
        RecordingMinimapRequests requests;
        WriteBytes(files.AreaPath(1, 2, 8), c.content);
        MinimapStore store(&requests, 5, files.folder.Path());
        EXPECT_EQ(store.GetArea(1, 2, 8), nullptr) << c.name;
        EXPECT_FALSE(std::filesystem::exists(files.AreaPath(1, 2, 8))) << c.name;
        // RequestAreas passes over areas that have a file on disk, so the request goes out only
        // because GetArea deleted the bad one.
        store.RequestAreas({{1, 2, 8}});
        store.SendPendingRequests();
        ASSERT_EQ(requests.batches.size(), 1u) << c.name;
        EXPECT_EQ(requests.batches[0], (std::vector<MinimapAreaCoord>{{1, 2, 8}})) << c.name;
    }
}

TEST(MinimapAreas, EveryTruncationOfAnAreaFileIsRefused) {
    // The content is 9 bytes of file header, 4 of area header, 122 for the first row and 16256 for
    // the others, 16391 in all. The first row ends at byte 135, well within the 300 lengths that
    // are tried one by one.
    std::string content = AreaFile(3, ServerArea(4, 5, 6));
    MinimapFolder files;
    // Every length through the header and the first row, then a sample through the rest.
    for (size_t length = 0; length < content.size(); length += length < 300 || length + 300 > content.size() ? 1 : 61) {
        WriteBytes(files.AreaPath(4, 5, 6), content.substr(0, length));
        // A new store for each length has neither cached areas nor any memory of earlier files.
        MinimapStore store(nullptr, 3, files.folder.Path());
        EXPECT_EQ(store.GetArea(4, 5, 6), nullptr) << length;
        EXPECT_FALSE(std::filesystem::exists(files.AreaPath(4, 5, 6))) << length;
    }
}

// Cells of one, two or four bytes size the file exactly.
TEST(MinimapAreas, AFileOf65535BytesIsRefusedAndOneOf65534Read) {
    // Of the 16384 cells 16379 take four bytes, which is 65516, and the two headers take 13. Five
    // one-byte cells bring that to 65534; four one-byte cells and a two-byte one bring it to
    // 65535, the first size refused.
    for (auto [oneByte, twoBytes, size, read] : {std::tuple{5, 0, 65534u, true}, {4, 1, 65535u, false}}) {
        std::string server{1, 2, 3, 0};
        for (int i = 0; i < 128 * 128; ++i) {
            if (i < oneByte)
                server += std::string{0};
            else if (i < oneByte + twoBytes)
                server += std::string{0x10, 5};
            else
                server += std::string{0x70, 5, 0, 100};
        }
        std::string content = AreaFile(1, server);
        ASSERT_EQ(content.size(), size);
        MinimapFolder files;
        WriteBytes(files.AreaPath(1, 2, 3), content);
        MinimapStore store(nullptr, 1, files.folder.Path());
        MinimapArea* area = store.GetArea(1, 2, 3);
        EXPECT_EQ(area != nullptr, read) << size;
        if (area)
            EXPECT_EQ(area->At(127, 127).kind, 5);
    }
}

TEST(MinimapAreas, TheLeastRecentlyUsedAreaIsEvicted) {
    MinimapFolder files;
    MinimapStore store(nullptr, 1, files.folder.Path());
    std::vector<MinimapAreaCoord> all;
    for (int z = 0; z < 16; ++z)
        for (int ax = 0; ax < 16; ++ax)
            for (int ay = 0; ay < 17; ++ay)
                all.push_back({ax, ay, z});
    // The loops yield 16 * 16 * 17 = 4352 coordinates, enough for a full cache and two more. The
    // indexes 4096 and 4097 used below are those two, so they depend on MaxCachedAreas being 4096.
    all.resize(MinimapStore::MaxCachedAreas + 2);
    for (const MinimapAreaCoord& c : all)
        Receive(store, EmptyServerArea(c.ax, c.ay, c.z));
    for (size_t i = 0; i < MinimapStore::MaxCachedAreas; ++i)
        ASSERT_NE(store.GetArea(all[i].ax, all[i].ay, all[i].z), nullptr);
    // The first becomes the most recent; then two new areas push out the second and the third.
    ASSERT_NE(store.GetArea(all[0].ax, all[0].ay, all[0].z), nullptr);
    // Without their files these three areas can come only from the cache, so GetArea returning
    // null afterwards means that the area was evicted.
    for (size_t i = 0; i < 3; ++i)
        std::filesystem::remove(files.AreaPath(all[i].ax, all[i].ay, all[i].z));
    ASSERT_NE(store.GetArea(all[4096].ax, all[4096].ay, all[4096].z), nullptr);
    ASSERT_NE(store.GetArea(all[4097].ax, all[4097].ay, all[4097].z), nullptr);
    EXPECT_EQ(store.CachedAreaCount(), MinimapStore::MaxCachedAreas);
    EXPECT_NE(store.GetArea(all[0].ax, all[0].ay, all[0].z), nullptr);
    EXPECT_EQ(store.GetArea(all[1].ax, all[1].ay, all[1].z), nullptr);
    EXPECT_EQ(store.GetArea(all[2].ax, all[2].ay, all[2].z), nullptr);
    // The fourth area is still cached: two loads evict two areas, and the failed reads just above
    // take up no room.
    EXPECT_NE(store.GetArea(all[3].ax, all[3].ay, all[3].z), nullptr);
}

TEST(MinimapRequests, AreSentAtMostEvery250MsWithAtMost50InFlight) {
    FakeClock clock;
    MinimapFolder files;
    RecordingMinimapRequests requests;
    MinimapStore store(&requests, 1, files.folder.Path());
    std::vector<MinimapAreaCoord> wanted;
    // ax has to stay below 50, so the last ten areas move on to ay = 1.
    for (int i = 0; i < 60; ++i)
        wanted.push_back({i % 50, i / 50, 7});
    store.RequestAreas(wanted);
    // Both are already waiting, so the count stays at 60.
    store.RequestAreas({wanted[0], wanted[1]});
    EXPECT_EQ(store.PendingCount(), 60u);
    store.SendPendingRequests();
    ASSERT_EQ(requests.batches.size(), 1u);
    ASSERT_EQ(requests.batches[0].size(), 50u);
    EXPECT_EQ(requests.batches[0][0], wanted[0]);
    EXPECT_EQ(requests.batches[0][49], wanted[49]);
    // Fifty in flight: nothing more until an area arrives, however long it takes.
    clock.AdvanceMilliseconds(1000);
    store.SendPendingRequests();
    EXPECT_EQ(requests.batches.size(), 1u);
    // Two answers free two of the fifty places, so the next batch holds exactly two areas, taken
    // in the order they were asked for.
    Receive(store, EmptyServerArea(wanted[3].ax, wanted[3].ay, 7));
    Receive(store, EmptyServerArea(wanted[4].ax, wanted[4].ay, 7));
    clock.AdvanceMilliseconds(250);
    store.SendPendingRequests();
    ASSERT_EQ(requests.batches.size(), 2u);
    EXPECT_EQ(requests.batches[1], (std::vector<MinimapAreaCoord>{wanted[50], wanted[51]}));
    // One place is free from here on, so only the time since the last batch holds the next one
    // back: 249 ms is too short, 250 is enough.
    Receive(store, EmptyServerArea(wanted[5].ax, wanted[5].ay, 7));
    clock.AdvanceMilliseconds(249);
    store.SendPendingRequests();
    EXPECT_EQ(requests.batches.size(), 2u);
    clock.AdvanceMilliseconds(1);
    store.SendPendingRequests();
    ASSERT_EQ(requests.batches.size(), 3u);
    EXPECT_EQ(requests.batches[2], (std::vector<MinimapAreaCoord>{wanted[52]}));
    // An area asked for and not answered is not asked for twice.
    store.RequestAreas({wanted[0]});
    Receive(store, EmptyServerArea(wanted[6].ax, wanted[6].ay, 7));
    clock.AdvanceMilliseconds(250);
    store.SendPendingRequests();
    ASSERT_EQ(requests.batches.size(), 4u);
    // wanted[0] went out in the first batch and is still unanswered, so the free place goes to the
    // next area in the queue.
    EXPECT_EQ(requests.batches[3], (std::vector<MinimapAreaCoord>{wanted[53]}));
}

TEST(MinimapRequests, WaitWhileTheConnectionIsSlowAndSkipAreasOnDisk) {
    FakeClock clock;
    MinimapFolder files;
    RecordingMinimapRequests requests;
    MinimapStore store(&requests, 1, files.folder.Path());
    Receive(store, EmptyServerArea(2, 2, 7));
    store.RequestAreas({{1, 1, 7}, {2, 2, 7}, {3, 3, 7}});
    EXPECT_EQ(store.PendingCount(), 2u);
    // Either answer alone holds the requests back: a bad connection even at latency 10, or a
    // latency of 1000 and more on a good one.
    for (auto [good, latency] : {std::pair{false, 10}, {true, 1000}, {true, 5000}}) {
        requests.latencyGood = good;
        requests.latency = latency;
        // A full interval passes before each try, so the 250 ms limit cannot be what stops it.
        clock.AdvanceMilliseconds(250);
        store.SendPendingRequests();
        EXPECT_TRUE(requests.batches.empty()) << latency;
        EXPECT_EQ(store.PendingCount(), 2u);
    }
    requests.latencyGood = true;
    requests.latency = 999;
    // The clock has not moved since the last refused try, so this batch also shows that a refused
    // try does not start a new interval.
    store.SendPendingRequests();
    ASSERT_EQ(requests.batches.size(), 1u);
    EXPECT_EQ(requests.batches[0], (std::vector<MinimapAreaCoord>{{1, 1, 7}, {3, 3, 7}}));
}

TEST(MinimapClusters, AreAskedForOnlyWhileNoneAreKnown) {
    RecordingMinimapRequests requests;
    MinimapStore store(&requests, 1, "");
    store.RequestClustersIfEmpty();
    store.AddCluster({100, 200, 7, 3, "Wolf"});
    store.RequestClustersIfEmpty();
    // The second call comes after a cluster was added and sends nothing, which leaves a single
    // entry.
    EXPECT_EQ(requests.dataKinds, std::vector<int>{MinimapStore::ClusterRequestKind});
}

TEST(MinimapMessages, AnAreaReachesTheStore) {
    StoreRig rig;
    RecordBytes area;
    // The area follows the message's first byte directly, with no length in between.
    area.U8(86);
    for (char c : ServerArea(3, 4, 7))
        area.U8(static_cast<uint8_t>(c));
    rig.Deliver(area);
    ASSERT_NE(rig.minimap.GetArea(3, 4, 7), nullptr);
    EXPECT_EQ(rig.minimap.GetCell(3 * 128, 4 * 128, 7)->speed, 120);
}

// Areas that wait for the game screen each keep their own bytes, though the next message is
// read into the same room.
TEST(MinimapMessages, AreasThatWaitKeepTheirOwnBytes) {
    StoreRig rig;
    RecordBytes first, second;
    first.U8(86);
    second.U8(86);
    for (char c : ServerArea(3, 4, 7))
        first.U8(static_cast<uint8_t>(c));
    for (char c : EmptyServerArea(5, 6, 7))
        second.U8(static_cast<uint8_t>(c));
    rig.rig.DeliverParts({first.bytes, second.bytes});
    // Both messages have been read and neither has reached the store. Work that merely pointed
    // into the read buffer would now find the second message's bytes in place of the first's.
    ASSERT_EQ(rig.rig.host.postedToStores.size(), 2u);
    rig.RunPostedWork();
    ASSERT_NE(rig.minimap.GetArea(3, 4, 7), nullptr);
    EXPECT_EQ(rig.minimap.GetCell(3 * 128, 4 * 128, 7)->speed, 120);
    EXPECT_NE(rig.minimap.GetArea(5, 6, 7), nullptr);
}

// The message ends inside the area: what came is not kept, and the area stays wanted.
TEST(MinimapMessages, AnAreaCutShortIsNotKept) {
    StoreRig rig;
    RecordBytes area;
    area.U8(86);
    // 500 bytes cover the header, the first row and 374 further cells, so the data stops inside
    // the fourth row.
    for (char c : ServerArea(3, 4, 7).substr(0, 500))
        area.U8(static_cast<uint8_t>(c));
    rig.rig.Deliver({area.bytes});
    ASSERT_EQ(rig.rig.host.postedToStores.size(), 1u);
    ClientStores stores{rig.player, rig.hotkeys, rig.equipment, rig.interfaceHint, rig.library,
                        rig.premiumShop, rig.quests, rig.camera, rig.minimap};
    // Runs the single posted item directly on the rig's own stores.
    rig.rig.host.postedToStores[0](stores);
    EXPECT_EQ(rig.minimap.GetArea(3, 4, 7), nullptr);
    EXPECT_FALSE(std::filesystem::exists(MinimapStore::AreaFilePath(rig.config.ConfigFolder(), 3, 4, 7)));
}
