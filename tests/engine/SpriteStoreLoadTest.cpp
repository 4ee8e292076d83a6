/*
 * Writes graphics files, good and damaged, and checks what SpriteStore::Load returns and which
 * images GetImage then gives. The fixture keeps one path and one store per test, so a test can
 * load a good file, overwrite it with a damaged one and see whether the first sprites survive.
 * Load answers with the file's version, with NotAGraphicsFile for contents it refuses, or with 0
 * for a missing file or a folder. The later tests place record headers around multiples of
 * SpriteStore::LoadPiece, where a reader working in pieces could lose its place.
 */
#include "engine/GraphicsFileWriter.h"
#include "engine/SpriteStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr uint32_t Version = 1755200000;

// A picture whose every pixel differs, with transparent pixels that still carry colour bytes.
Image Picture(uint16_t w, uint16_t h, uint8_t seed) {
    Image image;
    uint8_t* p = image.Allocate(w, h);
    for (int i = 0; i < w * h; ++i, p += 4) {
        p[0] = uint8_t(seed + i);
        p[1] = uint8_t(seed * 3 + i * 7);
        p[2] = uint8_t(255 - i);
        p[3] = i % 3 == 0 ? 0 : uint8_t(40 + i);
    }
    return image;
}

bool SamePixels(const Image& a, const Image& b) {
    // The sides are compared first, since std::equal would otherwise read past the end of a
    // smaller b.
    return a.width == b.width && a.height == b.height &&
           std::equal(a.pixels, a.pixels + a.width * a.height * 4, b.pixels);
}

// Asks for zero in the colour bytes too, so the clear pixels made by Picture would not pass.
bool Transparent(const Image& image) {
    for (int i = 0; i < image.width * image.height * 4; ++i)
        if (image.pixels[i] != 0)
            return false;
    return true;
}

