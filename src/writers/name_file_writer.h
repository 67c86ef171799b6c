#pragma once

#include "model/model_state.h"
#include "writers/writer_result.h"

namespace veldra {

// The MODFLOW name file: the list file in postDirectory and the BA6, DIS, LPF, RCH, WEL, PCG
// and OC files in preDirectory, bound to their units. MODFLOW runs in preDirectory, so every
// path is written relative to it ("model1.dis", "../mf_post/model1.lst"): this keeps the
// lines short whatever the project directory, and lets the user move the project. A path
// with a blank is put in single quotes, as MODFLOW reads it. A project name that MODFLOW
// cannot read back (a single quote or a line break in it, or a name file name longer than the
// 200 characters MODFLOW reads of its argument) is a problem.
WriterResult buildNameFile(const ModelState& state);

} // namespace veldra
