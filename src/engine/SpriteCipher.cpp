#include "engine/SpriteCipher.h"

// A 64-bit Feistel cipher of 32 rounds in counter mode. The round function F substitutes the eight
// nibbles of a word through eight S-boxes and rotates the result left by 11 bits; the key words
// come from the pass phrase on every call and are never kept.
//
// A deployment replaces the pass phrase and the S-boxes with the build settings
// TALVRIN_SPRITE_PASSPHRASE and TALVRIN_SPRITE_SBOXES (cmake/SpriteCipher.cmake), which arrive here
// hex-encoded; the graphics-file writer compiles this same file, so both sides always agree.

namespace {

#ifndef TALVRIN_SPRITE_PASSPHRASE_HEX
constexpr char Phrase[] =
    "Lanterns burn low over the Talvrin quay; tides keep their counsel, gulls their quarrels & ours";
#else
constexpr char PhraseHex[] = TALVRIN_SPRITE_PASSPHRASE_HEX;
#endif

#ifndef TALVRIN_SPRITE_SBOXES_HEX
constexpr uint8_t SBoxes[8][16] = {
    {2, 0, 5, 13, 1, 7, 11, 14, 15, 10, 4, 6, 12, 8, 9, 3},
    {7, 9, 10, 1, 4, 12, 13, 0, 15, 2, 3, 5, 11, 14, 8, 6},
    {2, 5, 14, 13, 7, 15, 0, 11, 9, 10, 12, 8, 6, 1, 3, 4},
    {5, 3, 10, 6, 15, 8, 11, 2, 1, 7, 13, 14, 12, 0, 4, 9},
    {12, 9, 11, 8, 4, 15, 1, 14, 7, 10, 0, 5, 3, 13, 2, 6},
    {15, 13, 5, 0, 1, 2, 9, 14, 6, 11, 7, 4, 10, 12, 3, 8},
    {5, 11, 8, 6, 1, 7, 14, 15, 2, 0, 3, 4, 13, 10, 9, 12},
    {15, 11, 9, 0, 6, 3, 12, 5, 8, 4, 2, 13, 7, 10, 1, 14},
};
#else
constexpr char SBoxesHex[] = TALVRIN_SPRITE_SBOXES_HEX;
#endif

#if defined(TALVRIN_SPRITE_PASSPHRASE_HEX) || defined(TALVRIN_SPRITE_SBOXES_HEX)
constexpr uint8_t HexDigit(char c) {
    return uint8_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
}
#endif

#ifdef TALVRIN_SPRITE_PASSPHRASE_HEX
static_assert(sizeof(PhraseHex) == 94 * 2 + 1, "the pass phrase has 94 characters");
struct PhraseText {
    char text[95] = {};
};
constexpr PhraseText DecodePhrase() {
    PhraseText phrase;
    for (int i = 0; i < 94; ++i)
        phrase.text[i] = char(HexDigit(PhraseHex[2 * i]) << 4 | HexDigit(PhraseHex[2 * i + 1]));
    return phrase;
}
constexpr PhraseText DecodedPhrase = DecodePhrase();
constexpr const char (&Phrase)[95] = DecodedPhrase.text;
#endif

#ifdef TALVRIN_SPRITE_SBOXES_HEX
static_assert(sizeof(SBoxesHex) == 128 + 1, "eight S-boxes of sixteen hex digits");
struct SBoxTable {
    uint8_t boxes[8][16] = {};
};
constexpr SBoxTable DecodeSBoxes() {
    SBoxTable table;
    for (int i = 0; i < 128; ++i)
        table.boxes[i / 16][i % 16] = HexDigit(SBoxesHex[i]);
    return table;
}
constexpr SBoxTable DecodedSBoxes = DecodeSBoxes();
constexpr const uint8_t (&SBoxes)[8][16] = DecodedSBoxes.boxes;
#endif

constexpr uint32_t PhraseLength = sizeof(Phrase) - 1;
static_assert(PhraseLength == 94);

constexpr uint32_t RotateLeft11(uint32_t x) {
    return x << 11 | x >> 21;
}

// The eight boxes combined into one table per byte of the word, with the rotation folded in, so
// that F is four lookups. Built by the compiler; nothing here depends on the key.
struct ByteTables {
    uint32_t t[4][256] = {};
};
constexpr ByteTables MakeByteTables() {
    ByteTables tables;
    for (int b = 0; b < 256; ++b)
        for (int byte = 0; byte < 4; ++byte) {
            // Byte 3 (bits 24..31) goes through boxes 1 and 2, byte 0 through boxes 7 and 8.
            const uint8_t* high = SBoxes[6 - 2 * byte];
            const uint8_t* low = SBoxes[7 - 2 * byte];
            uint32_t substituted = uint32_t(high[b >> 4] << 4 | low[b & 15]) << (8 * byte);
            tables.t[byte][b] = RotateLeft11(substituted);
        }
    return tables;
}
constexpr ByteTables Tables = MakeByteTables();

inline uint32_t F(uint32_t x) {
    return Tables.t[0][x & 255] ^ Tables.t[1][x >> 8 & 255] ^ Tables.t[2][x >> 16 & 255] ^
           Tables.t[3][x >> 24];
}

inline uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void XorLE32(uint8_t* p, uint32_t value) {
    p[0] ^= uint8_t(value);
    p[1] ^= uint8_t(value >> 8);
    p[2] ^= uint8_t(value >> 16);
    p[3] ^= uint8_t(value >> 24);
}

// Keyless rounds over the phrase's whole 8-byte chunks leave the two key words.
void DeriveKey(uint32_t& k1, uint32_t& k2) {
    uint32_t a = 0, b = 0;
    for (uint32_t chunk = 0; chunk + 8 <= PhraseLength; chunk += 8) {
        a ^= ReadLE32(reinterpret_cast<const uint8_t*>(Phrase) + chunk);
        b ^= ReadLE32(reinterpret_cast<const uint8_t*>(Phrase) + chunk + 4);
        for (int round = 0; round < 4; ++round) {
            b ^= F(a);
            a ^= F(b);
        }
    }
    k1 = a;
    k2 = b;
}

// 32 rounds over `Lanes` independent pairs side by side; for each pair the first round modifies
// `into`, the second `from`, and so on. Rounds 1 to 24 take the key words K1, K2, ..., rounds 25
// to 32 take K2, K1, ... Each pair's rounds are one long chain of table lookups, so several pairs
// interleaved keep the processor busy while a lookup is under way.
template <int Lanes>
inline void Encipher(uint32_t (&from)[Lanes], uint32_t (&into)[Lanes], uint32_t k1, uint32_t k2) {
    for (int pair = 0; pair < 12; ++pair) {
        for (int i = 0; i < Lanes; ++i)
            into[i] ^= F(from[i] + k1);
        for (int i = 0; i < Lanes; ++i)
            from[i] ^= F(into[i] + k2);
    }
    for (int pair = 0; pair < 4; ++pair) {
        for (int i = 0; i < Lanes; ++i)
            into[i] ^= F(from[i] + k2);
        for (int i = 0; i < Lanes; ++i)
            from[i] ^= F(into[i] + k1);
    }
}

inline uint32_t AddEndAround(uint32_t x, uint32_t constant) {
    uint64_t sum = uint64_t(x) + constant;
    return uint32_t(sum) + uint32_t(sum >> 32);
}

// Enciphers the next `Lanes` counters and XORs them into as many blocks from `data` on.
template <int Lanes>
inline void XorKeyStream(uint8_t* data, uint32_t& l, uint32_t& c, uint32_t k1, uint32_t k2) {
    uint32_t el[Lanes], ec[Lanes];
    for (int i = 0; i < Lanes; ++i) {
        l = AddEndAround(l, 0x01010101);
        c = AddEndAround(c, 0x01010104);
        el[i] = l;
        ec[i] = c;
    }
    Encipher(el, ec, k1, k2);
    for (int i = 0; i < Lanes; ++i) {
        XorLE32(data + 8 * i, ec[i]);
        XorLE32(data + 8 * i + 4, el[i]);
    }
}

} // namespace

void DecipherSpriteData(unsigned id, uint8_t* data, uint32_t size) {
    if (!data || size < 8)
        return;
    uint32_t k1, k2;
    DeriveKey(k1, k2);

    uint32_t l[1] = {size};
    uint32_t c[1] = {uint32_t(int32_t(int8_t(Phrase[id % (PhraseLength - 1)])))};
    Encipher(c, l, k1, k2);

    // Four blocks at a time: more would not fit the processor's registers.
    constexpr uint32_t Lanes = 4;
    uint32_t blocks = size / 8;
    uint32_t n = 0;
    for (; n + Lanes <= blocks; n += Lanes, data += 8 * Lanes)
        XorKeyStream<Lanes>(data, l[0], c[0], k1, k2);
    for (; n < blocks; ++n, data += 8)
        XorKeyStream<1>(data, l[0], c[0], k1, k2);
}

SpriteCipherSettings GetSpriteCipherSettings() {
    return {std::string_view(Phrase, PhraseLength), SBoxes};
}
