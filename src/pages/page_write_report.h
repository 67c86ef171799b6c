#pragma once

#include "writers/page_writes.h"

// Shows what a page write did, one message box each: its warnings, then the reason it stopped
// or its confirmation. Returns whether the files were written.
bool showPageWrite(const veldra::PageWrite& write);
