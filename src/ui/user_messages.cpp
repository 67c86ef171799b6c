/*
 * Builds wxString forms of the not-written messages. The long message is delegated to
 * notWrittenText through a PageWrite; the status-bar form and the folder suffix are composed here.
 */
#include "ui/user_messages.h"

#include "writers/page_writes.h"

wxString statusFolderSuffix(const std::vector<std::filesystem::path>& files) {
    // A bare file name without a folder gives an empty suffix, as an empty list does.
    if (files.empty() || !files.front().has_parent_path()) {
        return {};
    }
    return wxT(" in ") + wxString::FromUTF8(files.front().parent_path().string());
}

wxString notWrittenMessage(const wxString& what, const std::vector<std::string>& problems,
                           bool several) {
    veldra::PageWrite write;
    write.subject = what.utf8_string();
    write.severalFiles = several;
    write.problems = problems;
    return wxString::FromUTF8(veldra::notWrittenText(write));
}

wxString notWrittenStatus(const wxString& what, const std::vector<std::string>& problems,
                          bool several) {
    const wxString head = what + (several ? wxT(" were not written: ") : wxT(" was not written: "));
    if (problems.size() == 1) {
        wxString problem = wxString::FromUTF8(problems.front());
        // Line breaks become blanks so that the problem fits on the one-line status bar.
        problem.Replace(wxT("\n"), wxT(" "));
        return head + problem;
    }
    // Any count other than one is shown as a number, including zero as "0 problems".
    return head + wxString::Format(wxT("%zu problems"), problems.size());
}
