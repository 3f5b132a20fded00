// A plug-in source may include the shell, its host-facing declarations and its own folder.
#include "shell/api/result_codes.h"
#include "shell/suites.h"
#include "texture/texture_params.h"

NqlResult probe(TextureParams& params) {
    return params.lines1 > 0 ? kNoError : kStopCode;
}
