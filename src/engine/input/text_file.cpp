/*
 * Holds a whole input file in one string, loaded through readWholeFileFromRankZero, and hands out
 * its lines as views into that string. It counts lines so that fail can name the line last read.
 * The views stay valid only while the TextFile exists.
 */
#include "engine/input/text_file.h"

#include "engine/input/input_error.h"
#include "engine/linear/mpi_session.h"

#include <cerrno>
#include <cstring>

namespace veldra::engine {

TextFile::TextFile(const std::filesystem::path& path, std::string displayName)
    : name_(std::move(displayName)) {
    if (const int code = readWholeFileFromRankZero(path, text_); code != 0) {
        if (code == EISDIR) {
            throw InputError(name_, 0, "cannot open the file: it is a directory");
        }
        throw InputError(name_, 0, std::string("cannot open the file: ") + std::strerror(code));
    }
}

std::string_view TextFile::nextLine(std::string_view what) {
    if (atEnd()) {
        fail("unexpected end of file while reading " + std::string(what));
    }
    // A last line with no newline runs to the end of the text.
    const std::size_t end = text_.find('\n', pos_);
    const std::size_t stop = end == std::string::npos ? text_.size() : end;
    std::string_view line(text_.data() + pos_, stop - pos_);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // pos_ steps past the newline so the next call starts on the next line. On the final line it
    // goes to the text size, so atEnd becomes true.
    pos_ = end == std::string::npos ? text_.size() : end + 1;
    ++line_;
    return line;
}

void TextFile::skipCommentLines() {
    // Only a '#' in the very first column counts. The first line that is not a comment is left
    // unread.
    while (!atEnd() && text_[pos_] == '#') {
        nextLine("a comment");
    }
}

void TextFile::fail(const std::string& problem) const {
    throw InputError(name_, line_, problem);
}

} // namespace veldra::engine
