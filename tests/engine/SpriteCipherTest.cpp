#include "engine/SpriteCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// A plain, slow reading of the cipher: one S-box per nibble, explicit key schedule.
struct ReferenceCipher {
    SpriteCipherSettings settings = GetSpriteCipherSettings();

    uint32_t F(uint32_t x) const {
        uint32_t out = 0;
        for (int box = 0; box < 8; ++box) {
            int shift = 28 - 4 * box;
            out |= uint32_t(settings.sboxes[box][(x >> shift) & 15]) << shift;
        }
        return out << 11 | out >> 21;
    }

    static uint32_t Word(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

    void Key(uint32_t& k1, uint32_t& k2) const {
        uint32_t a = 0, b = 0;
        auto bytes = reinterpret_cast<const uint8_t*>(settings.phrase.data());
        for (size_t i = 0; i + 8 <= settings.phrase.size(); i += 8) {
            a ^= Word(bytes + i);
            b ^= Word(bytes + i + 4);
            for (int r = 0; r < 4; ++r) {
                b ^= F(a);
                a ^= F(b);
            }
        }
        k1 = a;
        k2 = b;
    }

    // Round r (0-based) modifies `first` when r is even.
    void Rounds(uint32_t& first, uint32_t& second, uint32_t k1, uint32_t k2) const {
        for (int r = 0; r < 32; ++r) {
            uint32_t key = (r < 24) == (r % 2 == 0) ? k1 : k2;
            if (r % 2 == 0)
                first ^= F(second + key);
            else
                second ^= F(first + key);
        }
    }

    static uint32_t AddCarry(uint32_t x, uint32_t y) {
        uint32_t s = x + y;
        return s < x ? s + 1 : s;
    }

    void Apply(unsigned id, std::vector<uint8_t>& data) const {
        uint32_t k1, k2;
        Key(k1, k2);
        uint32_t l = uint32_t(data.size());
        uint32_t c = uint32_t(int32_t(int8_t(settings.phrase[id % (settings.phrase.size() - 1)])));
        Rounds(l, c, k1, k2);
        for (size_t n = 0; n < data.size() / 8; ++n) {
            l = AddCarry(l, 0x01010101);
            c = AddCarry(c, 0x01010104);
            uint32_t el = l, ec = c;
            Rounds(ec, el, k1, k2);
            for (int i = 0; i < 4; ++i) {
                data[n * 8 + i] ^= uint8_t(ec >> (8 * i));
                data[n * 8 + 4 + i] ^= uint8_t(el >> (8 * i));
            }
        }
    }
};

std::vector<uint8_t> Bytes(size_t n, uint8_t seed = 1) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(seed + i * 37);
    return v;
}

std::vector<uint8_t> Deciphered(unsigned id, std::vector<uint8_t> data) {
    DecipherSpriteData(id, data.data(), uint32_t(data.size()));
    return data;
}

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The defaults the known answers below were worked out with.
constexpr std::string_view DefaultPhrase =
    "Lanterns burn low over the Talvrin quay; tides keep their counsel, gulls their quarrels & ours";
constexpr uint8_t DefaultSBoxes[8][16] = {
    {2, 0, 5, 13, 1, 7, 11, 14, 15, 10, 4, 6, 12, 8, 9, 3},
    {7, 9, 10, 1, 4, 12, 13, 0, 15, 2, 3, 5, 11, 14, 8, 6},
    {2, 5, 14, 13, 7, 15, 0, 11, 9, 10, 12, 8, 6, 1, 3, 4},
    {5, 3, 10, 6, 15, 8, 11, 2, 1, 7, 13, 14, 12, 0, 4, 9},
    {12, 9, 11, 8, 4, 15, 1, 14, 7, 10, 0, 5, 3, 13, 2, 6},
    {15, 13, 5, 0, 1, 2, 9, 14, 6, 11, 7, 4, 10, 12, 3, 8},
    {5, 11, 8, 6, 1, 7, 14, 15, 2, 0, 3, 4, 13, 10, 9, 12},
    {15, 11, 9, 0, 6, 3, 12, 5, 8, 4, 2, 13, 7, 10, 1, 14},
};