// Overwrites four bytes in place, lowest first: 20000 is 0x4E20 and becomes 20 4E 00 00. The
// vector must already reach at + 4, because operator[] does not check.
void PutLE(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

uint32_t ReadLE(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(bytes[at + i]) << (8 * i);
    return value;
}

class SpriteStoreLoad : public testing::Test {
protected:
    // Named after the running test, so that tests run side by side do not overwrite each other's
    // file.
    std::string path = testing::TempDir() + "sprite_store_load_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".gfx";
    SpriteStore store;

    void TearDown() override { std::remove(path.c_str()); }

    // Replaces the whole file, since "wb" truncates it. An empty vector may have a null data
    // pointer, so nothing is written for it and a file of zero length remains.
    void Write(const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // The store holds one 2 by 2 sprite (seed 1) before: a refused file leaves it as it was.
    void ExpectRefusedLeavingTheOneSprite(const std::vector<uint8_t>& bytes, const char* damage) {
        // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its next
        // case.
        Write(bytes);
        EXPECT_EQ(store.Load(path), SpriteStore::NotAGraphicsFile) << damage;
        ASSERT_NE(store.GetImage(1), nullptr) << damage;
        EXPECT_TRUE(SamePixels(*store.GetImage(1), Picture(2, 2, 1))) << damage;
        EXPECT_EQ(store.GetImage(2), nullptr) << damage;
    }
};

} // namespace

TEST_F(SpriteStoreLoad, SpritesComeBackExactlyAndOnce) {
    Image a = Picture(3, 2, 1), b = Picture(17, 9, 50), c = Picture(1, 1, 99);
    GraphicsFileWriter writer(Version);
    ASSERT_TRUE(writer.AddSprite(a));
    ASSERT_TRUE(writer.AddSprite(b));
    ASSERT_TRUE(writer.AddSprite(c));
    ASSERT_TRUE(writer.Save(path));

    ASSERT_EQ(store.Load(path), Version);
    Image* first = store.GetImage(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SamePixels(*first, a));
    // Once GetImage has delivered the pixels, the encoded payload is gone, and the next call has
    // to return the same image.
    EXPECT_EQ(first->payload, nullptr);
    EXPECT_EQ(store.GetImage(1), first);
    EXPECT_TRUE(SamePixels(*store.GetImage(2), b));
    EXPECT_TRUE(SamePixels(*store.GetImage(3), c));
    EXPECT_EQ(store.GetImage(4), nullptr);
    EXPECT_EQ(store.GetImage(0), nullptr);
    EXPECT_EQ(store.GetImage(20000), nullptr);
}

TEST_F(SpriteStoreLoad, ResultOfLoadByFileHead) {
    // A head is 10 bytes: two magic bytes, the version and a count, both with the lowest byte
    // first. The last case is accepted with a count of 1 and no record behind it, so the count is
    // one more than the number of records. The bytes 78 56 34 12 read back as 0x12345678.
    struct Case {
        std::vector<uint8_t> bytes;
        uint32_t result;
    } cases[] = {
        {{}, 1},
        {{'3'}, 1},
        {{'3', 'X', 1, 0, 0, 0, 1, 0, 0, 0}, 1},
        {{'3', 'T', 1, 2}, 1},
        {{'3', 'T', 0x78, 0x56, 0x34, 0x12, 1, 0, 0, 0}, 0x12345678},
    };
    for (const auto& c : cases) {
        Write(c.bytes);
        EXPECT_EQ(store.Load(path), c.result) << c.bytes.size();
    }
    std::remove(path.c_str());
    EXPECT_EQ(store.Load(path), 0u);
    EXPECT_EQ(store.Load(testing::TempDir()), 0u); // a folder is not a file
}

TEST_F(SpriteStoreLoad, CountsWithoutRecords) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and the
    // list needs a single element type.
    for (int32_t count : {1, 0, -1, -2147483647 - 1}) {
        std::vector<uint8_t> bytes = {'3', 'T', 1, 0, 0, 0, 0, 0, 0, 0};
        PutLE(bytes, 6, uint32_t(count));
        Write(bytes);
        // The version stored here is 1, the same number as the refusal, so the missing image is
        // what shows that no record was taken.
        EXPECT_EQ(store.Load(path), 1u);
        EXPECT_EQ(store.GetImage(1), nullptr) << count;
    }
}

TEST_F(SpriteStoreLoad, FilesThatCannotBeBelievedAreRefusedAndChangeNothing) {
    GraphicsFileWriter first(Version);
    first.AddSprite(Picture(2, 2, 1));
    Write(first.Bytes());
    ASSERT_EQ(store.Load(path), Version);

    GraphicsFileWriter two(Version);
    two.AddSprite(Picture(2, 2, 1));
    two.AddSprite(Picture(3, 3, 2));
    const std::vector<uint8_t> whole = two.Bytes();
    // The head takes 10 bytes, and the first record's payload size sits 4 bytes into its header,
    // at 14. With a first payload of N bytes, the second record starts at 18 + N.
    const size_t second = 10 + 8 + ReadLE(whole, 14); // where sprite 2's record starts
    // Each case damages its own copy, so the damages do not add up.
    auto changed = [&](auto change) {
        std::vector<uint8_t> bytes = whole;
        change(bytes);
        return bytes;
    };
    // The payload is a sound 2 by 2 picture, so only the stated sides can be the reason for
    // refusal.
    auto oversized = [](uint16_t width, uint16_t height) {
        GraphicsFileWriter writer(Version);
        writer.AddSprite(Picture(2, 2, 1));
        writer.AddPayload(width, height, EncodeSpriteImage(Picture(2, 2, 3)));
        return writer.Bytes();
    };
    // The second record is the damaged one in several cases, so the first has already been read
    // when the fault is met. Cutting at second + 5 leaves 5 of the 8 header bytes. A size of
    // 0xffffffff would wrap a 32-bit offset if it were added without a check.
    struct Case {
        const char* damage;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"count beyond the records", changed([](auto& b) { PutLE(b, 6, 0x7fffffff); })},
        {"header of a full file and nothing else", changed([](auto& b) { b.resize(10); PutLE(b, 6, 20000); })},
        {"cut inside a payload", changed([](auto& b) { b.resize(b.size() - 3); })},
        {"cut inside a record header", changed([&](auto& b) { b.resize(second + 5); })},
        {"payload size beyond the end", changed([&](auto& b) { PutLE(b, second + 4, 0xffffffff); })},
        {"wider than any sprite", oversized(SpriteStore::MaxSpriteSide + 1, 1)},
        {"taller than any sprite", oversized(1, 65535)},
    };
    for (const Case& c : cases)
        ExpectRefusedLeavingTheOneSprite(c.bytes, c.damage);
    // A pipe has no end to check against, and opening it must not wait for a writer.
    std::remove(path.c_str());
    // The old file has to be removed first, because mkfifo fails on a path that exists.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(store.Load(path), SpriteStore::NotAGraphicsFile);
}

