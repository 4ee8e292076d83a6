/*
 * Builds zip archives and hands their bytes to StageUpdateArchive, which answers an empty string
 * on success or the reason for a refusal. BuildArchive makes the well-formed ones; others are cut
 * short or have their headers patched afterwards. Tests stage into a fresh temporary folder and,
 * where the contents matter, look at what is on disk, so a stray write shows as well as a missing
 * file.
 */
#include "login/UpdateArchive.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "ReadFile.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The high byte of a zip entry's "version made by" field names the system that wrote it. 3 stands
// for Unix and tells a reader that the external attributes hold a Unix mode.
constexpr unsigned long UnixMadeBy = 3 << 8;

// One entry to pack. The mode carries the file type too: with S_IFLNK the entry is a symbolic link
// and data is its target.
struct ArchiveEntry {
    std::string name;
    std::string data;
    unsigned mode = S_IFREG | 0644;
};

// An archive written with minizip, read back whole.
std::string BuildArchive(const std::vector<ArchiveEntry>& entries) {
    TempFolder folder;
    std::string path = folder.File("built.zip");
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    for (const ArchiveEntry& entry : entries) {
        zip_fileinfo info{};
        // The Unix mode belongs in the upper 16 bits: S_IFREG | 0644 is 0x81A4 and is stored as
        // 0x81A40000. The link cases depend on this.
        info.external_fa = static_cast<uLong>(entry.mode) << 16;
        // Negative window bits ask for raw deflate data without a zlib header, which is the form
        // zip entries use.
        zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                UnixMadeBy, 0, 0);
        zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory, so the file must not be read before this.
    zipClose(zip, nullptr);
    return ReadFile(path);
}

const ArchiveEntry Client{"Talvrin", "#!/bin/sh\necho 812\n", S_IFREG | 0755};
// At 5000 bytes this is well above the 100 that LargerThanAnnounced claims for it.
const ArchiveEntry Graphics{"talvrin.gfx", std::string(5000, 'g')};
const ArchiveEntry Updater{"patch", "#!/bin/sh\n", S_IFREG | 0755};

std::string Valid() {
    return BuildArchive({Client, Graphics, Updater});
}

// Overwrites four bytes in place, lowest first, so 100 becomes 64 00 00 00 in hex. The caller must
// make sure that at + 4 does not pass the end of the data.
void WriteLittle32(std::string& data, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// The graphics file's headers (local and central) announce fewer bytes than it unpacks to.
std::string LargerThanAnnounced() {
    std::string data = BuildArchive({Client, Graphics});
    const uint32_t announced = 100;
    for (size_t at = data.find("PK\x03\x04"); at != std::string::npos; at = data.find("PK\x03\x04", at + 1)) {
        // In a local header the name starts at offset 30 and the unpacked size sits at offset 22.
        // Comparing the 11 characters of the name leaves the client's header as it is.
        if (data.compare(at + 30, 11, "talvrin.gfx") == 0)
            WriteLittle32(data, at + 22, announced);
    }
    for (size_t at = data.find("PK\x01\x02"); at != std::string::npos; at = data.find("PK\x01\x02", at + 1)) {
        // The central header has the name at offset 46 and the size at 24. Both copies get the
        // same number, so they agree with each other and the mismatch is with the data itself.
        if (data.compare(at + 46, 11, "talvrin.gfx") == 0)
            WriteLittle32(data, at + 24, announced);
    }
    return data;
}

// Every file below the folder, as paths relative to it.
std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> found;
    // Folders are listed as well as files, which is why the expected sets below contain "staging"
    // itself.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        found.insert(fs::relative(entry.path(), folder).string());
    return found;
}

// One archive to refuse, with the exact message expected for it.
struct HostileCase {
    const char* what;
    std::string archive;
    const char* refusal;
};

