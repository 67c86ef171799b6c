#pragma once

#include <wx/stattext.h>
#include <wx/window.h>

#include <optional>

// A line under a dialog field that says why its value is refused, in red; empty while the
// value is accepted.
wxStaticText* createFieldProblem(wxWindow* dialog, const wxPoint& at, int width);

// Shows `problem` (or clears the line when it is empty); true when there is none.
bool showFieldProblem(wxStaticText* line, const wxString& problem);

// The number `text` holds as a whole (blanks around it allowed), independent of the locale;
// nothing when it is not a finite number.
std::optional<double> typedNumber(const wxString& text);