bool BuiltWithTheDefaults() {
    SpriteCipherSettings settings = GetSpriteCipherSettings();
    if (settings.phrase != DefaultPhrase)
        return false;
    for (int box = 0; box < 8; ++box)
        for (int i = 0; i < 16; ++i)
            if (settings.sboxes[box][i] != DefaultSBoxes[box][i])
                return false;
    return true;
}

} // namespace

TEST(SpriteCipher, SettingsHaveTheRequiredShape) {
    auto settings = GetSpriteCipherSettings();
    ASSERT_EQ(settings.phrase.size(), 94u);
    for (char ch : settings.phrase)
        EXPECT_TRUE(ch >= 32 && ch < 127);
    for (int box = 0; box < 8; ++box)
        for (int i = 0; i < 16; ++i)
            EXPECT_LT(settings.sboxes[box][i], 16);
}

// Worked out apart from this code, by a short script that follows the cipher's written
// description step by step: S-boxes and the rotation by 11, the two-word key schedule, the
// start counter from the size and the id's phrase character, counter mode with end-around
// carry. Where the description leaves the key derivation open, the project's form is: each
// whole 8-byte chunk of the phrase enters the two halves (starting at 0) by XOR, then eight
// keyless rounds alternate, the second half first (K1 = d6ca222e, K2 = 78490e42 with the
// defaults). A change to any step, the key words included, breaks every graphics file.
TEST(SpriteCipher, KnownAnswers) {
    if (!BuiltWithTheDefaults())
        GTEST_SKIP() << "built with another pass phrase or other S-boxes";
    struct Case {
        unsigned id;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {1, "0000000000000000", "f2081f926b079324"},
        {94, "000102030405060708090a0b0c0d0e0f", "95658327614a7288bb50fdbfe80756cf"},
        {12524, "6465666768696a6b6c6d6e6f707172", "57abbf527540cff96c6d6e6f707172"},
        {0xFFFFFFFFu, "000000000000000000000000000000000000000000000000",
         "e3cb14bba353ffc160d770b46f71c22642ce87bc223e214a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Deciphered(c.id, FromHex(c.in)), FromHex(c.out)) << c.id << " " << c.in;
        EXPECT_EQ(Deciphered(c.id, FromHex(c.out)), FromHex(c.in)) << c.id << " " << c.out;
    }
}

TEST(SpriteCipher, MatchesPlainReading) {
    ReferenceCipher reference;
    // Whole groups of four blocks, and groups followed by one, two or three blocks.
    for (unsigned id : {1u, 2u, 93u, 94u, 12524u, 19999u, 0xFFFFFFFFu})
        for (size_t size : {8u, 16u, 15u, 32u, 40u, 55u, 63u, 64u, 1001u}) {
            auto expected = Bytes(size, uint8_t(id));
            reference.Apply(id, expected);
            EXPECT_EQ(Deciphered(id, Bytes(size, uint8_t(id))), expected) << id << " " << size;
        }
}

TEST(SpriteCipher, OnlyWholeBlocksChange) {
    auto in15 = Bytes(15);
    auto out15 = Deciphered(5, in15);
    EXPECT_NE(std::vector<uint8_t>(out15.begin(), out15.begin() + 8),
              std::vector<uint8_t>(in15.begin(), in15.begin() + 8));
    EXPECT_EQ(std::vector<uint8_t>(out15.begin() + 8, out15.end()),
              std::vector<uint8_t>(in15.begin() + 8, in15.end()));
    EXPECT_EQ(Deciphered(5, Bytes(7)), Bytes(7));
    EXPECT_EQ(Deciphered(5, Bytes(0)), Bytes(0));
}

TEST(SpriteCipher, CounterDependsOnSizeAndPhraseCharacter) {
    EXPECT_EQ(Deciphered(10, Bytes(64)), Deciphered(10 + 93, Bytes(64)));
    EXPECT_NE(Deciphered(10, Bytes(64)), Deciphered(11, Bytes(64)));
    auto shorter = Deciphered(10, Bytes(56));
    auto longer = Deciphered(10, Bytes(64));
    EXPECT_NE(std::vector<uint8_t>(longer.begin(), longer.begin() + 56), shorter);
}

TEST(SpriteCipher, EncipheringTwiceRestores) {
    auto data = Bytes(4096, 9);
    EXPECT_EQ(Deciphered(77, Deciphered(77, data)), data);
}
