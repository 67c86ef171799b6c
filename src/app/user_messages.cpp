/*
 * Builds the user-facing texts for writes: the success line naming each file, the folder suffix
 * for the status bar, notes added after a blank line, and the refusal as a bulleted list or as a
 * one-line status form. Each function only joins strings and shows nothing itself.
 */
#include "app/user_messages.h"

#include <cctype>

namespace {

const wxString kBullet = wxString::FromUTF8("\u2022 ");

// Only the file name is shown; the folder goes into statusFolderSuffix.
wxString nameOf(const std::filesystem::path& file) {
    return wxString::FromUTF8(file.filename().string());
}

} // namespace

wxString wroteMessage(const std::vector<std::filesystem::path>& files) {
    wxString text = wxT("Wrote ");
    // " and " goes before the last name, ", " before the others: {a, b, c} gives "Wrote a, b and
    // c", and an empty vector gives just "Wrote ".
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) {
            text += i + 1 == files.size() ? wxT(" and ") : wxT(", ");
        }
        text += nameOf(files[i]);
    }
    return text;
}

wxString statusFolderSuffix(const std::vector<std::filesystem::path>& files) {
    // A bare name such as "demo.dis" has no parent path, so it gets no suffix.
    if (files.empty() || !files.front().has_parent_path()) {
        return {};
    }
    return wxT(" in ") + wxString::FromUTF8(files.front().parent_path().string());
}

wxString withNotes(const wxString& text, const std::vector<std::string>& notes) {
    if (notes.empty()) {
        return text;
    }
    wxString message = text + wxT("\n");
    for (const std::string& note : notes) {
        message += wxT("\n") + wxString::FromUTF8(note);
    }
    return message;
}

wxString notWrittenMessage(const wxString& what, const std::vector<std::string>& problems,
                           bool several) {
    wxString message = what + (several ? wxT(" were not written:") : wxT(" was not written:"));
    for (const std::string& problem : problems) {
        message += wxT("\n") + kBullet + wxString::FromUTF8(problem);
    }
    return message;
}

wxString notWrittenStatus(const wxString& what, const std::vector<std::string>& problems,
                          bool several) {
    const wxString head = what + (several ? wxT(" were not written: ") : wxT(" was not written: "));
    // A single problem is put on one line for the status bar; otherwise only the count is shown,
    // including "0 problems".
    if (problems.size() == 1) {
        wxString problem = wxString::FromUTF8(problems.front());
        problem.Replace(wxT("\n"), wxT(" "));
        return head + problem;
    }
    return head + wxString::Format(wxT("%zu problems"), problems.size());
}

wxString projectFileName(const ModelState& model, std::string_view extension) {
    if (model.projectName.empty()) {
        std::string upper(extension);
        // The cast to unsigned char keeps toupper defined for every byte, so "dis" gives "The DIS
        // file".
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return wxT("The ") + wxString::FromUTF8(upper) + wxT(" file");
    }
    return wxString::FromUTF8(model.projectName + "." + std::string(extension));
}
