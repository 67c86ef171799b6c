#pragma once

#include "support/core/temporary_directory.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

// A temporary directory that also writes small fixture files.
class TempDir : public veldra::test::TemporaryDirectory {
public:
    // Writes `content` byte for byte to `name` inside the directory; returns its full path.
    std::string write(const std::string& name, std::string_view content) const {
        const auto file = path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << content;
        return file.string();
    }
};

// Writes `text` byte for byte to `file`, creating its missing parent directories.
inline void writeFileText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The whole content of a file, byte for byte ("" when it cannot be read).
inline std::string readFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
