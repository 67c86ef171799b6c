/*
 * Gives dialog fields a red line that says why a value is refused, sets or clears that line while
 * reporting whether it is now clear, and reads a finite number from a field's text.
 */
#include "dialogs/field_problem.h"

#include "model/number_parse.h"

#include <cmath>

wxStaticText* createFieldProblem(wxWindow* dialog, const wxPoint& at, int width) {
    auto* line = new wxStaticText(dialog, wxID_ANY, wxEmptyString, at, wxSize(width, 18),
                                  wxST_NO_AUTORESIZE);
    line->SetForegroundColour(wxColour(180, 0, 0));
    return line;
}

bool showFieldProblem(wxStaticText* line, const wxString& problem) {
    line->SetLabel(problem);
    return problem.empty();
}

std::optional<double> typedNumber(const wxString& text) {
    const auto value = veldra::parseWholeNumber(text.Strip(wxString::both).utf8_string());
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}