TEST_F(SpriteStoreLoad, RecordsPastTheLastIdAreNotRead) {
    GraphicsFileWriter writer(Version);
    std::vector<uint8_t> tiny = EncodeSpriteImage(Picture(1, 1, 5));
    // Ids start at 1 and end at 19999, so the last six of these records have no id to go to. The
    // file is still accepted, not refused.
    for (int i = 0; i < 20005; ++i)
        writer.AddPayload(1, 1, tiny);
    Write(writer.Bytes());
    ASSERT_EQ(store.Load(path), Version);
    ASSERT_NE(store.GetImage(19999), nullptr);
    EXPECT_EQ(store.GetImage(20000), nullptr);
    EXPECT_EQ(store.GetImage(20005), nullptr);
}

// A bad payload does not make Load refuse the file as long as the record's size field is right.
// The sides in the record header decide the image, whatever the payload decodes to.
TEST_F(SpriteStoreLoad, BrokenPayloadsGiveTransparentSpritesOfTheStatedSize) {
    GraphicsFileWriter writer(Version);
    writer.AddPayload(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}); // not WebP
    writer.AddPayload(4, 4, EncodeSpriteImage(Picture(2, 2, 7)));         // smaller picture
    writer.AddPayload(2, 1, EncodeSpriteImage(Picture(4, 4, 7)));         // larger picture
    writer.AddPayload(5, 5, {});                                          // empty payload
    writer.AddPayload(6, 2, {0x52, 0x49, 0x46, 0x46});                    // a WebP cut short
    Write(writer.Bytes());
    ASSERT_EQ(store.Load(path), Version);
    for (unsigned id = 1; id <= 5; ++id) {
        Image* image = store.GetImage(id);
        ASSERT_NE(image, nullptr) << id;
        EXPECT_TRUE(Transparent(*image)) << id;
    }
    EXPECT_EQ(store.GetImage(1)->width, 4);
    EXPECT_EQ(store.GetImage(1)->height, 3);
    EXPECT_EQ(store.GetImage(5)->width, 6);
}

// A zero width or height gives no image, unlike an empty payload with real sides, which gives a
// transparent one. The three payload bytes of record 1 still have to be skipped, or sprite 4 would
// be read from the wrong place. MaxSpriteSide itself passes where one more is refused.
TEST_F(SpriteStoreLoad, RecordsWithoutAPictureKeepTheirPlaceAndTheLimitItselfIsBelieved) {
    GraphicsFileWriter writer(Version);
    writer.AddPayload(0, 5, {1, 2, 3});
    writer.AddPayload(7, 0, {});
    writer.AddPayload(SpriteStore::MaxSpriteSide, 1, {1, 2, 3});
    writer.AddSprite(Picture(2, 3, 4));
    Write(writer.Bytes());
    ASSERT_EQ(store.Load(path), Version);
    EXPECT_EQ(store.GetImage(1), nullptr);
    EXPECT_EQ(store.GetImage(2), nullptr);
    ASSERT_NE(store.GetImage(3), nullptr);
    EXPECT_TRUE(Transparent(*store.GetImage(3)));
    ASSERT_NE(store.GetImage(4), nullptr);
    EXPECT_TRUE(SamePixels(*store.GetImage(4), Picture(2, 3, 4)));
}

