#include "host/runtime/random_source.h"

namespace nql::host {

void RandomSource::reseed(uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
    scripted_.clear();
    draws_ = 0;
}

void RandomSource::script(const std::vector<float>& draws) {
    scripted_.assign(draws.begin(), draws.end());
    draws_ = 0;
}

float RandomSource::next() {
    ++draws_;
    if (!scripted_.empty()) {
        const float draw = scripted_.front();
        scripted_.pop_front();
        return draw;
    }
    // 24 bits fill a float's mantissa exactly, so the value is below 1 and the same everywhere
    // (the standard distributions may differ between libraries).
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace nql::host
