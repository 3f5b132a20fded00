#include "host/render/separable_blend.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace nql::render {

namespace {

using doc::BlendMode;

// x / 255, rounded, for 0 <= x <= 255 * 255 * 2.
constexpr uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The modes whose B is a ratio: computed on straight colours, as the definitions give them.
double ratioBlend(BlendMode mode, double cs, double cb) {
    switch (mode) {
        case BlendMode::colorDodge:
            if (cb <= 0) return 0;
            return cs >= 1 ? 1 : std::min(1.0, cb / (1 - cs));
        case BlendMode::colorBurn:
            if (cb >= 1) return 1;
            return cs <= 0 ? 0 : 1 - std::min(1.0, (1 - cb) / cs);
        default: {  // soft light
            if (cs <= 0.5) return cb - (1 - 2 * cs) * cb * (1 - cb);
            const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
            return cb + (2 * cs - 1) * (d - cb);
        }
    }
}

// sa da B(s / sa, d / da) in units of 255 * 255, for channels s, d and alphas sa, da of 0..255.
template <BlendMode mode>
int32_t blendTerm(int32_t s, int32_t d, int32_t sa, int32_t da) {
    if constexpr (mode == BlendMode::normal) {
        return s * da;
    } else if constexpr (mode == BlendMode::multiply) {
        return s * d;
    } else if constexpr (mode == BlendMode::screen) {
        return s * da + d * sa - s * d;
    } else if constexpr (mode == BlendMode::overlay) {
        return 2 * d <= da ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s);
    } else if constexpr (mode == BlendMode::hardLight) {
        return 2 * s <= sa ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s);
    } else if constexpr (mode == BlendMode::darken) {
        return std::min(s * da, d * sa);
    } else if constexpr (mode == BlendMode::lighten) {
        return std::max(s * da, d * sa);
    } else if constexpr (mode == BlendMode::difference) {
        return std::abs(s * da - d * sa);
    } else if constexpr (mode == BlendMode::exclusion) {
        return s * da + d * sa - 2 * s * d;
    } else {
        if (sa == 0 || da == 0) return 0;
        const double b = ratioBlend(mode, s / static_cast<double>(sa), d / static_cast<double>(da));
        return static_cast<int32_t>(std::lround(b * sa * da));
    }
}

// Whether the mode's channel formula, applied to the two alphas, gives the result's alpha
// (B(1, 1) = 1): then all four bytes of a pixel take one formula, which the compiler vectorises.
template <BlendMode mode>
constexpr bool alphaByTheSameFormula() {
    return mode == BlendMode::normal || mode == BlendMode::multiply || mode == BlendMode::screen ||
           mode == BlendMode::overlay || mode == BlendMode::hardLight ||
           mode == BlendMode::darken || mode == BlendMode::lighten;
}

// blendTerm for those modes in 16-bit arithmetic, which fits twice as many lanes in a vector.
// Every result, s (1 - da) + d (1 - sa) + sa da B, is at most 255 * 255: sums, differences and
// products taken modulo 2^16 give it exactly; only the comparisons need exact operands, and
// theirs are at most 255 * 255 too.
template <BlendMode mode>
[[gnu::always_inline]] inline uint16_t blendTerm16(uint16_t s, uint16_t d, uint16_t sa,
                                                   uint16_t da) {
    auto u16 = [](int value) { return static_cast<uint16_t>(value); };
    if constexpr (mode == BlendMode::normal) {
        return u16(s * da);
    } else if constexpr (mode == BlendMode::multiply) {
        return u16(s * d);
    } else if constexpr (mode == BlendMode::screen) {
        return u16(u16(s * da) + u16(d * sa) - u16(s * d));
    } else if constexpr (mode == BlendMode::overlay) {
        return 2 * d <= da ? u16(2 * u16(s * d))
                           : u16(u16(sa * da) - u16(2 * u16((da - d) * (sa - s))));
    } else if constexpr (mode == BlendMode::hardLight) {
        return 2 * s <= sa ? u16(2 * u16(s * d))
                           : u16(u16(sa * da) - u16(2 * u16((da - d) * (sa - s))));
    } else if constexpr (mode == BlendMode::darken) {
        return std::min(u16(s * da), u16(d * sa));
    } else {
        static_assert(mode == BlendMode::lighten);
        return std::max(u16(s * da), u16(d * sa));
    }
}

