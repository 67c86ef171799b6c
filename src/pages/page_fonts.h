#pragma once

#include <wx/font.h>
#include <wx/stattext.h>

// The pages' caption font: Swiss, bold, `points` points.
wxFont boldPageFont(int points);

// Gives a static text the bold caption font and the room its label needs in that font (a
// static text sized for the default font would cut a bold label off).
void setBoldLabelFont(wxStaticText* text, int points);

// Gives a bold label a new text, with room for all of it, and lays out its page again.
void setBoldLabelText(wxStaticText* text, const wxString& label);
