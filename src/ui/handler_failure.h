#pragma once

// Tells the user, in a message box, that the action whose handler let an exception escape could
// not be completed, naming the exception (std::bad_alloc: "there is not enough memory for it").
// Call it only inside a catch block. Handlers compute everything before they write or change
// the model, so an exception leaves both as they were and the program goes on.
void reportHandlerFailure();
