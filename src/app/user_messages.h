#pragma once

#include "model/model_state.h"

#include <wx/string.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The texts of VELDRA's messages, in one voice: success names every file written, a refusal
// starts with what was not written and lists every problem found.

// The problem of a page whose file needs the project's directories.
inline const std::string kNoProjectYet = "No project yet: create one with File > New Project first";

// "Wrote demo.dis"; "Wrote demo.rch and demo.wel"; "Wrote a, b and c".
wxString wroteMessage(const std::vector<std::filesystem::path>& files);

// " in <folder>" for the status bar: where the first of `files` lies.
wxString statusFolderSuffix(const std::vector<std::filesystem::path>& files);

// `text`, then each note on a line of its own after an empty line.
wxString withNotes(const wxString& text, const std::vector<std::string>& notes);

// "<what> was not written:" ("were" for `several` files) and one line per problem.
wxString notWrittenMessage(const wxString& what, const std::vector<std::string>& problems,
                           bool several = false);

// The status bar's short form: the problem itself when there is one, else their number.
wxString notWrittenStatus(const wxString& what, const std::vector<std::string>& problems,
                          bool several = false);

// "demo.dis" for the project "demo", or "The DIS file" while there is no project.
wxString projectFileName(const ModelState& model, std::string_view extension);
