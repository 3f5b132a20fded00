// How many of Color::values a process colour kind fills, for the filters that change channels.
#pragma once

#include <cstdint>

#include "shell/api/document_types.h"

// Four for four-colour, three for RGB, one for gray, none for every other kind: whether a custom
// colour's tint counts as a channel is each filter's own choice.
inline constexpr int32_t processChannelCount(int32_t kind) {
    switch (kind) {
        case kFourColor:
            return 4;
        case kThreeColor:
            return 3;
        case kGrayColor:
            return 1;
        default:
            return 0;
    }
}
