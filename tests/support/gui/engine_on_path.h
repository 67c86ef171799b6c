#pragma once

#include <wx/utils.h>

#include <filesystem>

namespace veldra::test {

// Replaces PATH while it lives, so that the page finds the veldra-flow of this build.
class EngineOnPath {
public:
    EngineOnPath(const EngineOnPath&) = delete;
    EngineOnPath& operator=(const EngineOnPath&) = delete;
    explicit EngineOnPath(const std::filesystem::path& directory) {
        std::filesystem::create_symlink(VELDRA_FLOW_EXECUTABLE, directory / "veldra-flow");
        hadPath_ = wxGetEnv("PATH", &saved_);
        wxSetEnv("PATH", wxString::FromUTF8(directory.string()));
    }
    ~EngineOnPath() {
        if (hadPath_) {
            wxSetEnv("PATH", saved_);
        } else {
            wxUnsetEnv("PATH");
        }
    }

private:
    bool hadPath_ = false;
    wxString saved_;
};

} // namespace veldra::test
