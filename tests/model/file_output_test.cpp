#include "model/file_output.h"

#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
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
    std::optional<std::string> error;
    {
        FileSizeLimit limit(64);
        error = veldra::writeTextFile(target, std::string(4096, '1'));
    }
    expectFailureLeftOldFile(error);
}

// The pieces of a stream replace the earlier file only when it is finished: until then the old
// file is what readers see, and afterwards nothing but the target is left.
TEST_F(WriteTextFile, StreamReplacesTheFileWhenFinished) {
    writeOldFile();
    veldra::TextFileStream stream(target);
    stream.append("heads of step 1\n");
    stream.append("");
    stream.append("heads of step 2\n");
    EXPECT_EQ(readFileText(target), "old contents\n");
    EXPECT_EQ(stream.error(), std::nullopt);
    ASSERT_EQ(stream.finish(), std::nullopt);
    EXPECT_EQ(readFileText(target), "heads of step 1\nheads of step 2\n");
    EXPECT_EQ(entriesOf(directory.path()), std::vector<fs::path>{target});
}

// A stream given up before it is finished (a run that failed, an exception) leaves the old file
// and no temporary file.
TEST_F(WriteTextFile, AbandonedStreamKeepsTheOldFile) {
    writeOldFile();
    {
        veldra::TextFileStream stream(target);
        stream.append("heads of step 1\n");
    }
    EXPECT_EQ(readFileText(target), "old contents\n");
    EXPECT_EQ(entriesOf(directory.path()), std::vector<fs::path>{target});
}

// A piece that cannot be written (the file size limit) ends the stream at once: the temporary
// file goes, later pieces are dropped and `finish` reports the first failure.
TEST_F(WriteTextFile, StreamFailingHalfwayKeepsTheOldFile) {
    writeOldFile();
    veldra::TextFileStream stream(target);
    bool firstPieceFitted = false;
    {
        FileSizeLimit limit(64);
        stream.append(std::string(40, '1'));
        firstPieceFitted = !stream.error().has_value();
        stream.append(std::string(40, '2'));
    }
    EXPECT_TRUE(firstPieceFitted);
    ASSERT_TRUE(stream.error().has_value());
    EXPECT_EQ(entriesOf(directory.path()), std::vector<fs::path>{target});
    stream.append("more\n");
    expectFailureLeftOldFile(stream.finish());
}

TEST_F(WriteTextFile, StreamIntoAMissingDirectoryFailsAtOnce) {
    const fs::path missing = directory.path() / "mf_pre" / "fort.45";
    veldra::TextFileStream stream(missing);
    ASSERT_TRUE(stream.error().has_value());
    EXPECT_NE(stream.error()->find(missing.string()), std::string::npos) << *stream.error();
    stream.append("x");
    EXPECT_EQ(stream.finish(), stream.error());
    EXPECT_TRUE(entriesOf(directory.path()).empty());
}

// Targets that are not plain files. Each case builds its target in `dir` and returns the path
// handed to writeTextFile; `check` then looks at what became of it.
struct TargetKind {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    std::function<void(const fs::path& dir, const fs::path& target)> check;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const TargetKind& testCase, std::ostream* out) {
    *out << testCase.name;
}

// The process id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

