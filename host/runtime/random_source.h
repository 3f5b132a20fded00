// The host's one random generator: uniform reals in [0, 1), the same sequence for the same seed
// on every platform. Tests can script the exact draws that come next.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace nql::host {

class RandomSource {
  public:
    explicit RandomSource(uint32_t seed = 1) { reseed(seed); }

    void reseed(uint32_t seed);
    uint32_t seed() const { return seed_; }

    // The next draws come from `draws`, in order, before the generator resumes.
    void script(const std::vector<float>& draws);
    size_t scriptedLeft() const { return scripted_.size(); }

    float next();
    // Draws made since the last reseed or script.
    uint64_t drawCount() const { return draws_; }

  private:
    uint32_t seed_ = 1;
    std::mt19937 engine_;
    std::deque<float> scripted_;
    uint64_t draws_ = 0;
};

}  // namespace nql::host
