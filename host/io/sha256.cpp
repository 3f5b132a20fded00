/*
 * Hashes a byte string that is held whole in memory. The full 64-byte blocks are run straight from
 * the caller's bytes; the end, with its padding, is built in a small buffer and run the same way.
 * Both runs go through compressBlocks, which chooses between portable rounds and the processor's
 * own instructions, so the two must turn the same blocks into the same state. Between calls the
 * state is the eight words a to h in that order, whichever way is taken.
 */
#include "host/io/sha256.h"

#include <array>
#include <cstdint>
#include <cstdio>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace nql::io {

namespace {

// Both ways read this table, the vector code four entries at a time, so the entries must stay
// contiguous and in round order.
constexpr std::array<uint32_t, 64> kRounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit value.
constexpr uint32_t rotate(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// Takes one block, which must have 64 readable bytes, and adds its result into the state.
void compress(std::array<uint32_t, 8>& state, const unsigned char* block) {
    std::array<uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i) {
        // Words are read most significant byte first, whatever the machine's order or the block's
        // alignment: 61 62 63 80 becomes 0x61626380.
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 |
               uint32_t(block[4 * i + 2]) << 8 | uint32_t(block[4 * i + 3]);
    }
    // Each further word mixes those 16, 15, 7 and 2 places back; the sums rely on unsigned
    // wrapping modulo 2^32.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotate(w[i - 15], 7) ^ rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotate(w[i - 2], 17) ^ rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // These are copies, so the state still holds its values from before the rounds when they are
    // added at the end.
    auto [a, b, c, d, e, f, g, h] = state;
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25)) +
                            ((e & f) ^ (~e & g)) + kRounds[i] + w[i];
        const uint32_t t2 =
            (rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The order matters: each word takes its neighbour's old value before that is overwritten,
        // so e needs d before d becomes c, and a comes last.
        h = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    const std::array<uint32_t, 8> add = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i) state[i] += add[i];
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NQL_SHA_EXTENSIONS 1

// The same blocks by the processor's SHA extensions, four rounds to an instruction pair. The
// state is kept as ABEF and CDGH, the order the instructions take.
[[gnu::target("sha,sse4.1")]] void compressByExtensions(std::array<uint32_t, 8>& state,
                                                        const unsigned char* blocks, size_t count) {
    // Reverses the bytes within each 32-bit lane, since the load is little-endian and the message
    // words are not.
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The vector names read from the highest lane to the lowest. The shuffles reverse or swap
    // lanes so that the next two steps can join halves into abef and cdgh.
    __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<__m128i*>(&state[0])), 0xB1);
    __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<__m128i*>(&state[4])), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (size_t block = 0; block < count; ++block, blocks += 64) {
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i w[4];  // the last sixteen words of the schedule, four to a vector
        for (int group = 0; group < 16; ++group) {
            __m128i words;
            if (group < 4) {
                words = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * group)),
                    byteOrder);
            } else {
                // These refer into the ring of four vectors. back4 is the slot about to be
                // overwritten, so the new words must be complete before they are stored.
                const __m128i& back1 = w[(group - 1) % 4];
                const __m128i& back2 = w[(group - 2) % 4];
                const __m128i& back3 = w[(group - 3) % 4];
                const __m128i& back4 = w[group % 4];
                // For group 4 this makes words 16 to 19: the inner step adds words 0 to 3 and the
                // mix of 1 to 4, the shifted pair supplies words 9 to 12, and the outer step adds
                // the mix of the words two back, some of them just made.
                words = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(back4, back3),
                                                           _mm_alignr_epi8(back1, back2, 4)),
                                             back1);
            }
            w[group % 4] = words;
            __m128i message = _mm_add_epi32(
                words, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRounds[4 * group])));
            // Two rounds use the low two message words and yield the new ABEF, while the old ABEF
            // serves as the new CDGH. The variables thus swap roles here, and the second call
            // swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    // Undoes the lane order of the start, so that a and e are again the lowest lanes of their
    // halves.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

bool hasShaExtensions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Bit 29 of EBX in CPUID leaf 7 reports the SHA extensions; a processor without that leaf
    // makes the call return 0.
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b >> 29 & 1) != 0;
}
#endif

// Whole 64-byte blocks into the state.
void compressBlocks(std::array<uint32_t, 8>& state, const unsigned char* blocks, size_t count) {
#ifdef NQL_SHA_EXTENSIONS
    // Asked once per process, on the first call.
    static const bool byExtensions = hasShaExtensions();
    if (byExtensions) return compressByExtensions(state, blocks, count);
#endif
    for (size_t i = 0; i < count; ++i) compress(state, blocks + 64 * i);
}

}  // namespace

Sha256Digest sha256(std::string_view bytes) {
    std::array<uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // 150 bytes give 128 here and leave 22 for the tail.
    size_t whole = bytes.size() / 64 * 64;
    compressBlocks(state, data, whole / 64);
    // The rest, a 1 bit, zeros and the length in bits fill one or two last blocks.
    std::array<unsigned char, 128> tail{};
    const size_t rest = bytes.size() - whole;
    for (size_t i = 0; i < rest; ++i) tail[i] = data[whole + i];
    tail[rest] = 0x80;
    // The 0x80 byte and the eight length bytes need nine places: 55 remaining bytes just fill one
    // block, 56 need a second.
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
    // The length is stored most significant byte first, in the last eight bytes of the last block.
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    compressBlocks(state, tail.data(), tailSize / 64);
    return state;
}

std::string sha256Hex(std::string_view bytes) {
    std::string hex;
    for (uint32_t word : sha256(bytes)) {
        // Eight digits and the terminating null; the zero padding keeps every word eight digits
        // wide.
        char text[9];
        std::snprintf(text, sizeof text, "%08x", word);
        hex += text;
    }
    return hex;
}

}  // namespace nql::io
