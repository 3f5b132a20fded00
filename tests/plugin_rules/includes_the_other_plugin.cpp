// Must not build as texture code: the other filter's folder is not on its include path.
#include "effects/effects_params.h"
