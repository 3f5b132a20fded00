// One fresh draw of the host's random generator: a uniform real from 0 to 1. Every draw of both
// plug-ins goes through here, so the order of the calls is the order of the draws.
#pragma once

#include "shell/suites.h"

inline float drawRandom() {
    return sRandom->nextRandom();
}