TEST_F(SpriteStoreLoad, LoadingAgainReplacesTheSprites) {
    GraphicsFileWriter first(Version);
    first.AddSprite(Picture(2, 2, 1));
    first.AddSprite(Picture(2, 2, 2));
    Write(first.Bytes());
    ASSERT_EQ(store.Load(path), Version);
    // Fetching sprite 2 here means that the second load must drop an image that was already handed
    // out, not just an unread record.
    ASSERT_NE(store.GetImage(2), nullptr);
    GraphicsFileWriter second(Version + 1);
    second.AddSprite(Picture(3, 1, 3));
    Write(second.Bytes());
    ASSERT_EQ(store.Load(path), Version + 1);
    EXPECT_TRUE(SamePixels(*store.GetImage(1), Picture(3, 1, 3)));
    EXPECT_EQ(store.GetImage(2), nullptr);
}

namespace {

// Sprite id's sides, unlike those of its neighbours, so that a record read from the wrong place shows.
uint16_t WidthOf(unsigned id) {
    return uint16_t(1 + id % 251);
}
uint16_t HeightOf(unsigned id) {
    return uint16_t(1 + id / 251 % 3);
}

// A file of at least `total` bytes with a record header starting at `at`; the other records carry
// 600 payload bytes, about a sprite's.
std::vector<uint8_t> FileWithHeaderAt(size_t at, size_t total, unsigned& sprites) {
    GraphicsFileWriter writer(Version);
    size_t offset = 10;
    auto add = [&](size_t payload) {
        unsigned id = writer.SpriteCount() + 1;
        writer.AddPayload(WidthOf(id), HeightOf(id), std::vector<uint8_t>(payload, uint8_t(id)));
        offset += 8 + payload;
    };
    // Stops with 601 to 1208 bytes left before `at`, so that one record of 593 to 1200 payload
    // bytes can fill the gap exactly. For at = 3000 the offset goes 10, 618, 1226, 1834; the
    // filler then has 1166 - 8 = 1158 payload bytes and ends at 3000. A target too close to the
    // head would make the unsigned subtraction wrap.
    while (at - offset > 8 + 1200)
        add(600);
    add(at - offset - 8);
    // Since total lies beyond `at`, at least one more record follows, and its header is the one at
    // `at`. The last record may run past total.
    while (offset < total)
        add(600);
    sprites = writer.SpriteCount();
    return writer.Bytes();
}

} // namespace

TEST_F(SpriteStoreLoad, FilesOfManyPiecesAreReadWholeWhereverTheRecordsFall) {
    constexpr size_t Piece = SpriteStore::LoadPiece;
    // A header is 8 bytes, so 3 * Piece - 3 puts 3 of them before the boundary and 5 after it, and
    // Piece - 4 splits it between the sides and the payload size. At 3 * Piece - 8 only the
    // payload falls into the next piece.
    struct Case {
        const char* layout;
        size_t at, total;
    } cases[] = {
        {"header at the start of a late piece", 3 * Piece, 5 * Piece},
        {"header across a late piece's start", 3 * Piece - 3, 5 * Piece},
        {"header one byte into a late piece", 3 * Piece - 7, 5 * Piece},
        {"header ending where a late piece starts", 3 * Piece - 8, 5 * Piece},
        {"header across the first piece's end", Piece - 4, 5 * Piece},
        {"header across the last piece's start", 3 * Piece - 2, 3 * Piece + 50},
        {"many pieces", 6 * Piece, 12 * Piece},
    };
    for (const Case& c : cases) {
        unsigned sprites = 0;
        std::vector<uint8_t> bytes = FileWithHeaderAt(c.at, c.total, sprites);
        Write(bytes);
        ASSERT_EQ(store.Load(path), Version) << c.layout;
        for (unsigned id = 1; id <= sprites; ++id) {
            Image* image = store.GetImage(id);
            ASSERT_NE(image, nullptr) << c.layout << ' ' << id;
            // The payloads are filler and not pictures, so the sides are what identifies a record.
            ASSERT_EQ(image->width, WidthOf(id)) << c.layout << ' ' << id;
            ASSERT_EQ(image->height, HeightOf(id)) << c.layout << ' ' << id;
        }
        EXPECT_EQ(store.GetImage(sprites + 1), nullptr) << c.layout;
    }
}