// Inlined into each build of blendRow below.
template <BlendMode mode>
[[gnu::always_inline]] inline void blendRowIn(const uint32_t* src, uint32_t* dst, int count) {
    if constexpr (alphaByTheSameFormula<mode>()) {
        // Byte by byte; alpha is the top byte of each native-endian word.
        const auto* s8 = reinterpret_cast<const uint8_t*>(src);
        auto* d8 = reinterpret_cast<uint8_t*>(dst);
        constexpr int kAlpha = std::endian::native == std::endian::little ? 3 : 0;
        for (int i = 0; i < count; ++i) {
            const uint16_t sa = s8[4 * i + kAlpha], da = d8[4 * i + kAlpha];
            for (int c = 0; c < 4; ++c) {
                const uint16_t s = s8[4 * i + c], d = d8[4 * i + c];
                const auto sum = static_cast<uint16_t>(s * (255 - da) + d * (255 - sa) +
                                                       blendTerm16<mode>(s, d, sa, da) + 128);
                d8[4 * i + c] = static_cast<uint8_t>((sum + (sum >> 8)) >> 8);
            }
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const uint32_t sp = src[i];
        const int32_t sa = static_cast<int32_t>(sp >> 24);
        if (sa == 0) continue;  // every mode leaves the destination as it was
        const uint32_t dp = dst[i];
        const int32_t da = static_cast<int32_t>(dp >> 24);
        const int32_t alpha =
            static_cast<int32_t>(div255(static_cast<uint32_t>(sa * 255 + da * (255 - sa))));
        uint32_t out = static_cast<uint32_t>(alpha) << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            const int32_t s = static_cast<int32_t>(sp >> shift & 0xff);
            const int32_t d = static_cast<int32_t>(dp >> shift & 0xff);
            const int32_t sum = s * (255 - da) + d * (255 - sa) + blendTerm<mode>(s, d, sa, da);
            const int32_t c =
                static_cast<int32_t>(div255(static_cast<uint32_t>(std::clamp(sum, 0, 255 * 255))));
            out |= static_cast<uint32_t>(std::min(c, alpha)) << shift;
        }
        dst[i] = out;
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NQL_BLEND_AVX2 1

// The same 16-bit formulas with AVX2, sixteen lanes (four pixels) to a vector, for the modes
// whose alpha takes the channels' formula. Little-endian: alpha is each pixel's fourth byte.
namespace avx2 {

template <BlendMode mode>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i blendTerm(__m256i s, __m256i d,
                                                                     __m256i sa, __m256i da) {
    if constexpr (mode == BlendMode::normal) {
        return _mm256_mullo_epi16(s, da);
    } else if constexpr (mode == BlendMode::multiply) {
        return _mm256_mullo_epi16(s, d);
    } else if constexpr (mode == BlendMode::screen) {
        return _mm256_sub_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(s, da), _mm256_mullo_epi16(d, sa)),
            _mm256_mullo_epi16(s, d));
    } else if constexpr (mode == BlendMode::overlay || mode == BlendMode::hardLight) {
        // 2 s d where 2 d <= da (overlay) or 2 s <= sa (hard light); else
        // sa da - 2 (da - d) (sa - s). The operands compared are at most 510.
        const __m256i upper = mode == BlendMode::overlay
                                  ? _mm256_cmpgt_epi16(_mm256_add_epi16(d, d), da)
                                  : _mm256_cmpgt_epi16(_mm256_add_epi16(s, s), sa);
        const __m256i lower = _mm256_slli_epi16(_mm256_mullo_epi16(s, d), 1);
        const __m256i above = _mm256_sub_epi16(
            _mm256_mullo_epi16(sa, da),
            _mm256_slli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(da, d), _mm256_sub_epi16(sa, s)),
                              1));
        return _mm256_blendv_epi8(lower, above, upper);
    } else if constexpr (mode == BlendMode::darken) {
        return _mm256_min_epu16(_mm256_mullo_epi16(s, da), _mm256_mullo_epi16(d, sa));
    } else {
        static_assert(mode == BlendMode::lighten);
        return _mm256_max_epu16(_mm256_mullo_epi16(s, da), _mm256_mullo_epi16(d, sa));
    }
}

