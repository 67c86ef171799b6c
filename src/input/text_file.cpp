/*
 * Loads a whole file into a string with POSIX calls; readWholeFile wraps readWholeFileOrErrno and
 * turns its errno into a message. The reader sizes the string from fstat and advises huge pages
 * before the first write. It fills the string with read calls and switches to a small spill buffer
 * only when the file proves longer than fstat said. The string is trimmed to the bytes actually
 * read and moved into content only on success, so a failure leaves content as it was.
 */
#include "input/text_file.h"

#include "input/large_buffer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldra {

bool readWholeFile(const std::string& path, std::string& content, std::string& error) {
    if (path.empty()) {
        error = "No file was given";
        return false;
    }
    const int code = readWholeFileOrErrno(path, content);
    if (code != 0) {
        error = "Cannot read \"" + path + "\": " + std::strerror(code);
        return false;
    }
    return true;
}

int readWholeFileOrErrno(const std::string& path, std::string& content) {
    if (path.empty()) {
        return ENOENT;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return code;
    }
    // A directory opens read-only without error on POSIX systems but cannot be read as text, so it
    // is reported as EISDIR before any allocation.
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    std::string text;
    // Reserving before resize lets reserveLarge advise huge pages while the memory is still
    // untouched; resize then zero-fills it.
    reserveLarge(text, static_cast<std::size_t>(info.st_size));
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    char spill[4096];
    for (;;) {
        // Read straight into the text while it has room; past the size fstat gave (a file
        // that grew meanwhile) through a small buffer, so the big text is not reallocated
        // just to find the end.
        const bool room = filled < text.size();
        char* target = room ? text.data() + filled : spill;
        const std::size_t wanted = room ? text.size() - filled : sizeof spill;
        const ssize_t got = ::read(fd, target, wanted);
        if (got < 0) {
            // An interrupted read has transferred nothing, so retrying keeps a signal from failing
            // the load.
            if (errno == EINTR) {
                continue;
            }
            const int code = errno;
            ::close(fd);
            return code;
        }
        if (got == 0) {
            break;
        }
        if (!room) {
            text.append(spill, static_cast<std::size_t>(got));
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // Trims to the bytes read, so a file that shrank after fstat leaves no trailing zero bytes.
    text.resize(filled);
    content = std::move(text);
    return 0;
}

} // namespace veldra
