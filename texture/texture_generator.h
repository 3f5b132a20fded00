// The texture generator: one run from the parameter block and the pre-selected gradient to the
// finished shape with its " Weftblend Style".
#pragma once

#include "shell/api/result_codes.h"
#include "texture/texture_params.h"

// Runs as the dialog's preview (finalRun 0) and for "AI Go" (finalRun 1). Returns 0 also when it
// stops quietly (no gradient to work from, no spacing), else the first failing host code.
NqlResult buildTexture(TextureParams& params);
