// The texture filter's two entries, reached from the shell's filter routing.
#pragma once

#include "shell/api/messages.h"

// "AI Get Parameters": the parameter dialog flow. 0 when accepted, "STOP" otherwise.
NqlResult getTextureParameters(FilterMessage* message);
// "AI Go": the final run on the stored parameters.
NqlResult goTexture(FilterMessage* message);
