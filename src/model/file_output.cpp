#include "model/file_output.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldra {

namespace {

constexpr std::string_view kTemporaryInfix = ".tmp.";

std::string failure(const std::filesystem::path& path, int error) {
    return "Cannot write \"" + path.string() + "\": " + std::strerror(error);
}

// Where the text of `target` really goes: symbolic links followed to the file they name (which
// need not exist yet). `info` is that file's status; `exists` is false when there is none.
struct Destination {
    std::filesystem::path path;
    struct stat info {};
    bool exists = false;
};

int resolveDestination(const std::filesystem::path& target, Destination& destination) {
    std::filesystem::path path = target;
    // As many links as the kernel follows before it gives up with ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            destination = {path, {}, false};
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            destination = {path, info, true};
            return 0;
        }
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096), '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) {
            return errno;
        }
        link.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(link);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return ELOOP;
}

bool isDecimal(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in "<name>.tmp.<pid>.<n>", or 0 when `entry` is no temporary file of `name`.
pid_t temporaryOwner(std::string_view entry, std::string_view name) {
    if (entry.size() <= name.size() + kTemporaryInfix.size() || !entry.starts_with(name) ||
        entry.substr(name.size(), kTemporaryInfix.size()) != kTemporaryInfix) {
        return 0;
    }
    const std::string_view rest = entry.substr(name.size() + kTemporaryInfix.size());
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !isDecimal(rest.substr(0, dot)) ||
        !isDecimal(rest.substr(dot + 1))) {
        return 0;
    }
    pid_t pid = 0;
    const auto parsed = std::from_chars(rest.data(), rest.data() + dot, pid);
    return parsed.ec == std::errc() ? pid : 0;
}

// Removes the temporary files of `destination` whose writer no longer runs (killed while
// writing). Files of running processes, and anything but regular files, are left alone.
void removeStaleTemporaries(const std::filesystem::path& destination) {
    const std::filesystem::path parent =
        destination.has_parent_path() ? destination.parent_path() : std::filesystem::path(".");
    const std::string name = destination.filename().string();
    DIR* directory = ::opendir(parent.c_str());
    if (directory == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(directory)) {
        const pid_t owner = temporaryOwner(entry->d_name, name);
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat info {};
        const std::filesystem::path stale = parent / entry->d_name;
        if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            ::unlink(stale.c_str());
        }
    }
    ::closedir(directory);
}

// Creates a new file beside `target` that no other writer uses; mode 0666 less the umask.
int createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = target;
        candidate += std::string(kTemporaryInfix) + std::to_string(::getpid()) + "." +
                     std::to_string(++counter);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            created = candidate;
            return fd;
        }
    }
    return -1;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the whole text to an open descriptor and closes it; 0 or the errno of the failure.
int writeAndClose(int fd, std::string_view text) {
    if (!writeAll(fd, text)) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    return ::close(fd) == 0 ? 0 : errno;
}

// A device, FIFO or the like takes the text where it is: it is opened, never replaced.
int writeInPlace(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return errno;
    }
    return writeAndClose(fd, text);
}

// One file of a group on its way: either a complete temporary file waiting for its rename, or
// a non-regular file to be written in place.
struct PendingFile {
    const FileText* file = nullptr;
    Destination destination;
    std::filesystem::path temporary; // empty: write in place
};

void removeTemporaries(const std::vector<PendingFile>& pending, std::size_t from = 0) {
    for (std::size_t i = from; i < pending.size(); ++i) {
        if (!pending[i].temporary.empty()) {
            ::unlink(pending[i].temporary.c_str());
        }
    }
}

std::optional<std::string> prepare(const FileText& file, PendingFile& pending) {
    if (file.target.empty()) {
        return std::string("Cannot write a file without a name");
    }
    pending.file = &file;
    if (const int error = resolveDestination(file.target, pending.destination); error != 0) {
        return failure(file.target, error);
    }
    const Destination& destination = pending.destination;
    if (destination.exists && S_ISDIR(destination.info.st_mode)) {
        return "Cannot write \"" + file.target.string() + "\": it is a directory";
    }
    if (destination.exists && !S_ISREG(destination.info.st_mode)) {
        return std::nullopt; // written in place when the group is committed
    }
    removeStaleTemporaries(destination.path);
    const int fd = createTemporaryBeside(destination.path, pending.temporary);
    if (fd < 0) {
        const int error = errno;
        pending.temporary.clear();
        return failure(file.target, error);
    }
    if (const int error = writeAndClose(fd, file.text); error != 0) {
        return failure(file.target, error);
    }
    return std::nullopt;
}

int commit(const PendingFile& pending) {
    if (pending.temporary.empty()) {
        return writeInPlace(pending.destination.path, pending.file->text);
    }
    if (::rename(pending.temporary.c_str(), pending.destination.path.c_str()) != 0) {
        return errno;
    }
    return 0;
}

} // namespace

std::optional<std::string> writeTextFiles(const std::vector<FileText>& files) {
    std::vector<PendingFile> pending(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (auto problem = prepare(files[i], pending[i])) {
            removeTemporaries(pending);
            return problem;
        }
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (const int error = commit(pending[i]); error != 0) {
            removeTemporaries(pending, i);
            return failure(files[i].target, error);
        }
    }
    return std::nullopt;
}

TextFileStream::TextFileStream(const std::filesystem::path& target) : target_(target) {
    if (target.empty()) {
        error_ = "Cannot write a file without a name";
        return;
    }
    Destination destination;
    if (const int error = resolveDestination(target, destination); error != 0) {
        fail(error);
        return;
    }
    destination_ = destination.path;
    if (destination.exists && S_ISDIR(destination.info.st_mode)) {
        error_ = "Cannot write \"" + target.string() + "\": it is a directory";
        return;
    }
    if (destination.exists && !S_ISREG(destination.info.st_mode)) {
        fd_ = ::open(destination_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    } else {
        removeStaleTemporaries(destination_);
        fd_ = createTemporaryBeside(destination_, temporary_);
    }
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        fail(error);
    }
}

TextFileStream::~TextFileStream() {
    abandon();
}

void TextFileStream::append(std::string_view text) {
    if (!error_ && !writeAll(fd_, text)) {
        const int error = errno;
        fail(error);
    }
}

std::optional<std::string> TextFileStream::finish() {
    if (error_) {
        abandon();
        return error_;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        fail(errno);
        return error_;
    }
    if (!temporary_.empty()) {
        if (::rename(temporary_.c_str(), destination_.c_str()) != 0) {
            fail(errno);
            return error_;
        }
        temporary_.clear();
    }
    return std::nullopt;
}

// Keeps the first failure and gives up the temporary file.
void TextFileStream::fail(int error) {
    if (!error_) {
        error_ = failure(target_, error);
    }
    abandon();
}

void TextFileStream::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

std::optional<std::string> writeTextFile(const std::filesystem::path& target,
                                         std::string_view text) {
    return writeTextFiles({FileText{target, text}});
}

} // namespace veldra
