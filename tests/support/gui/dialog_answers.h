#pragma once

// Answers for VELDRA's own dialogs, given as a user would give them.

#include "dialogs/parameters.h"
#include "dialogs/timesets.h"
#include "support/gui/gui_test_support.h"

#include <string>

namespace veldra::test {

// The stress period dialog: types the two lengths, ticks "Steady State" ("Ss") or
// "Transient" ("Tr") and presses "Ok".
ExpectDialog<TimePeriodSettings>
answerStressPeriod(const wxString& length, const wxString& timeStep, const wxString& state);

// One answer of the parameter dialog: a constant typed with the constant box ticked, or else a
// distribution file chosen with "File..."; the layer type when the dialog asks for one.
struct ParameterAnswer {
    std::string constant;  // typed when not empty
    std::string file;      // chosen when `constant` is empty
    std::string layerType; // "0" Confined, "1" Convertible, "" none ticked
};

// The parameter dialog, answered with `answer` and "OK".
ExpectDialog<paramSetting> answerParameter(const ParameterAnswer& answer);

} // namespace veldra::test
