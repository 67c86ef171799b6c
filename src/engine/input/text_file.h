#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace veldra::engine {

// An input file held in memory and read line by line, keeping the number of the line last
// read so that every problem can name it. Accepts LF and CR LF line ends.
class TextFile {
public:
    // Throws InputError when the file cannot be read. `displayName` is how messages name it.
    TextFile(const std::filesystem::path& path, std::string displayName);

    const std::string& name() const { return name_; }
    int lineNumber() const { return line_; }
    bool atEnd() const { return pos_ >= text_.size(); }
    // Bytes not yet read, which bounds how many more lines or values the file can give.
    std::size_t remainingBytes() const { return text_.size() - pos_; }

    // The next line; throws InputError "unexpected end of file while reading <what>" at the end.
    std::string_view nextLine(std::string_view what);
    // Skips lines whose first character is '#'.
    void skipCommentLines();

    [[noreturn]] void fail(const std::string& problem) const;

private:
    std::string name_;
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

} // namespace veldra::engine