TEST_F(SpriteStoreLoad, FilesOfOneOrTwoPiecesAreReadWhole) {
    constexpr size_t Piece = SpriteStore::LoadPiece;
    for (size_t size : {Piece, Piece + 1, 2 * Piece}) {
        GraphicsFileWriter writer(Version);
        writer.AddSprite(Picture(2, 3, 4));
        // Leaves room for the second record's 8 header bytes, so the file ends exactly at size: on
        // a piece's end, or one byte after it.
        size_t fill = size - writer.Bytes().size() - 8;
        writer.AddPayload(5, 6, std::vector<uint8_t>(fill, 1));
        Write(writer.Bytes());
        ASSERT_EQ(writer.Bytes().size(), size);
        ASSERT_EQ(store.Load(path), Version) << size;
        EXPECT_TRUE(SamePixels(*store.GetImage(1), Picture(2, 3, 4))) << size;
        ASSERT_NE(store.GetImage(2), nullptr) << size;
        EXPECT_EQ(store.GetImage(2)->width, 5) << size;
    }
}

// By the time such damage is met, earlier pieces have been read, yet the sprite loaded before must
// still be there. The store may therefore not give up its old sprites until the whole file has
// passed.
TEST_F(SpriteStoreLoad, DamageInALatePieceRefusesTheWholeFile) {
    constexpr size_t Piece = SpriteStore::LoadPiece;
    GraphicsFileWriter first(Version);
    first.AddSprite(Picture(2, 2, 1));
    Write(first.Bytes());
    ASSERT_EQ(store.Load(path), Version);

    const size_t at = 6 * Piece - 5; // a header across a late piece's start
    unsigned sprites = 0;
    const std::vector<uint8_t> whole = FileWithHeaderAt(at, 10 * Piece, sprites);
    auto changed = [&](auto change) {
        std::vector<uint8_t> bytes = whole;
        change(bytes);
        return bytes;
    };
    // The value put at `at` holds the width in its low half and a height of 1 in its high half.
    // Cutting at + 6 ends the file one byte past the boundary and two short of a full header;
    // cutting at 7 * Piece leaves no partly filled piece to give the loss away. As the count is
    // one more than the records, sprites + 2 asks for one too many.
    struct Case {
        const char* damage;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"wrong magic", changed([](auto& b) { b[1] = 'X'; })},
        {"wider than any sprite", changed([&](auto& b) { PutLE(b, at, SpriteStore::MaxSpriteSide + 1 + (1 << 16)); })},
        {"payload size beyond the end", changed([&](auto& b) { PutLE(b, at + 4, 0x7fffffff); })},
        {"cut inside a late piece", changed([&](auto& b) { b.resize(8 * Piece + 100); })},
        {"cut where a piece ends", changed([&](auto& b) { b.resize(7 * Piece); })},
        {"cut inside the header across a piece's start", changed([&](auto& b) { b.resize(at + 6); })},
        {"count beyond the records", changed([&](auto& b) { PutLE(b, 6, sprites + 2); })},
    };
    for (const Case& c : cases)
        ExpectRefusedLeavingTheOneSprite(c.bytes, c.damage);
}