TEST(UpdateArchive, RefusesHostileArchivesWithTheirReasonAndWritesNothing) {
    std::string valid = Valid();
    // Several rows put the good Client entry before the bad one. Unpacking entry by entry straight
    // into the folder would leave a Talvrin file there and fail the listing below.
    const std::vector<HostileCase> cases = {
        {"traversal", BuildArchive({Client, {"../talvrin.gfx", "x"}}),
         "The update archive names a path instead of a file: ../talvrin.gfx"},
        {"deep traversal", BuildArchive({{"../../home/.profile", "x"}}),
         "The update archive names a path instead of a file: ../../home/.profile"},
        {"absolute path", BuildArchive({{"/tmp/talvrin.gfx", "x"}}),
         "The update archive names a path instead of a file: /tmp/talvrin.gfx"},
        {"folder", BuildArchive({{"data/", ""}, {"data/talvrin.gfx", "x"}}),
         "The update archive names a path instead of a file: data/"},
        {"link", BuildArchive({Client, {"talvrin.gfx", "/etc/passwd", S_IFLNK | 0777}}),
         "The update archive holds a link: talvrin.gfx"},
        {"link under another name", BuildArchive({Client, {"readme.txt", "/etc/passwd", S_IFLNK | 0777}}),
         "The update archive holds a link: readme.txt"},
        {"another name twice", BuildArchive({Client, {"readme.txt", "a"}, {"readme.txt", "b"}}),
         "The update archive holds a file twice: readme.txt"},
        {"only a name differing in case", BuildArchive({{"talvrin", "x"}}), "The update archive holds no client files"},
        {"the same file twice", BuildArchive({Graphics, Graphics}),
         "The update archive holds a file twice: talvrin.gfx"},
        {"larger than announced", LargerThanAnnounced(), "The update archive holds a damaged file: talvrin.gfx"},
        {"zip bomb", BuildArchive({Client, {"talvrin.gfx", std::string(32 * 1024 * 1024, '\0')}}),
         "The update archive holds a file too large to unpack: talvrin.gfx"},
        {"truncated", valid.substr(0, valid.size() * 2 / 3), "The update archive could not be read"},
        {"not an archive", "<html>Not found</html>", "The update archive could not be read"},
        {"only the updater", BuildArchive({Updater}), "The update archive holds no client files"},
    };
    for (const HostileCase& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        TempFolder root;
        std::string staging = root.File("staging");
        ASSERT_EQ(mkdir(staging.c_str(), 0700), 0);
        // What an earlier update staged stays as it was.
        std::ofstream(staging + "/talvrin.gfx") << "earlier";
        EXPECT_EQ(StageUpdateArchive(hostile.archive, staging), hostile.refusal);
        // Lists the parent of the staging folder, because "../talvrin.gfx" would land there and a
        // look into staging alone would miss it.
        EXPECT_EQ(FilesBelow(root.Path()), (std::set<std::string>{"staging", "staging/talvrin.gfx"}));
        EXPECT_EQ(ReadFile(staging + "/talvrin.gfx"), "earlier");
    }
}

TEST(UpdateArchive, StagesTheClientAndGraphicsFileButNotTheUpdater) {
    TempFolder root;
    // Neither share nor TalvrinOnline exists yet, so staging has to create both levels.
    std::string staging = root.File("share/TalvrinOnline");
    EXPECT_EQ(StageUpdateArchive(Valid(), staging), "");
    EXPECT_EQ(FilesBelow(staging), (std::set<std::string>{"Talvrin", "talvrin.gfx"}));
    EXPECT_EQ(ReadFile(staging + "/Talvrin"), Client.data);
    EXPECT_EQ(ReadFile(staging + "/talvrin.gfx"), Graphics.data);
    struct stat info {};
    ASSERT_EQ(stat(staging.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((staging + "/Talvrin").c_str(), &info), 0);
    // The archive gives the client mode 0755, so 0700 shows that the entry's mode is not simply
    // copied.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(UpdateArchive, StagesTheClientFilesAndWritesNoOtherEntryAnywhere) {
    TempFolder root;
    std::string staging = root.File("staging");
    // Unknown entries are skipped here, not refused. "talvrin" differs from the client's name in
    // case alone; comparing the contents below shows that it did not replace the client.
    std::string archive = BuildArchive({{"readme.txt", "Thanks for playing."},
                                        Client,
                                        {"autostart.sh", "#!/bin/sh\n", S_IFREG | 0755},
                                        {"talvrin", "other case"},
                                        Graphics,
                                        Updater});
    EXPECT_EQ(StageUpdateArchive(archive, staging), "");
    EXPECT_EQ(FilesBelow(root.Path()), (std::set<std::string>{"staging", "staging/Talvrin", "staging/talvrin.gfx"}));
    EXPECT_EQ(ReadFile(staging + "/Talvrin"), Client.data);
    EXPECT_EQ(ReadFile(staging + "/talvrin.gfx"), Graphics.data);
}

TEST(UpdateArchive, AnArchiveWithOnlyTheGraphicsFileDropsAnEarlierStagedClient) {
    TempFolder root;
    std::string staging = root.File("staging");
    ASSERT_EQ(StageUpdateArchive(Valid(), staging), "");
    // The second staging succeeds without a client, so the folder must end up matching the latest
    // archive rather than a mix of both.
    ASSERT_EQ(StageUpdateArchive(BuildArchive({Graphics}), staging), "");
    EXPECT_EQ(FilesBelow(staging), (std::set<std::string>{"talvrin.gfx"}));
}

TEST(UpdateArchive, AStagingFolderThatIsALinkIsRefused) {
    TempFolder root;
    std::string elsewhere = root.File("elsewhere");
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    std::string staging = root.File("staging");
    // The target folder has mode 0700 and belongs to this user, so being a link is the one thing
    // left to refuse.
    ASSERT_EQ(symlink(elsewhere.c_str(), staging.c_str()), 0);
    EXPECT_EQ(StageUpdateArchive(Valid(), staging), "The update folder is not private to this user: " + staging);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(UpdateArchive, AnOpenStagingFolderIsNarrowedToItsOwner) {
    TempFolder root;
    std::string staging = root.File("staging");
    ASSERT_EQ(mkdir(staging.c_str(), 0700), 0);
    // mkdir applies the umask, under which 0777 could become 0755; chmod sets the mode exactly.
    // Unlike a link, a real folder that is too open is corrected and then used.
    ASSERT_EQ(chmod(staging.c_str(), 0777), 0);
    EXPECT_EQ(StageUpdateArchive(Valid(), staging), "");
    struct stat info {};
    ASSERT_EQ(stat(staging.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

} // namespace
