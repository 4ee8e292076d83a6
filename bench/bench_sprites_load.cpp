// P2: deciphering and decoding the demo graphics file's real sprites, against bare
//     WebPDecodeRGBAInto of the same sprites already deciphered.
// P3: loading a 20,000-record graphics file, against reading the same file into memory in one call
//     (a guard, goal <= 1.8: the check that refuses a damaged file walks every record header once).
#include "engine/GraphicsFileWriter.h"
#include "engine/SpriteCipher.h"
#include "engine/SpriteStore.h"

#include "BestTimeReporter.h"

#include <benchmark/benchmark.h>
#include <webp/decode.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A record of the graphics file in both forms, so that BareDecode can start from deciphered bytes
// without paying for the cipher.
struct Sprite {
    unsigned id;
    uint16_t width, height;
    std::vector<uint8_t> enciphered, deciphered;
};

// A file that cannot be opened gives an empty vector, which DemoSprites catches with its size
// check.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[1 << 16];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
        std::fclose(in);
    }
    return bytes;
}

// Reads n bytes, lowest first: 0x34 0x12 with n = 2 gives 0x1234. The result holds at most four
// bytes.
uint32_t LE(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

// The demo file's sprites, placeholders (1 by 1) left out.
const std::vector<Sprite>& DemoSprites() {
    // The lambda runs once, on the first call; later calls return the same vector, so references
    // and pointers to its sprites stay valid.
    static const std::vector<Sprite> sprites = [] {
        std::vector<Sprite> out;
        const char* dir = std::getenv("TALVRIN_BINARY_DIR");
        std::vector<uint8_t> file = ReadFile(std::string(dir ? dir : ".") + "/talvrin.gfx");
        if (file.size() < 10) {
            std::fprintf(stderr, "no demo graphics file; set TALVRIN_BINARY_DIR\n");
            std::exit(1);
        }
        // Records start after 10 header bytes. Each has a 2-byte width, a 2-byte height, a 4-byte
        // payload size and then the payload, so a 100-byte payload moves the offset by 108.
        size_t offset = 10;
        for (unsigned id = 1; offset + 8 <= file.size(); ++id) {
            Sprite sprite{id, uint16_t(LE(&file[offset], 2)), uint16_t(LE(&file[offset + 2], 2)), {}, {}};
            uint32_t size = LE(&file[offset + 4], 4);
            offset += 8;
            sprite.enciphered.assign(file.begin() + offset, file.begin() + offset + size);
            offset += size;
            // The offset has already moved past the payload and the loop still raises id, so a
            // skipped placeholder keeps its number and later sprites decipher with the right id.
            if (sprite.width * sprite.height <= 1)
                continue;
            sprite.deciphered = sprite.enciphered;
            // The cipher works in place, hence the copy above: the enciphered bytes must survive
            // for the timed runs.
            DecipherSpriteData(id, sprite.deciphered.data(), size);
            out.push_back(std::move(sprite));
        }
        return out;
    }();
    return sprites;
}

// Bytes of the biggest sprite at 4 per pixel, so one output buffer serves every sprite and none is
// allocated while timing. A 32 by 32 sprite needs 4,096.
size_t LargestPicture() {
    size_t largest = 0;
    for (const Sprite& s : DemoSprites())
        largest = std::max(largest, size_t(s.width) * s.height * 4);
    return largest;
}

void DecipherAndDecode(benchmark::State& state) {
    const auto& sprites = DemoSprites();
    std::vector<uint8_t> out(LargestPicture()), work;
    for (auto _ : state)
        for (const Sprite& s : sprites) {
            // Deciphering overwrites its input, so every sprite needs a fresh copy on each pass.
            // The copy is part of the measured time, but the vector reuses its capacity once it
            // has grown.
            work.assign(s.enciphered.begin(), s.enciphered.end());
            DecipherSpriteData(s.id, work.data(), uint32_t(work.size()));
            DecodeSpriteImage(work.data(), uint32_t(work.size()), out.data(), s.width, s.height);
            benchmark::DoNotOptimize(out.data());
        }
}

void BareDecode(benchmark::State& state) {
    const auto& sprites = DemoSprites();
    std::vector<uint8_t> out(LargestPicture());
    for (auto _ : state)
        for (const Sprite& s : sprites) {
            // The last two arguments are the output size and the row stride in bytes: 4,096 and
            // 128 for a 32 by 32 sprite.
            WebPDecodeRGBAInto(s.deciphered.data(), s.deciphered.size(), out.data(),
                               size_t(s.width) * s.height * 4, s.width * 4);
            benchmark::DoNotOptimize(out.data());
        }
}

// Removed when the program ends.
struct TemporaryFile {
    std::string path;
    ~TemporaryFile() { std::remove(path.c_str()); }
};

// 20,000 records cycling through the demo file's sprites but its three full-window login pictures:
// fonts, logo, window backgrounds, icons and cursors, about 2 KB a record as in a real graphics file.
const std::string& LargeFile() {
    // Written once, on the first call, and shared by both P3 benchmarks; each calls LargeFile
    // before its loop, so the writing is not timed.
    static const TemporaryFile file = [] {
        std::vector<const Sprite*> pictures;
        for (const Sprite& s : DemoSprites())
            if (s.width < 1024)
                pictures.push_back(&s);
        GraphicsFileWriter writer(1760000000);
        for (int i = 0; i < 20000; ++i) {
            // The index wraps around: with 300 pictures, record 300 would take picture 0 again.
            const Sprite& s = *pictures[i % pictures.size()];
            writer.AddPayload(s.width, s.height, s.deciphered);
        }
        // The process id keeps runs going on at the same time from writing to one another's file.
        TemporaryFile made{"/tmp/bench_sprites_load_" + std::to_string(getpid()) + ".gfx"};
        if (!writer.Save(made.path)) {
            std::fprintf(stderr, "cannot write %s\n", made.path.c_str());
            std::exit(1);
        }
        return made;
    }();
    return file.path;
}

void LoadLargeFile(benchmark::State& state) {
    const std::string& path = LargeFile();
    for (auto _ : state) {
        // Only Load is timed: each pass gets a new store, and both making and freeing it happen
        // while the clock is paused.
        state.PauseTiming();
        auto store = std::make_unique<SpriteStore>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(store->Load(path));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void ReadLargeFile(benchmark::State& state) {
    const std::string& path = LargeFile();
    for (auto _ : state) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info;
        fstat(fd, &info);
        // Leaves the bytes uninitialised, since zeroing a buffer that the read fills anyway would
        // add to the baseline's time.
        auto data = std::make_unique_for_overwrite<uint8_t[]>(size_t(info.st_size));
        benchmark::DoNotOptimize(read(fd, data.get(), size_t(info.st_size)));
        close(fd);
        benchmark::DoNotOptimize(data.get());
    }
}

BENCHMARK(DecipherAndDecode)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BareDecode)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(LoadLargeFile)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ReadLargeFile)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    // The names must match the functions registered above.
    return RunBenchmarks(
        argc, argv, {{"P2", "DecipherAndDecode", "BareDecode"}, {"P3", "LoadLargeFile", "ReadLargeFile"}});
}
