// A file written whole or not at all: until the new bytes are all on the disk the old file is as
// it was, and nothing else is left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/whole_file.h"

namespace fs = std::filesystem;

namespace qr {
namespace {

// Checks the whole-file writer against a real directory that each test gets empty and loses
// afterwards. Tests write through it, then read the target back and count the directory's entries,
// so a leftover temporary file shows as well as wrong content. The directory bears the running
// test's name, which keeps tests of this fixture apart.
struct WholeFile : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("qr-whole-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    size_t entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
};

TEST_F(WholeFile, ReplacesTheFileOnlyOnceEveryByteIsWritten) {
    const fs::path f = dir / "report.json";
    std::ofstream(f) << "old";
    std::string why;
    // The callback asks to stop whenever it is called, so this write of 3 << 20 = 3145728 bytes is
    // cut short: the old text must survive and the directory must still hold one entry.
    EXPECT_FALSE(writeWholeFile(f.string(), std::string(3 << 20, 'x'), why, [] { return true; }));
    EXPECT_EQ(why, "stopped");
    EXPECT_EQ(read(f), "old");
    EXPECT_EQ(entries(), 1u);
    EXPECT_TRUE(writeWholeFile(f.string(), "new", why));
    EXPECT_EQ(read(f), "new");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(WholeFile, ALinkStaysAndWhatItLeadsToIsReplaced) {
    const fs::path target = dir / "target.json", link = dir / "link.json";
    std::ofstream(target) << "old";
    fs::create_symlink(target, link);
    std::string why;
    ASSERT_TRUE(writeWholeFile(link.string(), "new", why)) << why;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(target), "new");
}

TEST_F(WholeFile, ADeviceIsWrittenDirectlyAndAFullOneTold) {
    std::string why;
    EXPECT_TRUE(writeWholeFile("/dev/null", "bytes", why));
    EXPECT_FALSE(writeWholeFile("/dev/full", "bytes", why));
    EXPECT_EQ(why, "No space left on device");
    // A directory is no file to write, and a missing parent is not created.
    EXPECT_FALSE(canWriteWholeFile(dir.string(), why));
    EXPECT_FALSE(canWriteWholeFile((dir / "missing" / "r.json").string(), why));
    EXPECT_TRUE(canWriteWholeFile((dir / "r.json").string(), why));
    // Even the check that answered yes leaves nothing behind.
    EXPECT_EQ(entries(), 0u);
}

}  // namespace
}  // namespace qr
