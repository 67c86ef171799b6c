#pragma once

#include <wx/string.h>

#include <filesystem>
#include <string>
#include <vector>

// The window's forms of VELDRA's messages: the texts themselves come from the page writes, so
// that veldra-batch says the same.

// " in <folder>" for the status bar: where the first of `files` lies.
wxString statusFolderSuffix(const std::vector<std::filesystem::path>& files);

// "<what> was not written:" ("were" for `several` files) and one line per problem.
wxString notWrittenMessage(const wxString& what, const std::vector<std::string>& problems,
                           bool several = false);

// The status bar's short form: the problem itself when there is one, else their number.
wxString notWrittenStatus(const wxString& what, const std::vector<std::string>& problems,
                          bool several = false);
