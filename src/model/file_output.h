#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// Writes `text` to `target` without ever leaving a half-written file: the text goes to a new
// temporary file beside the target, which then replaces the target in one rename. On failure
// the earlier file is untouched and the result is a message naming the path and the reason.
//
// A target that is a symbolic link is written through to the file it points to (the temporary
// file lies beside that file), so the link stays. A device, FIFO or other file that is not a
// regular file is written in place and never replaced. Temporary files that an earlier,
// killed writer left beside the target are removed.
std::optional<std::string> writeTextFile(const std::filesystem::path& target,
                                         std::string_view text);

// One file of a group written together.
struct FileText {
    std::filesystem::path target;
    std::string_view text;
};

// Writes several files as one: every temporary file is written first, and only when all of
// them are complete do the renames follow. When a temporary file cannot be written, none of
// the targets is changed.
std::optional<std::string> writeTextFiles(const std::vector<FileText>& files);

// Writes a file piece by piece with the guarantees of writeTextFile: the pieces go to a new
// temporary file beside the target (links followed, stale temporaries removed), which replaces
// the target in one rename when `finish` succeeds. A device, FIFO or other file that is not a
// regular file is opened in place and written as the pieces come. A stream destroyed before
// `finish` (after a failure, during an exception) removes its temporary file, so the target
// stays as it was. The first failure is kept: later pieces are dropped and `finish` reports it.
class TextFileStream {
public:
    explicit TextFileStream(const std::filesystem::path& target);
    ~TextFileStream();
    TextFileStream(const TextFileStream&) = delete;
    TextFileStream& operator=(const TextFileStream&) = delete;

    void append(std::string_view text);
    // The first failure so far, naming the target and the reason.
    const std::optional<std::string>& error() const { return error_; }
    // Closes the file and puts it in place of the target; the first failure, if any.
    std::optional<std::string> finish();

private:
    void fail(int error);
    void abandon();

    std::filesystem::path target_;
    std::filesystem::path destination_;
    std::filesystem::path temporary_; // empty: written in place
    int fd_ = -1;
    std::optional<std::string> error_;
};

} // namespace veldra
