#include "model/file_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace veldra {

namespace {

std::string failure(const std::filesystem::path& path, int error) {
    return "Cannot write \"" + path.string() + "\": " + std::strerror(error);
}

// Creates a new file beside `target` that no other writer uses; mode 0666 less the umask.
int createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = target;
        candidate += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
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

} // namespace

std::optional<std::string> writeTextFile(const std::filesystem::path& target,
                                         std::string_view text) {
    if (target.empty()) {
        return std::string("Cannot write a file without a name");
    }
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) {
        return "Cannot write \"" + target.string() + "\": it is a directory";
    }
    std::filesystem::path temporary;
    const int fd = createTemporaryBeside(target, temporary);
    if (fd < 0) {
        return failure(target, errno);
    }
    if (!writeAll(fd, text)) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure(target, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failure(target, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failure(target, error);
    }
    return std::nullopt;
}

} // namespace veldra
