#include "model/file_output.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> entriesOf(const fs::path& directory) {
    std::vector<fs::path> entries(fs::directory_iterator(directory), {});
    std::sort(entries.begin(), entries.end());
    return entries;
}

class WriteTextFile : public testing::Test {
protected:
    TempDir directory;
    fs::path target = directory.path() / "model1.dis";

    void writeOldFile() { std::ofstream(target, std::ios::binary) << "old contents\n"; }

    // The failure names the target and nothing but the target (and the old file) is there.
    void expectFailureLeftOldFile(const std::optional<std::string>& error) {
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(target.string()), std::string::npos) << *error;
        EXPECT_EQ(readFileText(target), "old contents\n");
        EXPECT_EQ(entriesOf(directory.path()), std::vector<fs::path>{target});
    }
};

TEST_F(WriteTextFile, WritesTheTextExactly) {
    const std::string text = "line 1\n\nm\xc2\xb3/d\n";
    EXPECT_EQ(veldra::writeTextFile(target, text), std::nullopt);
    EXPECT_EQ(readFileText(target), text);
    EXPECT_EQ(entriesOf(directory.path()), std::vector<fs::path>{target});
}

TEST_F(WriteTextFile, ReplacesAnEarlierFile) {
    std::ofstream(target) << std::string(1000, 'x');
    EXPECT_EQ(veldra::writeTextFile(target, "short\n"), std::nullopt);
    EXPECT_EQ(readFileText(target), "short\n");
    EXPECT_EQ(veldra::writeTextFile(target, ""), std::nullopt);
    EXPECT_EQ(readFileText(target), "");
    EXPECT_EQ(entriesOf(directory.path()), std::vector<fs::path>{target});
}

TEST_F(WriteTextFile, CreatesAFileOthersMayRead) {
    const mode_t previous = ::umask(022);
    const auto error = veldra::writeTextFile(target, "x");
    ::umask(previous);
    ASSERT_EQ(error, std::nullopt);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(WriteTextFile, MissingDirectoryIsAnErrorNamingThePath) {
    const fs::path missing = directory.path() / "mf_pre" / "model1.dis";
    const auto error = veldra::writeTextFile(missing, "x");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(missing.string()), std::string::npos) << *error;
    EXPECT_NE(error->find("No such file or directory"), std::string::npos) << *error;
    EXPECT_TRUE(entriesOf(directory.path()).empty());
}

TEST_F(WriteTextFile, DirectoryInTheWayIsAnError) {
    fs::create_directory(target);
    const auto error = veldra::writeTextFile(target, "x");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(target.string()), std::string::npos) << *error;
    EXPECT_TRUE(fs::is_directory(target));
}

TEST_F(WriteTextFile, EmptyNameIsAnError) {
    EXPECT_TRUE(veldra::writeTextFile("", "x").has_value());
}

// A directory that cannot take the temporary file: here the "directory" is a regular file,
// which refuses root as well as anyone else.
TEST_F(WriteTextFile, UnwritableDirectoryIsAnErrorAndKeepsTheOldFile) {
    writeOldFile();
    const fs::path blocked = target / "inside.txt";
    const auto error = veldra::writeTextFile(blocked, "new contents\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(blocked.string()), std::string::npos) << *error;
    expectFailureLeftOldFile(error);
}

// A write that fails halfway (here: the file size limit) must leave the earlier file whole
// and no temporary file behind. Works for root too.
TEST_F(WriteTextFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    writeOldFile();
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 64;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto error = veldra::writeTextFile(target, std::string(4096, '1'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    expectFailureLeftOldFile(error);
}

} // namespace