const TargetKind targetKinds[] = {
    {"SymbolicLinkIsWrittenThrough",
     [](const fs::path& dir) {
         fs::create_directory(dir / "real");
         std::ofstream(dir / "real" / "model1.dis") << "old contents\n";
         fs::create_directory(dir / "links");
         fs::create_symlink("../real/model1.dis", dir / "links" / "model1.dis");
         return dir / "links" / "model1.dis";
     },
     [](const fs::path& dir, const fs::path& target) {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_EQ(readFileText(dir / "real" / "model1.dis"), "new contents\n");
         EXPECT_EQ(entriesOf(dir / "links"), std::vector<fs::path>{target});
         EXPECT_EQ(entriesOf(dir / "real"), std::vector<fs::path>{dir / "real" / "model1.dis"});
     }},
    {"DanglingLinkCreatesItsTarget",
     [](const fs::path& dir) {
         fs::create_symlink("new.dis", dir / "model1.dis");
         return dir / "model1.dis";
     },
     [](const fs::path& dir, const fs::path& target) {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_EQ(readFileText(dir / "new.dis"), "new contents\n");
     }},
    {"LinkToADeviceWritesTheDevice",
     [](const fs::path& dir) {
         fs::create_symlink("/dev/null", dir / "model.lst");
         return dir / "model.lst";
     },
     [](const fs::path& dir, const fs::path& target) {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_TRUE(fs::is_character_file("/dev/null"));
         EXPECT_EQ(entriesOf(dir), std::vector<fs::path>{target});
     }},
    {"StaleTemporaryOfAKilledWriterIsRemoved",
     [](const fs::path& dir) {
         const std::string dead = std::to_string(endedProcess());
         std::ofstream(dir / ("model1.dis.tmp." + dead + ".7")) << "half";
         return dir / "model1.dis";
     },
     [](const fs::path& dir, const fs::path& target) {
         EXPECT_EQ(readFileText(target), "new contents\n");
         EXPECT_EQ(entriesOf(dir), std::vector<fs::path>{target});
     }},
    {"TemporariesOfRunningWritersAndOtherFilesStay",
     [](const fs::path& dir) {
         const std::string dead = std::to_string(endedProcess());
         const std::string alive = std::to_string(::getppid());
         std::ofstream(dir / ("model1.dis.tmp." + alive + ".1")) << "in use";
         std::ofstream(dir / "model1.dis.tmp.notes") << "mine";
         std::ofstream(dir / ("model2.dis.tmp." + dead + ".1")) << "another target's";
         return dir / "model1.dis";
     },
     [](const fs::path& dir, const fs::path& /*target*/) { EXPECT_EQ(entriesOf(dir).size(), 4u); }},
};

class WriteTextFileTarget : public testing::TestWithParam<TargetKind> {};

TEST_P(WriteTextFileTarget, KeepsWhatIsNotARegularFile) {
    TempDir directory;
    const fs::path target = GetParam().make(directory.path());
    ASSERT_EQ(veldra::writeTextFile(target, "new contents\n"), std::nullopt);
    GetParam().check(directory.path(), target);
}

// The same targets written by a stream in two pieces.
TEST_P(WriteTextFileTarget, StreamKeepsWhatIsNotARegularFile) {
    TempDir directory;
    const fs::path target = GetParam().make(directory.path());
    veldra::TextFileStream stream(target);
    stream.append("new ");
    stream.append("contents\n");
    ASSERT_EQ(stream.finish(), std::nullopt);
    GetParam().check(directory.path(), target);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriteTextFileTarget, testing::ValuesIn(targetKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteTextFileFifo, WritesIntoTheFifoWithoutReplacingIt) {
    TempDir directory;
    const fs::path fifo = directory.path() / "fort.45";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readFileText(fifo); });
    const auto error = veldra::writeTextFile(fifo, "heads\n");
    reader.join();
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(received, "heads\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(entriesOf(directory.path()), std::vector<fs::path>{fifo});
}

// A group is written whole or not at all: when one temporary file cannot be made, the others
// are removed and no target changes.
TEST(WriteTextFiles, WritesEveryFileOrNone) {
    TempDir directory;
    const fs::path rch = directory.path() / "model1.rch";
    const fs::path wel = directory.path() / "model1.wel";
    std::ofstream(rch) << "old recharge\n";
    std::ofstream(wel) << "old wells\n";

    const fs::path unwritable = directory.path() / "missing" / "model1.wel";
    const auto error = veldra::writeTextFiles({{rch, "new recharge\n"}, {unwritable, "x"}});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(unwritable.string()), std::string::npos) << *error;
    EXPECT_EQ(readFileText(rch), "old recharge\n");
    EXPECT_EQ(entriesOf(directory.path()), (std::vector<fs::path>{rch, wel}));

    ASSERT_EQ(veldra::writeTextFiles({{rch, "new recharge\n"}, {wel, "new wells\n"}}),
              std::nullopt);
    EXPECT_EQ(readFileText(rch), "new recharge\n");
    EXPECT_EQ(readFileText(wel), "new wells\n");
    EXPECT_EQ(entriesOf(directory.path()), (std::vector<fs::path>{rch, wel}));
}

} // namespace