// Four pixels, their bytes widened to 16 bits: s (1 - da) + d (1 - sa) + sa da B, divided by 255.
template <BlendMode mode>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i blendWidened(__m256i s, __m256i d) {
    // Each pixel's alpha into its four lanes, in each 128-bit half.
    const __m256i alphas = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,
                                            6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i sa = _mm256_shuffle_epi8(s, alphas), da = _mm256_shuffle_epi8(d, alphas);
    const __m256i sum =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, _mm256_sub_epi16(c255, da)),
                                          _mm256_mullo_epi16(d, _mm256_sub_epi16(c255, sa))),
                         _mm256_add_epi16(blendTerm<mode>(s, d, sa, da), _mm256_set1_epi16(128)));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
}

// Blends whole groups of eight pixels; gives back how many it blended.
template <BlendMode mode>
[[gnu::target("avx2")]] int blendEights(const uint32_t* src, uint32_t* dst, int count) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i low =
            blendWidened<mode>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i high =
            blendWidened<mode>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(low, high));
    }
    return i;
}

int blendEights(BlendMode mode, const uint32_t* src, uint32_t* dst, int count) {
    switch (mode) {
        case BlendMode::normal:
            return blendEights<BlendMode::normal>(src, dst, count);
        case BlendMode::multiply:
            return blendEights<BlendMode::multiply>(src, dst, count);
        case BlendMode::screen:
            return blendEights<BlendMode::screen>(src, dst, count);
        case BlendMode::overlay:
            return blendEights<BlendMode::overlay>(src, dst, count);
        case BlendMode::hardLight:
            return blendEights<BlendMode::hardLight>(src, dst, count);
        case BlendMode::darken:
            return blendEights<BlendMode::darken>(src, dst, count);
        case BlendMode::lighten:
            return blendEights<BlendMode::lighten>(src, dst, count);
        default:
            return 0;
    }
}

}  // namespace avx2
#endif

// Built for the wider vectors too where the processor has them.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void blendRowByPixels(BlendMode mode, const uint32_t* src, uint32_t* dst, int count) {
    switch (mode) {
        case BlendMode::normal:
            return blendRowIn<BlendMode::normal>(src, dst, count);
        case BlendMode::multiply:
            return blendRowIn<BlendMode::multiply>(src, dst, count);
        case BlendMode::screen:
            return blendRowIn<BlendMode::screen>(src, dst, count);
        case BlendMode::overlay:
            return blendRowIn<BlendMode::overlay>(src, dst, count);
        case BlendMode::softLight:
            return blendRowIn<BlendMode::softLight>(src, dst, count);
        case BlendMode::hardLight:
            return blendRowIn<BlendMode::hardLight>(src, dst, count);
        case BlendMode::colorDodge:
            return blendRowIn<BlendMode::colorDodge>(src, dst, count);
        case BlendMode::colorBurn:
            return blendRowIn<BlendMode::colorBurn>(src, dst, count);
        case BlendMode::darken:
            return blendRowIn<BlendMode::darken>(src, dst, count);
        case BlendMode::lighten:
            return blendRowIn<BlendMode::lighten>(src, dst, count);
        case BlendMode::difference:
            return blendRowIn<BlendMode::difference>(src, dst, count);
        case BlendMode::exclusion:
            return blendRowIn<BlendMode::exclusion>(src, dst, count);
        default:
            return;  // not separable: cairo composites these
    }
}

}  // namespace

void blendRow(BlendMode mode, const uint32_t* src, uint32_t* dst, int count) {
#ifdef NQL_BLEND_AVX2
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2) {
        const int done = avx2::blendEights(mode, src, dst, count);
        src += done, dst += done, count -= done;
    }
#endif
    blendRowByPixels(mode, src, dst, count);
}

}  // namespace nql::render
