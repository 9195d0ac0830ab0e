#include "engine/render/SoftwareRasterizer.h"

#include "engine/assets/Sprite.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/async/WorkerThread.h"
#include <unordered_map>

#include <SDL.h>
#include <spdlog/spdlog.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Engine {

namespace {

// Corners snap to 1/16 pixel; texture coordinates are in texels with 16 fractional bits.
constexpr int64_t kSub = 16;
constexpr int64_t kHalf = kSub / 2;
constexpr float kMaxPixel = 1 << 17;               // corners further out are pulled in to here
constexpr double kMaxTexel = 1 << 13;              // and texture coordinates to ±8192 texels
constexpr int64_t kMaxGradient = int64_t(1) << 38; // keeps slivers' gradients from overflowing

// ---- colour arithmetic, two pixels at a time
//
// A V16 holds two pixels with one channel in each 16-bit lane, in the byte order of RGBA32:
// r, g, b, a, r, g, b, a. Colours are premultiplied and every lane stays within 0..255, so
// products of two channels fit a lane. The vector extensions of GCC and Clang turn this into
// SSE2 or NEON; the results are the same bytes either way.
using V16 = uint16_t __attribute__((vector_size(16)));
using V8 = uint8_t __attribute__((vector_size(8)));
using V64 = uint64_t __attribute__((vector_size(16)));

// A texel or a tint as four 16-bit lanes in memory order, for pairing into a V16.
using Lanes4 = uint64_t;

[[gnu::always_inline]] inline V16 Pair(Lanes4 a, Lanes4 b) {
    return reinterpret_cast<V16>(V64{a, b});
}
[[gnu::always_inline]] inline V16 Load2(const uint32_t* p) {
    V8 b;
    std::memcpy(&b, p, 8);
    return __builtin_convertvector(b, V16);
}
[[gnu::always_inline]] inline V16 Load1(const uint32_t* p) {
    const uint32_t w[2] = {*p, *p};
    V8 b;
    std::memcpy(&b, w, 8);
    return __builtin_convertvector(b, V16);
}
[[gnu::always_inline]] inline void Store(uint32_t* p, V16 v, int count) {
    V8 b = __builtin_convertvector(v, V8);
    if (count == 2)
        std::memcpy(p, &b, 8);
    else
        std::memcpy(p, &b, 4);
}
// Each lane divided by 255 and rounded; exact for lanes up to 255 * 255.
[[gnu::always_inline]] inline V16 Div255(V16 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
// From a towards b by w / 256, lane by lane.
[[gnu::always_inline]] inline V16 Lerp(V16 a, V16 b, V16 w) {
    return (a * (256 - w) + b * w) >> 8;
}
[[gnu::always_inline]] inline V16 Alphas(V16 s) {
    return __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
}
constexpr V16 kAlphaLanes = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};

// Straight colours premultiplied by their alpha.
[[gnu::always_inline]] inline V16 Premultiply(V16 straight) {
    return (Div255(straight * Alphas(straight)) & ~kAlphaLanes) | (straight & kAlphaLanes);
}
[[gnu::always_inline]] inline Lanes4 PremultipliedLanes(uint32_t straight) {
    return reinterpret_cast<V64>(Premultiply(Load1(&straight)))[0];
}
[[gnu::always_inline]] inline uint32_t PackLanes(Lanes4 l) {
    uint32_t w;
    Store(&w, Pair(l, l), 1);
    return w;
}
[[gnu::always_inline]] inline uint16_t AlphaOf(Lanes4 l) {
    return reinterpret_cast<V16>(V64{l, 0})[3];
}

// Source-over of premultiplied pixels onto `count` (1 or 2) output pixels. Pixels the source
// leaves untouched are not written; pixels it covers wholly are not read.
[[gnu::always_inline]] inline void Put(uint32_t* d, V16 s, int count) {
    const uint16_t a0 = s[3], a1 = count == 2 ? s[7] : a0;
    if ((a0 | a1) == 0) return;
    if ((a0 & a1) == 255) {
        Store(d, s, count);
        return;
    }
    const V16 under = count == 2 ? Load2(d) : Load1(d);
    Store(d, s + Div255(under * (255 - Alphas(s))), count);
}

// How the one tint of a quad or triangle changes premultiplied texels.
enum class TintMode {
    None, // opaque white: the texel as it is
    Mask, // the texture is white coverage only (text): the tint scaled by the texel's alpha
    Mul,  // channel by channel
};

template <TintMode M>
[[gnu::always_inline]] inline V16 Tinted(V16 s, V16 tint) {
    if constexpr (M == TintMode::None)
        return s;
    else if constexpr (M == TintMode::Mask)
        return Div255(tint * Alphas(s));
    else
        return Div255(s * tint);
}

// ---- integer helpers

inline int64_t FloorDiv(int64_t a, int64_t b) { // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline int64_t CeilDiv(int64_t a, int64_t b) { // b > 0
    return -FloorDiv(-a, b);
}
// num / den with 16 more fractional bits, without overflowing on large numerators.
inline int64_t Gradient(int64_t num, int64_t den) { // den > 0
    int64_t q = num / den, r = num % den;
    if (q >= (int64_t(1) << 22)) return kMaxGradient;
    if (q <= -(int64_t(1) << 22)) return -kMaxGradient;
    return std::clamp(q * 65536 + r * 65536 / den, -kMaxGradient, kMaxGradient);
}

uint8_t Channel(float c) {
    if (!(c > 0)) return 0;
    if (!(c < 1)) return 255;
    return static_cast<uint8_t>(std::lround(c * 255.f));
}

uint32_t StraightColor(const Color& c) {
    const uint8_t bytes[4] = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

int64_t SnapPixel(float p) {
    if (!(p > -kMaxPixel)) p = -kMaxPixel;
    if (!(p < kMaxPixel)) p = kMaxPixel;
    return std::llround(p * static_cast<float>(kSub));
}

int64_t TexelFixed(float uv, int size) {
    double t = static_cast<double>(uv) * size;
    if (!(t > -kMaxTexel)) t = -kMaxTexel;
    if (!(t < kMaxTexel)) t = kMaxTexel;
    return std::llround(t * 65536.0);
}

// ---- what a frame is made of

// The texels a quad or triangle may sample: its texture rectangle, within the page.
struct TexelBounds {
    int32_t x0, x1, y0, y1;
};

// A page as the rasteriser reads it: its own pixels (premultiplied RGBA32), not a copy.
struct Texture {
    std::weak_ptr<SpritePage> page;
    uint64_t pageId = 0;
    int width = 0, height = 0;
    int stride = 0;                   // texels from one row to the next
    bool mask = true;                 // every texel is white at some coverage, as text is
    const uint32_t* texels = nullptr; // the page's, valid while the page lives
    // The texels that show of each texture rectangle asked about (see VisibleTexels); pages do
    // not change once made, so an answer holds as long as the page. Bands ask from several threads.
    mutable std::mutex visibleLock;
    mutable std::unordered_map<uint64_t, std::optional<TexelBounds>> visible;
};

// Two texels (premultiplied RGBA32) as the lanes of a V16.
[[gnu::always_inline]] inline V16 Texels2(uint32_t a, uint32_t b) {
    const uint32_t w[2] = {a, b};
    V8 bytes;
    std::memcpy(&bytes, w, 8);
    return __builtin_convertvector(bytes, V16);
}

struct Corner {
    int64_t x, y;   // output pixels, in 1/16
    int64_t u, v;   // texels, 16.16
    uint32_t color; // straight, RGBA32
    bool finite;    // false when the position was not a number: its triangles are skipped
};

struct Batch {
    const Texture* texture; // null draws plain colour
    PixelRect clip;         // within the canvas, and shrunk to the box of the batch's corners
    size_t firstCorner, cornerCount;
    const std::vector<int>* indices;
};

struct Target {
    uint32_t* pixels;
    int stride;
    PixelRect clip; // where this batch may draw
    uint32_t* Row(int64_t y) const { return pixels + static_cast<size_t>(y) * stride; }
};

// Where an output column or row samples the texture: two neighbouring texels and the weight of
// the second, repeated in four lanes.
struct Sample {
    int32_t t0, t1;
    Lanes4 w;
};

[[gnu::always_inline]] inline Sample Bilinear(int64_t texel, int32_t lo, int32_t hi) {
    int64_t s = texel - 0x8000; // texel centres sit at half coordinates
    int64_t i = s >> 16;
    return {static_cast<int32_t>(std::clamp<int64_t>(i, lo, hi)),
            static_cast<int32_t>(std::clamp<int64_t>(i + 1, lo, hi)),
            static_cast<Lanes4>((s >> 8) & 0xFF) * 0x0001000100010001ull};
}

[[gnu::always_inline]] inline Sample Nearest(int64_t texel, int32_t lo, int32_t hi) {
    int32_t i = static_cast<int32_t>(std::clamp<int64_t>(texel >> 16, lo, hi));
    return {i, i, 0};
}

TexelBounds BoundsOf(const Texture& t, int64_t uMin, int64_t uMax, int64_t vMin, int64_t vMax) {
    auto range = [](int64_t lo, int64_t hi, int size, int32_t& first, int32_t& last) {
        first = static_cast<int32_t>(std::clamp<int64_t>(lo >> 16, 0, size - 1));
        last = static_cast<int32_t>(std::clamp<int64_t>(((hi + 0xFFFF) >> 16) - 1, first, size - 1));
    };
    TexelBounds b;
    range(uMin, uMax, t.width, b.x0, b.x1);
    range(vMin, vMax, t.height, b.y0, b.y1);
    return b;
}

// The smallest rectangle within `b` holding every texel of it with some alpha, or none when all
// of it is clear. Glows and soft shapes are mostly clear around a smaller core, and a sample
// that reads only clear texels adds nothing: the pixels that sample only outside this need
// not be drawn.
std::optional<TexelBounds> VisibleTexels(const Texture& tex, const TexelBounds& b) {
    // Rectangles of pages too large to key this way are taken whole.
    if (tex.width > 0xFFFF || tex.height > 0xFFFF) return b;
    const uint64_t key = uint64_t(b.x0) | uint64_t(b.x1) << 16 | uint64_t(b.y0) << 32 | uint64_t(b.y1) << 48;
    std::lock_guard lock(tex.visibleLock);
    auto [it, added] = tex.visible.try_emplace(key);
    if (!added) return it->second;
    TexelBounds found{b.x1 + 1, b.x0 - 1, b.y1 + 1, b.y0 - 1};
    for (int32_t y = b.y0; y <= b.y1; ++y) {
        const uint8_t* row =
            reinterpret_cast<const uint8_t*>(tex.texels + static_cast<size_t>(y) * tex.stride);
        for (int32_t x = b.x0; x <= b.x1; ++x)
            if (row[4 * x + 3] != 0) {
                found.x0 = std::min(found.x0, x), found.x1 = std::max(found.x1, x);
                found.y0 = std::min(found.y0, y), found.y1 = std::max(found.y1, y);
            }
    }
    if (found.x0 <= found.x1) it->second = found;
    return it->second;
}

TintMode TintModeFor(uint32_t straight, const Texture& texture) {
    if (straight == 0xFFFFFFFFu) return TintMode::None;
    return texture.mask ? TintMode::Mask : TintMode::Mul;
}

// The one texel of a texture rectangle all of whose texels are the same, if it is: every sample
// of it, bilinear or nearest, is that texel. Only worth asking where the quad or triangle has
// several pixels per texel.
std::optional<uint32_t> UniformTexel(const Texture& tex, const TexelBounds& b) {
    const uint32_t first = tex.texels[static_cast<size_t>(b.y0) * tex.stride + b.x0];
    for (int32_t y = b.y0; y <= b.y1; ++y) {
        const uint32_t* row = tex.texels + static_cast<size_t>(y) * tex.stride;
        for (int32_t x = b.x0; x <= b.x1; ++x)
            if (row[x] != first) return std::nullopt;
    }
    return first;
}

// Whether every texel of a texture rectangle is opaque.
bool Opaque(const Texture& tex, const TexelBounds& b) {
    for (int32_t y = b.y0; y <= b.y1; ++y) {
        const uint8_t* row =
            reinterpret_cast<const uint8_t*>(tex.texels + static_cast<size_t>(y) * tex.stride);
        for (int32_t x = b.x0; x <= b.x1; ++x)
            if (row[4 * x + 3] != 255) return false;
    }
    return true;
}

bool ManyPixelsPerTexel(const TexelBounds& b, int64_t pixels) {
    return int64_t(b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * 4 <= pixels;
}

Lanes4 TintedTexel(TintMode mode, uint32_t texel, V16 tint) {
    const V16 s = Texels2(texel, texel);
    const V16 tinted = mode == TintMode::None   ? Tinted<TintMode::None>(s, tint)
                       : mode == TintMode::Mask ? Tinted<TintMode::Mask>(s, tint)
                                                : Tinted<TintMode::Mul>(s, tint);
    return reinterpret_cast<V64>(tinted)[0];
}

// Bilinear samples for two pixels, each at its own column and row. False, leaving `out` as it
// was, when every texel they read is transparent.
[[gnu::always_inline]] inline bool Filter(const uint32_t* texels, int stride, const Sample& x0,
                                          const Sample& y0, const Sample& x1, const Sample& y1, V16& out) {
    const uint32_t* a = texels + static_cast<size_t>(y0.t0) * stride;
    const uint32_t* b = texels + static_cast<size_t>(y0.t1) * stride;
    const uint32_t* c = texels + static_cast<size_t>(y1.t0) * stride;
    const uint32_t* d = texels + static_cast<size_t>(y1.t1) * stride;
    const V16 topLeft = Texels2(a[x0.t0], c[x1.t0]), topRight = Texels2(a[x0.t1], c[x1.t1]);
    const V16 bottomLeft = Texels2(b[x0.t0], d[x1.t0]), bottomRight = Texels2(b[x0.t1], d[x1.t1]);
    const V16 any = topLeft | topRight | bottomLeft | bottomRight;
    if ((any[3] | any[7]) == 0) return false;
    const V16 wx = Pair(x0.w, x1.w);
    out = Lerp(Lerp(topLeft, topRight, wx), Lerp(bottomLeft, bottomRight, wx), Pair(y0.w, y1.w));
    return true;
}

// ---- four pixels at a time
//
// Where the processor has AVX2 (asked at run time), the rows of the hottest paths are drawn four
// pixels at a time: the same integer operations on twice as many lanes, so the same bytes. A
// pixel is still worked out alone, whatever its neighbours are; the last one to three pixels of
// a row, and triangles with a colour per corner, are left to the two-pixel code.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PLINTOR_WIDE_KERNELS 1

bool ProcessorHasAvx2() {
    __builtin_cpu_init(); // may run before the library's own start-up has asked
    return __builtin_cpu_supports("avx2") != 0;
}

std::atomic<bool> g_wide{ProcessorHasAvx2()};

#define WIDE [[gnu::target("avx2")]]
#define WIDE_INLINE [[gnu::always_inline, gnu::target("avx2")]] inline

// A __m256i holds four pixels, a channel in each 16-bit lane (r, g, b, a, r, g, b, a, ...).
WIDE_INLINE __m256i Div255x4(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}
WIDE_INLINE __m256i Lerpx4(__m256i a, __m256i b, __m256i w) {
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, keep), _mm256_mullo_epi16(b, w)), 8);
}
WIDE_INLINE __m256i Alphasx4(__m256i s) {
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6,
                                            7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(s, spread);
}
// Four pixels of RGBA32 as lanes, and back.
WIDE_INLINE __m256i Widen4(__m128i bytes) {
    return _mm256_cvtepu8_epi16(bytes);
}
WIDE_INLINE __m128i Narrow4(__m256i lanes) {
    return _mm_packus_epi16(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
}
// Four texels, each from its own place.
WIDE_INLINE __m256i Texels4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return Widen4(
        _mm_setr_epi32(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d)));
}
WIDE_INLINE long long Load8(const uint32_t* p) {
    long long v;
    std::memcpy(&v, p, 8);
    return v;
}
// Two pixels' lanes twice over.
WIDE_INLINE __m256i Twice(V16 two) {
    __m128i half;
    std::memcpy(&half, &two, 16);
    return _mm256_broadcastsi128_si256(half);
}
WIDE_INLINE __m128i Clamp4(__m128i i, __m128i lo, __m128i hi) {
    return _mm_min_epi32(_mm_max_epi32(i, lo), hi);
}
// Each pixel's weight (the low byte of its 32-bit lane) in its four lanes.
WIDE_INLINE __m256i Weights4(__m128i perPixel) {
    const __m128i spread = _mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    return Widen4(_mm_shuffle_epi8(perPixel, spread));
}

template <TintMode M>
WIDE_INLINE __m256i Tintedx4(__m256i s, __m256i tint) {
    if constexpr (M == TintMode::None)
        return s;
    else if constexpr (M == TintMode::Mask)
        return Div255x4(_mm256_mullo_epi16(tint, Alphasx4(s)));
    else
        return Div255x4(_mm256_mullo_epi16(s, tint));
}

// Put for four pixels: those the source leaves untouched (alpha 0) keep their bytes, those it
// covers wholly are not read.
WIDE_INLINE void Put4(uint32_t* d, __m256i s) {
    const __m256i a = Alphasx4(s);
    const __m256i none = _mm256_cmpeq_epi16(a, _mm256_setzero_si256());
    const int noneBits = _mm256_movemask_epi8(none);
    if (noneBits == -1) return;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(a, _mm256_set1_epi16(255))) == -1) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Narrow4(s));
        return;
    }
    const __m256i under = Widen4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
    __m256i out =
        _mm256_add_epi16(s, Div255x4(_mm256_mullo_epi16(under, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
    if (noneBits) out = _mm256_blendv_epi8(out, under, none);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Narrow4(out));
}

// A row of a translucent colour over what is there.
WIDE void BlendRowx4(uint32_t* d, int count, Lanes4 color, int& done) {
    const __m256i s = _mm256_set1_epi64x(static_cast<long long>(color));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), Alphasx4(s));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m256i under = Widen4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         Narrow4(_mm256_add_epi16(s, Div255x4(_mm256_mullo_epi16(under, keep)))));
    }
    done = x;
}

// A row of a smooth quad: the two texel rows filtered across, then down by `wy`.
template <TintMode M>
WIDE void SmoothRowx4(uint32_t* d, int count, const V16* top, const V16* bottom, uint16_t wy, V16 tint2,
                      int& done) {
    const __m256i w = _mm256_set1_epi16(static_cast<short>(wy));
    const __m256i tint = Twice(tint2);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + x / 2));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + x / 2));
        Put4(d + x, Tintedx4<M>(Lerpx4(a, b, w), tint));
    }
    done = x;
}

// Premultiplied pixels over what is there.
WIDE void PutRowx4(uint32_t* d, const uint32_t* src, int count, int& done) {
    int x = 0;
    for (; x + 4 <= count; x += 4)
        Put4(d + x, Widen4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x))));
    done = x;
}

// A row of a quad sampled at the nearest texel: each column's texel of the row `src`.
template <TintMode M>
WIDE void NearestRowx4(uint32_t* d, int count, const uint32_t* src, const Sample* columns, V16 tint2,
                       int& done) {
    const __m256i tint = Twice(tint2);
    int x = 0;
    for (; x + 4 <= count; x += 4)
        Put4(d + x, Tintedx4<M>(Texels4(src[columns[x].t0], src[columns[x + 1].t0], src[columns[x + 2].t0],
                                        src[columns[x + 3].t0]),
                                tint));
    done = x;
}

// A texel row filtered across at the columns' samples, two pixels to each V16 of `out`.
WIDE void AcrossRowx4(V16* out, int count, const uint32_t* src, const Sample* c, int& done) {
    static_assert(sizeof(Sample) == 16 && offsetof(Sample, w) == 8);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m256i left = Texels4(src[c[x].t0], src[c[x + 1].t0], src[c[x + 2].t0], src[c[x + 3].t0]);
        const __m256i right = Texels4(src[c[x].t1], src[c[x + 1].t1], src[c[x + 2].t1], src[c[x + 3].t1]);
        // The weights are the high halves of the four samples, read as two vectors.
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + x));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + x + 2));
        const __m256i w = _mm256_permute4x64_epi64(_mm256_unpackhi_epi64(first, second), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x / 2), Lerpx4(left, right, w));
    }
    done = x;
}

// What the four-pixel samples of one row read, as vectors.
struct WideRow {
    __m128i x0, x1, y0, y1; // the texels of the bounds, first and last both ways
    __m128i stride;
    const uint32_t* texels;
    size_t rowStep;
    __m256i tint;
};

// Samples four pixels of a triangle's row at once: where all their texels lie within the bounds
// as two neighbours both ways, read as pairs; at the bounds' edges clamped texel by texel.
template <TintMode M>
WIDE_INLINE void TriangleSamplesx4(uint32_t* d, __m256i u, __m256i v, const WideRow& row) {
    const __m256i half = _mm256_set1_epi64x(int64_t(1) << 31);
    const __m256i su = _mm256_sub_epi64(u, half), sv = _mm256_sub_epi64(v, half);
    // The high halves are the texels, the low halves' top bytes the weights.
    const __m256i split = _mm256_setr_epi32(1, 3, 5, 7, 0, 2, 4, 6);
    const __m256i pu = _mm256_permutevar8x32_epi32(su, split), pv = _mm256_permutevar8x32_epi32(sv, split);
    const __m128i iu = _mm256_castsi256_si128(pu), iv = _mm256_castsi256_si128(pv);
    const __m128i outside = _mm_or_si128(
        _mm_or_si128(_mm_cmpgt_epi32(row.x0, iu), _mm_cmpgt_epi32(row.x1, iu) ^ _mm_set1_epi32(-1)),
        _mm_or_si128(_mm_cmpgt_epi32(row.y0, iv), _mm_cmpgt_epi32(row.y1, iv) ^ _mm_set1_epi32(-1)));
    const __m256i wx = Weights4(_mm_srli_epi32(_mm256_extracti128_si256(pu, 1), 24));
    const __m256i wy = Weights4(_mm_srli_epi32(_mm256_extracti128_si256(pv, 1), 24));
    if (!_mm_testz_si128(outside, outside)) {
        // A sample at the edge of the bounds: each of its four texels clamped on its own, as
        // Bilinear does.
        const __m128i one = _mm_set1_epi32(1);
        const __m128i u0 = Clamp4(iu, row.x0, row.x1), u1 = Clamp4(_mm_add_epi32(iu, one), row.x0, row.x1);
        const __m128i top = _mm_mullo_epi32(Clamp4(iv, row.y0, row.y1), row.stride);
        const __m128i bottom = _mm_mullo_epi32(Clamp4(_mm_add_epi32(iv, one), row.y0, row.y1), row.stride);
        const auto* base = reinterpret_cast<const int*>(row.texels);
        const __m128i tl = _mm_i32gather_epi32(base, _mm_add_epi32(top, u0), 4);
        const __m128i tr = _mm_i32gather_epi32(base, _mm_add_epi32(top, u1), 4);
        const __m128i bl = _mm_i32gather_epi32(base, _mm_add_epi32(bottom, u0), 4);
        const __m128i br = _mm_i32gather_epi32(base, _mm_add_epi32(bottom, u1), 4);
        const __m128i any = _mm_or_si128(_mm_or_si128(tl, tr), _mm_or_si128(bl, br));
        if (_mm_testz_si128(any, _mm_set1_epi32(static_cast<int>(0xFF000000u)))) return;
        const __m256i upper = Lerpx4(Widen4(tl), Widen4(tr), wx), lower = Lerpx4(Widen4(bl), Widen4(br), wx);
        Put4(d, Tintedx4<M>(Lerpx4(upper, lower, wy), row.tint));
        return;
    }
    const __m128i at = _mm_add_epi32(_mm_mullo_epi32(iv, row.stride), iu);
    // Eight-byte loads one by one: a gather is slower on some processors.
    const uint32_t* p0 = row.texels + _mm_cvtsi128_si32(at);
    const uint32_t* p1 = row.texels + _mm_extract_epi32(at, 1);
    const uint32_t* p2 = row.texels + _mm_extract_epi32(at, 2);
    const uint32_t* p3 = row.texels + _mm_extract_epi32(at, 3);
    const size_t st = row.rowStep;
    const __m256i top = _mm256_setr_epi64x(Load8(p0), Load8(p1), Load8(p2), Load8(p3));
    const __m256i bottom = _mm256_setr_epi64x(Load8(p0 + st), Load8(p1 + st), Load8(p2 + st), Load8(p3 + st));
    const __m256i alphas = _mm256_set1_epi64x(static_cast<long long>(0xFF000000FF000000ull));
    if (_mm256_testz_si256(_mm256_or_si256(top, bottom), alphas)) return; // all clear
    // Each 64 bits hold a texel and its right neighbour: lefts to the low half, rights to the high.
    const __m256i sides = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i t = _mm256_permutevar8x32_epi32(top, sides), o = _mm256_permutevar8x32_epi32(bottom, sides);
    const __m256i upper =
        Lerpx4(Widen4(_mm256_castsi256_si128(t)), Widen4(_mm256_extracti128_si256(t, 1)), wx);
    const __m256i lower =
        Lerpx4(Widen4(_mm256_castsi256_si128(o)), Widen4(_mm256_extracti128_si256(o, 1)), wx);
    Put4(d, Tintedx4<M>(Lerpx4(upper, lower, wy), row.tint));
}

// The pixels [x, x1) of a triangle's row, four at a time, from the coordinates u, v at x with
// their steps per pixel (texels, 32 fractional bits). Returns where it stopped: the last one to
// three pixels are left to the two-pixel code.
template <TintMode M>
WIDE int64_t TriangleRowx4(uint32_t* d, int64_t x, int64_t x1, int64_t uAt, int64_t vAt, int64_t du,
                           int64_t dv, const uint32_t* texels, size_t stride, TexelBounds b, V16 tint) {
    WideRow row{_mm_set1_epi32(b.x0),
                _mm_set1_epi32(b.x1),
                _mm_set1_epi32(b.y0),
                _mm_set1_epi32(b.y1),
                _mm_set1_epi32(static_cast<int>(stride)),
                texels,
                stride,
                Twice(tint)};
    __m256i u = _mm256_setr_epi64x(uAt, uAt + du, uAt + 2 * du, uAt + 3 * du);
    __m256i v = _mm256_setr_epi64x(vAt, vAt + dv, vAt + 2 * dv, vAt + 3 * dv);
    const __m256i stepU = _mm256_set1_epi64x(4 * du), stepV = _mm256_set1_epi64x(4 * dv);
    for (; x + 4 <= x1; x += 4) {
        TriangleSamplesx4<M>(d + x, u, v, row);
        u = _mm256_add_epi64(u, stepU), v = _mm256_add_epi64(v, stepV);
    }
    return x;
}

// The pixels [x, x1) of a triangle's row along which the texture coordinate u does not change (a
// sprite turned a quarter): every sample filters the same two texel columns across, so each texel
// row the row reaches is filtered across once into `across`, and each pixel is left only the
// filter down between two of them. The same operations in the same order as the bilinear sample
// (texels clamped to the bounds one by one), so the same bytes. Draws the whole row.
template <TintMode M>
WIDE int64_t QuarterTurnRowx4(uint32_t* d, int64_t x, int64_t x1, int64_t uAt, int64_t vAt, int64_t dv,
                              const uint32_t* texels, size_t stride, TexelBounds b, V16 tint,
                              std::vector<Lanes4>& across) {
    constexpr int64_t kHalfTexel = int64_t(1) << 31;
    const int64_t su = uAt - kHalfTexel;
    const int64_t c0 = std::clamp<int64_t>(su >> 32, b.x0, b.x1),
                  c1 = std::clamp<int64_t>((su >> 32) + 1, b.x0, b.x1);
    const uint16_t wu = (su >> 24) & 0xFF;
    // The texel rows the row's samples read: v moves one way along it, and so do the clamped rows.
    const int64_t ivFirst = (vAt - kHalfTexel) >> 32, ivLast = (vAt + (x1 - 1 - x) * dv - kHalfTexel) >> 32;
    const int32_t lo = static_cast<int32_t>(std::clamp<int64_t>(std::min(ivFirst, ivLast), b.y0, b.y1));
    const int32_t hi = static_cast<int32_t>(std::clamp<int64_t>(std::max(ivFirst, ivLast) + 1, b.y0, b.y1));
    across.resize(static_cast<size_t>(hi - lo) + 2);
    const V16 w2 = Pair(static_cast<Lanes4>(wu) * 0x0001000100010001ull,
                        static_cast<Lanes4>(wu) * 0x0001000100010001ull);
    for (int32_t j = lo; j <= hi; j += 2) {
        const uint32_t* r0 = texels + static_cast<size_t>(j) * stride;
        const uint32_t* r1 = j + 1 <= hi ? r0 + stride : r0;
        const V16 filtered = Lerp(Texels2(r0[c0], r1[c0]), Texels2(r0[c1], r1[c1]), w2);
        std::memcpy(across.data() + (j - lo), &filtered, 16);
    }
    const Lanes4* a = across.data();

    const __m128i y0 = _mm_set1_epi32(b.y0), y1 = _mm_set1_epi32(b.y1), first = _mm_set1_epi32(lo);
    const __m128i one = _mm_set1_epi32(1);
    const __m256i wideTint = Twice(tint);
    const __m256i half = _mm256_set1_epi64x(kHalfTexel);
    const __m256i split = _mm256_setr_epi32(1, 3, 5, 7, 0, 2, 4, 6);
    __m256i v = _mm256_setr_epi64x(vAt, vAt + dv, vAt + 2 * dv, vAt + 3 * dv);
    const __m256i stepV = _mm256_set1_epi64x(4 * dv);
    for (; x + 4 <= x1; x += 4, vAt += 4 * dv) {
        const __m256i pv = _mm256_permutevar8x32_epi32(_mm256_sub_epi64(v, half), split);
        const __m128i iv = _mm256_castsi256_si128(pv);
        const __m256i wv = Weights4(_mm_srli_epi32(_mm256_extracti128_si256(pv, 1), 24));
        const __m128i top = _mm_sub_epi32(Clamp4(iv, y0, y1), first);
        const __m128i bottom = _mm_sub_epi32(Clamp4(_mm_add_epi32(iv, one), y0, y1), first);
        const __m256i upper = _mm256_setr_epi64x(static_cast<long long>(a[_mm_cvtsi128_si32(top)]),
                                                 static_cast<long long>(a[_mm_extract_epi32(top, 1)]),
                                                 static_cast<long long>(a[_mm_extract_epi32(top, 2)]),
                                                 static_cast<long long>(a[_mm_extract_epi32(top, 3)]));
        const __m256i lower = _mm256_setr_epi64x(static_cast<long long>(a[_mm_cvtsi128_si32(bottom)]),
                                                 static_cast<long long>(a[_mm_extract_epi32(bottom, 1)]),
                                                 static_cast<long long>(a[_mm_extract_epi32(bottom, 2)]),
                                                 static_cast<long long>(a[_mm_extract_epi32(bottom, 3)]));
        Put4(d + x, Tintedx4<M>(Lerpx4(upper, lower, wv), wideTint));
        v = _mm256_add_epi64(v, stepV);
    }
    for (; x < x1; x += 2, vAt += 2 * dv) {
        const int count = x + 1 < x1 ? 2 : 1;
        auto rows = [&](int64_t at, int32_t& r0, int32_t& r1, uint16_t& w) {
            const int64_t sv = at - kHalfTexel;
            r0 = static_cast<int32_t>(std::clamp<int64_t>(sv >> 32, b.y0, b.y1)) - lo;
            r1 = static_cast<int32_t>(std::clamp<int64_t>((sv >> 32) + 1, b.y0, b.y1)) - lo;
            w = (sv >> 24) & 0xFF;
        };
        int32_t t0, b0, t1, b1;
        uint16_t w0, w1;
        rows(vAt, t0, b0, w0);
        rows(vAt + (count - 1) * dv, t1, b1, w1);
        const V16 wy = {w0, w0, w0, w0, w1, w1, w1, w1};
        Put(d + x, Tinted<M>(Lerp(Pair(a[t0], a[t1]), Pair(a[b0], a[b1]), wy), tint), count);
    }
    return x1;
}

#undef WIDE
#undef WIDE_INLINE
#else
std::atomic<bool> g_wide{false};
#endif

// ---- axis-aligned quads of one colour

// `count` pixels set to one value, four at a time.
void FillRow(uint32_t* d, int count, uint32_t value) {
    using Four = uint32_t __attribute__((vector_size(16)));
    const Four four = {value, value, value, value};
    int x = 0;
    for (; x + 4 <= count; x += 4) std::memcpy(d + x, &four, 16);
    for (; x < count; ++x) d[x] = value;
}

void FillRect(const Target& t, const PixelRect& r, Lanes4 color) {
    const uint16_t a = AlphaOf(color);
    if (a == 0) return;
    if (a == 255) {
        const uint32_t packed = PackLanes(color);
        for (int y = r.y; y < r.y + r.h; ++y) FillRow(t.Row(y) + r.x, r.w, packed);
        return;
    }
    const V16 s = Pair(color, color), keep = 255 - Alphas(s);
    const bool wide = g_wide.load(std::memory_order_relaxed);
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* d = t.Row(y) + r.x;
        int x = 0;
#ifdef PLINTOR_WIDE_KERNELS
        if (wide) BlendRowx4(d, r.w, color, x);
#endif
        for (; x + 2 <= r.w; x += 2) Store(d + x, s + Div255(Load2(d + x) * keep), 2);
        if (x < r.w) Store(d + x, s + Div255(Load1(d + x) * keep), 1);
    }
}

// Scratch of one worker: the columns' samples of a quad and two of its texel rows filtered
// across.
// Which samples along one texture axis may read a texel that shows. A bilinear sample at
// texel coordinate s reads the texels floor(s - 1/2) and the one after, each clamped to the
// rectangle [lo, hi]; one of them shows when floor(s - 1/2) lies in [first, last] here.
struct SampleReach {
    int64_t first, last; // INT64_MIN / INT64_MAX where the clamp reaches the shown texels anyway

    static SampleReach Of(int32_t lo, int32_t hi, int32_t shownLo, int32_t shownHi) {
        return {shownLo == lo ? INT64_MIN : int64_t(shownLo) - 1,
                shownHi == hi ? INT64_MAX : int64_t(shownHi)};
    }

    // Narrows the pixels [from, to) of a row, whose samples are at + k * d (texels, 32
    // fractional bits) for pixel k, to those that may read a texel that shows. It keeps a pixel
    // either side of the exact bounds: what it lets through is still filtered and may come out
    // clear, so it need only never cut a pixel that shows.
    void Narrow(int64_t at, int64_t d, int64_t& from, int64_t& to) const {
        constexpr int64_t kOne = int64_t(1) << 32;
        const int64_t s = at - (kOne >> 1);
        // Keeps the k in [from, to) whose sample s + k * d is at least lo, or below hi.
        auto atLeast = [&](int64_t lo) {
            if (d == 0) {
                if (s < lo) to = from;
                return;
            }
            if (d > 0)
                from = std::max(from, CeilDiv(lo - s, d) - 1);
            else
                to = std::min(to, FloorDiv(s - lo, -d) + 2);
        };
        auto below = [&](int64_t hi) {
            if (d == 0) {
                if (s >= hi) to = from;
                return;
            }
            if (d > 0)
                to = std::min(to, FloorDiv(hi - 1 - s, d) + 2);
            else
                from = std::max(from, CeilDiv(s - (hi - 1), -d) - 1);
        };
        if (first != INT64_MIN) atLeast(first * kOne);
        if (last != INT64_MAX) below((last + 1) * kOne);
    }
};

// What decides the colour of every pixel of a smooth quad, counted from the quad's own first
// pixel: its page and texture rectangle, where within a pixel it starts and how long it is both
// ways, and its tint. Quads with the same key differ by whole pixels only, and their samples are
// the same at the same place within them.
struct QuadKey {
    uint64_t page;
    int64_t startX, spanX, texX0, texX1;
    int64_t startY, spanY, texY0, texY1;
    uint32_t color;
    bool operator==(const QuadKey&) const = default;
};

struct QuadKeyHash {
    size_t operator()(const QuadKey& k) const {
        uint64_t h = k.page * 0x9E3779B97F4A7C15ull;
        for (int64_t v :
             {k.startX, k.spanX, k.texX0, k.texX1, k.startY, k.spanY, k.texY0, k.texY1, int64_t(k.color)})
            h = (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// Smooth quads drawn again in later frames, filtered and tinted once and kept ready to blend: a
// cloud drifting by whole pixels, a title or a glow drawn again under something that moves. A
// quad is kept from its second frame on, while it is drawn now and then and the memory lasts;
// what is blended is what filtering it again would put there, so the bytes are the same.
struct FilteredQuads {
    static constexpr int64_t kMinPixels = 32 * 32; // smaller ones cost little to filter again
    static constexpr int64_t kMaxPixels = 4 << 20;
    static constexpr size_t kMaxBytes = 12u << 20;
    static constexpr uint64_t kKeepDraws = 120; // an entry not drawn for this many draws goes

    struct Entry {
        uint64_t firstSeen = 0, lastUsed = 0;
        bool made = false;
        PixelRect rect;               // the pixels that may show, from the quad's first pixel
        std::vector<uint32_t> pixels; // premultiplied, rect.w by rect.h
    };

    std::mutex lock; // bands draw on several threads
    std::unordered_map<QuadKey, Entry, QuadKeyHash> entries;
    uint64_t draw = 0; // DrawAreas calls so far
    size_t bytes = 0;

    // The quad's entry once it is made, made by `make` (which fills rect and pixels) when this
    // is a later draw than the one that first asked; null while it is not kept.
    template <class Make>
    const Entry* Find(const QuadKey& key, int64_t pixelCount, Make&& make) {
        std::lock_guard guard(lock);
        auto [it, added] = entries.try_emplace(key);
        Entry& e = it->second;
        if (added) e.firstSeen = draw;
        e.lastUsed = draw;
        if (e.made) return &e;
        if (e.firstSeen == draw || bytes + static_cast<size_t>(pixelCount) * 4 > kMaxBytes) return nullptr;
        make(e);
        e.made = true;
        bytes += e.pixels.size() * 4;
        return &e;
    }

    // After a draw: entries of pages that have gone, or not drawn for a while, go.
    template <class PageAlive>
    void Sweep(PageAlive&& alive) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.lastUsed + kKeepDraws < draw || !alive(it->first.page)) {
                bytes -= it->second.pixels.size() * 4;
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

struct Scratch {
    std::vector<Sample> columns;
    std::vector<V16> across[2]; // two output pixels in each
    int32_t acrossRow[2] = {-1, -1};
    std::vector<Lanes4> acrossColumn;  // texel rows filtered across at one column
    FilteredQuads* filtered = nullptr; // the frame's kept quads, shared by the workers
};

// Texel row `y` filtered across at every column of the quad: the first half of the bilinear
// sample, which the output rows that read the same texel row share.
// The slot of row `keep`, which the output row being drawn reads too, is not reused.
const V16* Across(Scratch& s, const Texture& tex, int32_t y, int32_t keep, int w) {
    for (int k = 0; k < 2; ++k)
        if (s.acrossRow[k] == y) return s.across[k].data();
    const int k = s.acrossRow[0] == keep ? 1 : 0;
    std::vector<V16>& out = s.across[k];
    out.resize(static_cast<size_t>(w + 1) / 2);
    const uint32_t* src = tex.texels + static_cast<size_t>(y) * tex.stride;
    const Sample* c = s.columns.data();
    int x = 0;
#ifdef PLINTOR_WIDE_KERNELS
    if (g_wide.load(std::memory_order_relaxed)) AcrossRowx4(out.data(), w, src, c, x);
#endif
    for (; x + 2 <= w; x += 2)
        out[x / 2] = Lerp(Texels2(src[c[x].t0], src[c[x + 1].t0]), Texels2(src[c[x].t1], src[c[x + 1].t1]),
                          Pair(c[x].w, c[x + 1].w));
    if (x < w)
        out[x / 2] = Lerp(Texels2(src[c[x].t0], src[c[x].t0]), Texels2(src[c[x].t1], src[c[x].t1]),
                          Pair(c[x].w, c[x].w));
    s.acrossRow[k] = y;
    return out.data();
}

template <TintMode M, bool Smooth>
void TextureRect(const Target& t, const PixelRect& r, const Texture& tex, Scratch& scratch, int64_t v,
                 int64_t dv, const TexelBounds& b, V16 tint) {
    const uint32_t* texels = tex.texels;
    const Sample* columns = scratch.columns.data();
    scratch.acrossRow[0] = scratch.acrossRow[1] = -1;
    const bool wide = g_wide.load(std::memory_order_relaxed);
    for (int y = r.y; y < r.y + r.h; ++y, v += dv) {
        uint32_t* d = t.Row(y) + r.x;
        if constexpr (Smooth) {
            // Across first, then down: the order of the bilinear sample everywhere else.
            const Sample row = Bilinear(v >> 16, b.y0, b.y1);
            const V16* top = Across(scratch, tex, row.t0, row.t1, r.w);
            const V16* bottom = Across(scratch, tex, row.t1, row.t0, r.w);
            const V16 wy = Pair(row.w, row.w);
            int x = 0;
#ifdef PLINTOR_WIDE_KERNELS
            if (wide) SmoothRowx4<M>(d, r.w, top, bottom, static_cast<uint16_t>(row.w & 0xFFFF), tint, x);
#endif
            for (; x + 2 <= r.w; x += 2) Put(d + x, Tinted<M>(Lerp(top[x / 2], bottom[x / 2], wy), tint), 2);
            if (x < r.w) Put(d + x, Tinted<M>(Lerp(top[x / 2], bottom[x / 2], wy), tint), 1);
        } else {
            const uint32_t* src = texels + static_cast<size_t>(Nearest(v >> 16, b.y0, b.y1).t0) * tex.stride;
            int x = 0;
#ifdef PLINTOR_WIDE_KERNELS
            if (wide) NearestRowx4<M>(d, r.w, src, columns, tint, x);
#endif
            for (; x + 2 <= r.w; x += 2)
                Put(d + x, Tinted<M>(Texels2(src[columns[x].t0], src[columns[x + 1].t0]), tint), 2);
            if (x < r.w) Put(d + x, Tinted<M>(Texels2(src[columns[x].t0], src[columns[x].t0]), tint), 1);
        }
    }
}

// Premultiplied pixels over what is there.
void PutRow(uint32_t* d, const uint32_t* src, int count) {
    int x = 0;
#ifdef PLINTOR_WIDE_KERNELS
    if (g_wide.load(std::memory_order_relaxed)) PutRowx4(d, src, count, x);
#endif
    for (; x + 2 <= count; x += 2) Put(d + x, Load2(src + x), 2);
    if (x < count) Put(d + x, Load1(src + x), 1);
}

// One side of a quad along one axis: where it starts and ends (1/16 pixel) and the texture
// coordinate at each end.
struct Extent {
    int64_t p0, p1;
    int64_t t0, t1;
};

// The first and one-past-last pixel whose centre lies in [p0, p1).
inline std::pair<int64_t, int64_t> PixelsOf(const Extent& e) {
    return {CeilDiv(e.p0 - kHalf, kSub), CeilDiv(e.p1 - kHalf, kSub)};
}

// The texture coordinate at the centre of pixel `first` and its step per pixel, in texels with
// 32 fractional bits.
inline std::pair<int64_t, int64_t> Stepping(const Extent& e, int64_t first) {
    int64_t span = e.p1 - e.p0, along = first * kSub + kHalf - e.p0, dt = e.t1 - e.t0;
    int64_t num = along * dt;
    int64_t start = e.t0 * 65536 + (num / span) * 65536 + (num % span) * 65536 / span;
    return {start, Gradient(dt * kSub, span)};
}

// A quad laid out as DrawList::AddQuad lays it out (bottom-left, top-left, top-right,
// bottom-right), axis-aligned on the output and on the texture, in one colour: drawn row by row
// with the columns' samples worked out once. False when the quad is not like that.
bool IsRect(const Corner* q, const Texture* tex) {
    if (q[0].x != q[1].x || q[2].x != q[3].x || q[1].y != q[2].y || q[0].y != q[3].y) return false;
    if (q[1].color != q[0].color || q[2].color != q[0].color || q[3].color != q[0].color) return false;
    return !tex || (q[0].u == q[1].u && q[2].u == q[3].u && q[1].v == q[2].v && q[0].v == q[3].v);
}

// The sides of such a quad, each from its lower end; false when the quad has no area.
bool SidesOf(const Corner* q, Extent& ex, Extent& ey) {
    ex = {q[0].x, q[2].x, q[0].u, q[2].u}, ey = {q[1].y, q[0].y, q[1].v, q[0].v};
    if (ex.p0 > ex.p1) std::swap(ex.p0, ex.p1), std::swap(ex.t0, ex.t1);
    if (ey.p0 > ey.p1) std::swap(ey.p0, ey.p1), std::swap(ey.t0, ey.t1);
    return ex.p0 != ex.p1 && ey.p0 != ey.p1;
}

// The pixels such a quad covers within `clip`; empty when none.
PixelRect CoveredPixels(const Extent& ex, const Extent& ey, const PixelRect& clip) {
    const auto [ux0, ux1] = PixelsOf(ex);
    const auto [uy0, uy1] = PixelsOf(ey);
    const int64_t x0 = std::max<int64_t>(ux0, clip.x), x1 = std::min<int64_t>(ux1, clip.x + clip.w);
    const int64_t y0 = std::max<int64_t>(uy0, clip.y), y1 = std::min<int64_t>(uy1, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// Draws the rows of a quad for which IsRect holds into r: texel columns step by du from u
// (filtered or nearest), rows by dv from v, with the tint mode's arithmetic.
void TextureRectFrom(const Target& t, const PixelRect& r, const Texture& tex, Scratch& scratch, int64_t u,
                     int64_t du, int64_t v, int64_t dv, const TexelBounds& b, V16 tint, TintMode mode,
                     bool smooth) {
    std::vector<Sample>& columns = scratch.columns;
    columns.resize(static_cast<size_t>(r.w));
    for (int x = 0; x < r.w; ++x, u += du)
        columns[x] = smooth ? Bilinear(u >> 16, b.x0, b.x1) : Nearest(u >> 16, b.x0, b.x1);
    switch (mode) {
    case TintMode::None:
        smooth ? TextureRect<TintMode::None, true>(t, r, tex, scratch, v, dv, b, tint)
               : TextureRect<TintMode::None, false>(t, r, tex, scratch, v, dv, b, tint);
        break;
    case TintMode::Mask:
        smooth ? TextureRect<TintMode::Mask, true>(t, r, tex, scratch, v, dv, b, tint)
               : TextureRect<TintMode::Mask, false>(t, r, tex, scratch, v, dv, b, tint);
        break;
    case TintMode::Mul:
        smooth ? TextureRect<TintMode::Mul, true>(t, r, tex, scratch, v, dv, b, tint)
               : TextureRect<TintMode::Mul, false>(t, r, tex, scratch, v, dv, b, tint);
        break;
    }
}

// Draws a quad for which IsRect holds.
void DrawRect(const Target& t, const Corner* q, const Texture* tex, Scratch& scratch) {
    Extent ex, ey;
    if (!SidesOf(q, ex, ey)) return;
    const PixelRect covered = CoveredPixels(ex, ey, t.clip);
    if (covered.empty()) return;
    const auto [ux0, ux1] = PixelsOf(ex);
    const auto [uy0, uy1] = PixelsOf(ey);
    const int64_t x0 = covered.x, y0 = covered.y;
    if (!tex) {
        FillRect(t, covered, PremultipliedLanes(q[0].color));
        return;
    }

    // One texel per pixel both ways samples the nearest texel: glyphs and icons drawn at their
    // own size stay sharp.
    auto oneToOne = [](const Extent& e) {
        int64_t texels = std::abs(e.t1 - e.t0) * kSub, pixels = (e.p1 - e.p0) * 65536;
        return std::abs(texels - pixels) * 64 <= pixels;
    };
    const bool smooth = !(oneToOne(ex) && oneToOne(ey));
    const TexelBounds b = BoundsOf(*tex, std::min(ex.t0, ex.t1), std::max(ex.t0, ex.t1),
                                   std::min(ey.t0, ey.t1), std::max(ey.t0, ey.t1));
    // Stepping starts from the quad's own first pixel, so that where a clip or a band cuts it
    // does not move its samples.
    auto [u, du] = Stepping(ex, ux0);
    auto [v, dv] = Stepping(ey, uy0);
    const int64_t quadU = u, quadV = v;
    u += du * (x0 - ux0);
    v += dv * (y0 - uy0);
    const Lanes4 tintLanes = PremultipliedLanes(q[0].color);
    const V16 tint = Pair(tintLanes, tintLanes);
    const TintMode mode = TintModeFor(q[0].color, *tex);
    if (ManyPixelsPerTexel(b, int64_t(covered.w) * covered.h))
        if (const std::optional<uint32_t> texel = UniformTexel(*tex, b)) {
            FillRect(t, covered, TintedTexel(mode, *texel, tint));
            return;
        }
    PixelRect r = covered;
    if (smooth) {
        // Only the columns and rows whose samples may reach a texel that shows.
        const std::optional<TexelBounds> shown = VisibleTexels(*tex, b);
        if (!shown) return;
        const SampleReach reachX = SampleReach::Of(b.x0, b.x1, shown->x0, shown->x1);
        const SampleReach reachY = SampleReach::Of(b.y0, b.y1, shown->y0, shown->y1);
        const int64_t quadW = ux1 - ux0, quadH = uy1 - uy0;
        if (scratch.filtered && quadW * quadH >= FilteredQuads::kMinPixels &&
            quadW * quadH <= FilteredQuads::kMaxPixels) {
            const QuadKey key{tex->pageId,        ex.p0 & (kSub - 1), ex.p1 - ex.p0, ex.t0, ex.t1,
                              ey.p0 & (kSub - 1), ey.p1 - ey.p0,      ey.t0,         ey.t1, q[0].color};
            // The whole quad filtered onto clear pixels: Put onto a clear pixel leaves the source.
            auto make = [&, du = du, dv = dv](FilteredQuads::Entry& e) {
                int64_t fromX = 0, toX = quadW, fromY = 0, toY = quadH;
                reachX.Narrow(quadU, du, fromX, toX);
                reachY.Narrow(quadV, dv, fromY, toY);
                if (fromX >= toX || fromY >= toY) return;
                e.rect = {static_cast<int>(fromX), static_cast<int>(fromY), static_cast<int>(toX - fromX),
                          static_cast<int>(toY - fromY)};
                e.pixels.assign(static_cast<size_t>(e.rect.w) * e.rect.h, 0);
                const PixelRect all{0, 0, e.rect.w, e.rect.h};
                const Target into{e.pixels.data(), e.rect.w, all};
                TextureRectFrom(into, all, *tex, scratch, quadU + du * fromX, du, quadV + dv * fromY, dv, b,
                                tint, mode, true);
            };
            if (const FilteredQuads::Entry* e = scratch.filtered->Find(key, quadW * quadH, make)) {
                const int64_t ex0 = std::max<int64_t>(ux0 + e->rect.x, covered.x);
                const int64_t ex1 = std::min<int64_t>(ux0 + e->rect.x + e->rect.w, covered.x + covered.w);
                const int64_t ey0 = std::max<int64_t>(uy0 + e->rect.y, covered.y);
                const int64_t ey1 = std::min<int64_t>(uy0 + e->rect.y + e->rect.h, covered.y + covered.h);
                for (int64_t y = ey0; y < ey1 && ex0 < ex1; ++y)
                    PutRow(t.Row(y) + ex0,
                           e->pixels.data() + static_cast<size_t>(y - uy0 - e->rect.y) * e->rect.w +
                               (ex0 - ux0 - e->rect.x),
                           static_cast<int>(ex1 - ex0));
                return;
            }
        }
        int64_t fromX = 0, toX = r.w, fromY = 0, toY = r.h;
        reachX.Narrow(u, du, fromX, toX);
        reachY.Narrow(v, dv, fromY, toY);
        if (fromX >= toX || fromY >= toY) return;
        u += du * fromX, v += dv * fromY;
        r = {r.x + static_cast<int>(fromX), r.y + static_cast<int>(fromY), static_cast<int>(toX - fromX),
             static_cast<int>(toY - fromY)};
    }
    TextureRectFrom(t, r, *tex, scratch, u, du, v, dv, b, tint, mode, smooth);
}

// ---- triangles

struct Plane {
    int64_t at;     // the value at the first pixel of the bounding box, 32 fractional bits
    int64_t dx, dy; // per pixel across and down
    int64_t At(int64_t cols, int64_t rows) const { return at + dx * cols + dy * rows; }
};

struct Edge {
    int64_t at; // the edge function at the first pixel of the bounding box, tie-break included
    int64_t dx, dy;
};

struct Triangle {
    const Corner* c[3];
    int64_t area2;
    int64_t px0, py0, px1, py1; // the covered box within the clip, in pixels, end exclusive
    Edge edges[3];

    bool Prepare(const Corner& a, const Corner& b, const Corner& cc, const PixelRect& clip) {
        c[0] = &a, c[1] = &b, c[2] = &cc;
        area2 = (b.x - a.x) * (cc.y - a.y) - (cc.x - a.x) * (b.y - a.y);
        if (area2 == 0) return false;
        if (area2 < 0) {
            std::swap(c[1], c[2]);
            area2 = -area2;
        }
        int64_t xMin = std::min({a.x, b.x, cc.x}), xMax = std::max({a.x, b.x, cc.x});
        int64_t yMin = std::min({a.y, b.y, cc.y}), yMax = std::max({a.y, b.y, cc.y});
        px0 = std::max<int64_t>(CeilDiv(xMin - kHalf, kSub), clip.x);
        px1 = std::min<int64_t>(CeilDiv(xMax - kHalf, kSub), clip.x + clip.w);
        py0 = std::max<int64_t>(CeilDiv(yMin - kHalf, kSub), clip.y);
        py1 = std::min<int64_t>(CeilDiv(yMax - kHalf, kSub), clip.y + clip.h);
        if (px0 >= px1 || py0 >= py1) return false;
        const int64_t cx = px0 * kSub + kHalf, cy = py0 * kSub + kHalf;
        for (int i = 0; i < 3; ++i) {
            const Corner& p = *c[i];
            const Corner& q = *c[(i + 1) % 3];
            int64_t dx = q.x - p.x, dy = q.y - p.y;
            // Inside is where the function is >= 0; a centre right on an edge belongs to the
            // triangle whose top or left edge it is.
            bool topLeft = dy < 0 || (dy == 0 && dx > 0);
            edges[i] = {dx * (cy - p.y) - dy * (cx - p.x) - (topLeft ? 0 : 1), -dy * kSub, dx * kSub};
        }
        return true;
    }

    // Corner values with 16 fractional bits, as a plane over the output.
    Plane PlaneOf(int64_t a0, int64_t a1, int64_t a2) const {
        const Corner &p0 = *c[0], &p1 = *c[1], &p2 = *c[2];
        int64_t gx = Gradient((a1 - a0) * (p2.y - p0.y) - (a2 - a0) * (p1.y - p0.y), area2);
        int64_t gy = Gradient((a2 - a0) * (p1.x - p0.x) - (a1 - a0) * (p2.x - p0.x), area2);
        const int64_t cx = px0 * kSub + kHalf, cy = py0 * kSub + kHalf;
        return {a0 * 65536 + gx * (cx - p0.x) + gy * (cy - p0.y), gx * kSub, gy * kSub};
    }

    // Calls span(y, xBegin, xEnd) for the covered pixels of each row.
    template <class SpanFn>
    void ForEachSpan(SpanFn&& span) const {
        // Where each edge cuts a row: the first column inside a left edge (the ceiling of
        // -at / dx) or the last inside a right edge (the floor of at / -dx), with `at` the
        // edge function at the row's first pixel. Going down a row adds dy to it, so the
        // quotient moves by a whole step and the remainder by the rest: no division per row.
        struct Cut {
            int64_t q, r;       // the column, and how far `at` is past it (0 <= r < m)
            int64_t m;          // |dx|; 0 for an edge along the rows
            int64_t step, rest; // dy = step * m + rest, 0 <= rest < m
            bool left;
            int64_t at, dy; // for an edge along the rows
        } cuts[3];
        for (int k = 0; k < 3; ++k) {
            const Edge& e = edges[k];
            Cut& c = cuts[k];
            c.m = e.dx > 0 ? e.dx : -e.dx;
            c.left = e.dx > 0;
            c.at = e.at, c.dy = e.dy;
            if (c.m == 0) continue;
            if (c.left) {
                c.q = CeilDiv(-e.at, c.m), c.r = c.q * c.m + e.at; // q * m >= -at
            } else {
                c.q = FloorDiv(e.at, c.m), c.r = e.at - c.q * c.m; // q * m <= at
            }
            c.step = FloorDiv(e.dy, c.m), c.rest = e.dy - c.step * c.m;
        }
        const int64_t width = px1 - px0;
        for (int64_t row = 0; row < py1 - py0; ++row) {
            int64_t first = 0, last = width - 1;
            for (Cut& c : cuts) {
                if (c.m == 0) {
                    if (c.at < 0) last = -1;
                    c.at += c.dy;
                    continue;
                }
                if (c.left)
                    first = std::max(first, c.q);
                else
                    last = std::min(last, c.q);
                // One row down: `at` grows by dy, which moves a left edge's column back and a
                // right edge's on.
                c.r += c.rest;
                const bool carry = c.r >= c.m;
                if (carry) c.r -= c.m;
                c.q += c.left ? -c.step - carry : c.step + carry;
            }
            if (first <= last) span(py0 + row, px0 + first, px0 + last + 1);
        }
    }
};

// Calls pair(x, count, i, j) for the pixels [x0, x1) two at a time (count 2, with i and j their
// columns counted from the box's first) and a lone last one (count 1, i == j).
template <class PairFn>
[[gnu::always_inline]] inline void ForEachPair(int64_t x0, int64_t x1, int64_t px0, PairFn&& pair) {
    int64_t x = x0;
    for (; x + 2 <= x1; x += 2) pair(x, 2, x - px0, x + 1 - px0);
    if (x < x1) pair(x, 1, x - px0, x - px0);
}

// The colours of two pixels of a triangle with a colour per corner, premultiplied.
[[gnu::always_inline]] inline V16 Shade(const Plane* rgba, int64_t i, int64_t j, int64_t row) {
    uint8_t bytes[8];
    for (int ch = 0; ch < 4; ++ch) {
        bytes[ch] = static_cast<uint8_t>(std::clamp<int64_t>(rgba[ch].At(i, row) >> 32, 0, 255));
        bytes[4 + ch] = static_cast<uint8_t>(std::clamp<int64_t>(rgba[ch].At(j, row) >> 32, 0, 255));
    }
    V8 b;
    std::memcpy(&b, bytes, 8);
    return Premultiply(__builtin_convertvector(b, V16));
}

template <TintMode M, bool Varying>
void TextureTriangle(const Target& t, const Triangle& tri, const Texture& tex, V16 tint, const Plane* rgba,
                     Scratch& scratch) {
    const Corner &a = *tri.c[0], &b = *tri.c[1], &c = *tri.c[2];
    const TexelBounds bounds = BoundsOf(tex, std::min({a.u, b.u, c.u}), std::max({a.u, b.u, c.u}),
                                        std::min({a.v, b.v, c.v}), std::max({a.v, b.v, c.v}));
    const std::optional<TexelBounds> shown = VisibleTexels(tex, bounds);
    if (!shown) return; // every sample is clear
    const Plane u = tri.PlaneOf(a.u, b.u, c.u), v = tri.PlaneOf(a.v, b.v, c.v);
    const SampleReach reachU = SampleReach::Of(bounds.x0, bounds.x1, shown->x0, shown->x1);
    const SampleReach reachV = SampleReach::Of(bounds.y0, bounds.y1, shown->y0, shown->y1);
    const uint32_t* texels = tex.texels;
    const size_t stride = static_cast<size_t>(tex.stride);
    // A sample whose two texels both ways lie within the bounds needs no clamping: its four
    // texels are two pairs of neighbours, read eight bytes at a time.
    const uint32_t spanX = static_cast<uint32_t>(bounds.x1 - bounds.x0);
    const uint32_t spanY = static_cast<uint32_t>(bounds.y1 - bounds.y0);
    const bool wide = g_wide.load(std::memory_order_relaxed);
    tri.ForEachSpan([&](int64_t y, int64_t x0, int64_t x1) {
        uint32_t* d = t.Row(y);
        const int64_t row = y - tri.py0;
        // Texel centres sit at half coordinates (as in Bilinear): counted from the centres,
        // the coordinate's whole part is the first texel and its next eight bits the weight.
        constexpr int64_t kHalfTexel = int64_t(1) << 31;
        // The pixels x and x + 1 (or x alone, the row's last), sampled at uAt, vAt and one step on.
        auto pairAt = [&](int64_t x, int64_t uAt, int64_t vAt) {
            const int count = x + 1 < x1 ? 2 : 1;
            const int64_t uNext = uAt + (count - 1) * u.dx, vNext = vAt + (count - 1) * v.dx;
            const int64_t su0 = uAt - kHalfTexel, sv0 = vAt - kHalfTexel;
            const int64_t su1 = uNext - kHalfTexel, sv1 = vNext - kHalfTexel;
            const int64_t iu0 = su0 >> 32, iv0 = sv0 >> 32, iu1 = su1 >> 32, iv1 = sv1 >> 32;
            V16 s;
            if (static_cast<uint64_t>(iu0 - bounds.x0) < spanX &&
                static_cast<uint64_t>(iu1 - bounds.x0) < spanX &&
                static_cast<uint64_t>(iv0 - bounds.y0) < spanY &&
                static_cast<uint64_t>(iv1 - bounds.y0) < spanY) {
                const uint32_t* p0 = texels + static_cast<size_t>(iv0) * stride + static_cast<size_t>(iu0);
                const uint32_t* p1 = texels + static_cast<size_t>(iv1) * stride + static_cast<size_t>(iu1);
                const V16 top0 = Load2(p0), top1 = Load2(p1), bottom0 = Load2(p0 + stride),
                          bottom1 = Load2(p1 + stride);
                const V16 topLeft = __builtin_shufflevector(top0, top1, 0, 1, 2, 3, 8, 9, 10, 11);
                const V16 topRight = __builtin_shufflevector(top0, top1, 4, 5, 6, 7, 12, 13, 14, 15);
                const V16 bottomLeft = __builtin_shufflevector(bottom0, bottom1, 0, 1, 2, 3, 8, 9, 10, 11);
                const V16 bottomRight = __builtin_shufflevector(bottom0, bottom1, 4, 5, 6, 7, 12, 13, 14, 15);
                const V16 any = topLeft | topRight | bottomLeft | bottomRight;
                if ((any[3] | any[7]) == 0) return;
                const uint16_t wu0 = (su0 >> 24) & 0xFF, wu1 = (su1 >> 24) & 0xFF;
                const uint16_t wv0 = (sv0 >> 24) & 0xFF, wv1 = (sv1 >> 24) & 0xFF;
                const V16 wx = {wu0, wu0, wu0, wu0, wu1, wu1, wu1, wu1};
                const V16 wy = {wv0, wv0, wv0, wv0, wv1, wv1, wv1, wv1};
                s = Lerp(Lerp(topLeft, topRight, wx), Lerp(bottomLeft, bottomRight, wx), wy);
            } else if (!Filter(texels, tex.stride, Bilinear(uAt >> 16, bounds.x0, bounds.x1),
                               Bilinear(vAt >> 16, bounds.y0, bounds.y1),
                               Bilinear(uNext >> 16, bounds.x0, bounds.x1),
                               Bilinear(vNext >> 16, bounds.y0, bounds.y1), s))
                return;
            if constexpr (Varying)
                s = Div255(s * Shade(rgba, x - tri.px0, x - tri.px0 + count - 1, row));
            else
                s = Tinted<M>(s, tint);
            Put(d + x, s, count);
        };
        // Only the pixels that may sample a texel that shows: a pixel's result does not depend
        // on its neighbours, so starting later or stopping earlier changes none of the others.
        const int64_t uFirst = u.At(x0 - tri.px0, row), vFirst = v.At(x0 - tri.px0, row);
        int64_t from = 0, to = x1 - x0;
        reachU.Narrow(uFirst, u.dx, from, to);
        reachV.Narrow(vFirst, v.dx, from, to);
        if (from >= to) return;
        x1 = x0 + to, x0 += from;
        int64_t x = x0, uAt = uFirst + from * u.dx, vAt = vFirst + from * v.dx;
#ifdef PLINTOR_WIDE_KERNELS
        if constexpr (!Varying)
            if (wide) {
                const int64_t done = u.dx == 0 ? QuarterTurnRowx4<M>(d, x, x1, uAt, vAt, v.dx, texels, stride,
                                                                     bounds, tint, scratch.acrossColumn)
                                               : TriangleRowx4<M>(d, x, x1, uAt, vAt, u.dx, v.dx, texels,
                                                                  stride, bounds, tint);
                uAt += (done - x) * u.dx, vAt += (done - x) * v.dx, x = done;
            }
#endif
        for (; x < x1; x += 2, uAt += 2 * u.dx, vAt += 2 * v.dx) pairAt(x, uAt, vAt);
    });
}

void DrawTriangle(const Target& t, const Corner& a, const Corner& b, const Corner& c, const Texture* tex,
                  Scratch& scratch) {
    Triangle tri;
    if (!tri.Prepare(a, b, c, t.clip)) return;
    const bool varying = a.color != b.color || a.color != c.color;
    Plane rgba[4];
    if (varying) {
        uint8_t ch[3][4];
        for (int k = 0; k < 3; ++k) std::memcpy(ch[k], &tri.c[k]->color, 4);
        for (int i = 0; i < 4; ++i)
            rgba[i] = tri.PlaneOf(ch[0][i] * 65536, ch[1][i] * 65536, ch[2][i] * 65536);
    }

    if (!tex) {
        if (!varying) {
            const Lanes4 color = PremultipliedLanes(a.color);
            tri.ForEachSpan([&](int64_t y, int64_t x0, int64_t x1) {
                FillRect(t, {static_cast<int>(x0), static_cast<int>(y), static_cast<int>(x1 - x0), 1}, color);
            });
            return;
        }
        tri.ForEachSpan([&](int64_t y, int64_t x0, int64_t x1) {
            uint32_t* d = t.Row(y);
            const int64_t row = y - tri.py0;
            ForEachPair(x0, x1, tri.px0, [&](int64_t x, int count, int64_t i, int64_t j) {
                Put(d + x, Shade(rgba, i, j, row), count);
            });
        });
        return;
    }

    const Lanes4 tintLanes = PremultipliedLanes(a.color);
    const V16 tint = Pair(tintLanes, tintLanes);
    if (!varying) {
        const TexelBounds bounds = BoundsOf(*tex, std::min({a.u, b.u, c.u}), std::max({a.u, b.u, c.u}),
                                            std::min({a.v, b.v, c.v}), std::max({a.v, b.v, c.v}));
        // Twice the area in sixteenths of a pixel squared.
        if (ManyPixelsPerTexel(bounds, tri.area2 / (2 * kSub * kSub)))
            if (const std::optional<uint32_t> texel = UniformTexel(*tex, bounds)) {
                const Lanes4 color = TintedTexel(TintModeFor(a.color, *tex), *texel, tint);
                tri.ForEachSpan([&](int64_t y, int64_t x0, int64_t x1) {
                    FillRect(t, {static_cast<int>(x0), static_cast<int>(y), static_cast<int>(x1 - x0), 1},
                             color);
                });
                return;
            }
    }
    if (varying)
        TextureTriangle<TintMode::Mul, true>(t, tri, *tex, tint, rgba, scratch);
    else if (TintModeFor(a.color, *tex) == TintMode::None)
        TextureTriangle<TintMode::None, false>(t, tri, *tex, tint, rgba, scratch);
    else if (TintModeFor(a.color, *tex) == TintMode::Mask)
        TextureTriangle<TintMode::Mask, false>(t, tri, *tex, tint, rgba, scratch);
    else
        TextureTriangle<TintMode::Mul, false>(t, tri, *tex, tint, rgba, scratch);
}

// Whether the triangles from index `i` on are a quad that DrawRect draws: two triangles over
// four corners as DrawList::AddQuad lays them out, for which IsRect holds.
bool RectAt(const Batch& batch, const Corner* c, size_t i, size_t n) {
    const std::vector<int>& idx = *batch.indices;
    const int q = idx[i];
    if (i + 6 > n || idx[i + 1] != q + 1 || idx[i + 2] != q + 2 || idx[i + 3] != q || idx[i + 4] != q + 2 ||
        idx[i + 5] != q + 3)
        return false;
    for (int k = q; k < q + 4; ++k)
        if (k < 0 || static_cast<size_t>(k) >= batch.cornerCount || !c[k].finite) return false;
    return IsRect(c + q, batch.texture);
}

// Where the drawing of a part may start: an opaque quad that covers the part wholly leaves
// nothing of what was drawn under it, so that need not be drawn (nor the part cleared).
struct Start {
    size_t batch = 0, index = 0; // the quad's first index within its batch
    bool covered = false;
};

// An opaque quad drawn by DrawRect and the pixels it covers within its batch's clip.
struct Cover {
    Start at;
    PixelRect pixels;
};

// Draws the prepared batches, limited to one area of the picture, from `start` on.
void Paint(uint32_t* pixels, int stride, const std::vector<Batch>& batches,
           const std::vector<Corner>& corners, const PixelRect& area, Start start, Scratch& scratch) {
    for (size_t bi = start.batch; bi < batches.size(); ++bi) {
        const Batch& batch = batches[bi];
        int x0 = std::max(batch.clip.x, area.x), y0 = std::max(batch.clip.y, area.y);
        int x1 = std::min(batch.clip.x + batch.clip.w, area.x + area.w);
        int y1 = std::min(batch.clip.y + batch.clip.h, area.y + area.h);
        if (x1 <= x0 || y1 <= y0) continue;
        const Target target{pixels, stride, {x0, y0, x1 - x0, y1 - y0}};
        const Corner* c = corners.data() + batch.firstCorner;
        auto valid = [&](int i) {
            return i >= 0 && static_cast<size_t>(i) < batch.cornerCount && c[i].finite;
        };
        const std::vector<int>& idx = *batch.indices;
        const size_t n = idx.size() - idx.size() % 3;
        for (size_t i = bi == start.batch ? start.index : 0; i < n;) {
            if (RectAt(batch, c, i, n)) {
                DrawRect(target, c + idx[i], batch.texture, scratch);
                i += 6;
                continue;
            }
            if (valid(idx[i]) && valid(idx[i + 1]) && valid(idx[i + 2]))
                DrawTriangle(target, c[idx[i]], c[idx[i + 1]], c[idx[i + 2]], batch.texture, scratch);
            i += 3;
        }
    }
}

// Bands narrower than this cost more in set-up than they gain.
constexpr int kMinBandRows = 32;

// Threads that paint the bands of one frame together with the thread that draws it.
class BandPool {
public:
    explicit BandPool(int helpers) {
        for (int i = 0; i < helpers; ++i) m_threads.emplace_back([this, i] { Work(i + 1); });
    }
    ~BandPool() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (auto& t : m_threads) t.join();
    }
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // Workers: the helpers and the calling thread, which is worker 0.
    int workers() const { return static_cast<int>(m_threads.size()) + 1; }

    // Runs job(band, worker) for every band in [0, bands) and returns when all have run.
    void Run(int bands, const std::function<void(int, int)>& job) {
        {
            std::lock_guard lock(m_mutex);
            m_job = &job;
            m_bands = bands;
            m_next = 0;
            m_busy = static_cast<int>(m_threads.size());
            ++m_generation;
        }
        m_wake.notify_all();
        Take(0);
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_busy == 0; });
        m_job = nullptr;
    }

private:
    void Take(int worker) {
        for (int band; (band = m_next.fetch_add(1)) < m_bands;) (*m_job)(band, worker);
    }

    void Work(int worker) {
        uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop) return;
            seen = m_generation;
            lock.unlock();
            Take(worker);
            lock.lock();
            if (--m_busy == 0) m_done.notify_one();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(int, int)>* m_job = nullptr;
    int m_bands = 0;
    std::atomic<int> m_next{0};
    int m_busy = 0;
    uint64_t m_generation = 0;
    bool m_stop = false;
};

} // namespace

struct SoftwareRasterizer::State {
    // By page id (never reused); an entry goes once its page has gone.
    std::unordered_map<uint64_t, std::unique_ptr<Texture>> textures;
    std::vector<Corner> corners;
    std::vector<Batch> batches;
    std::unique_ptr<BandPool> pool; // none when drawing on one thread
    std::vector<Scratch> scratch;   // one per worker
    std::vector<Cover> covers;      // in drawing order
    FilteredQuads filtered;

    const Texture* TextureFor(const std::shared_ptr<SpritePage>& page);
    // The batches that may reach one of `areas` (null: anywhere), in pixels.
    void Prepare(const DrawList& list, const CanvasViewport& viewport,
                 const std::vector<PixelRect>* areas = nullptr);
    void FindCovers();
    Start StartFor(const PixelRect& part) const;
};

const Texture* SoftwareRasterizer::State::TextureFor(const std::shared_ptr<SpritePage>& page) {
    auto& entry = textures[page->id];
    if (entry) return entry->texels ? entry.get() : nullptr;
    entry = std::make_unique<Texture>();
    entry->page = page;
    entry->pageId = page->id;
    SDL_Surface* s = page->surface();
    if (!s || s->w <= 0 || s->h <= 0 || SDL_MUSTLOCK(s) || s->format->format != SDL_PIXELFORMAT_RGBA32 ||
        s->pitch % 4 != 0) {
        spdlog::error("Picture '{}' has no pixels to draw from; its sprites are not drawn", page->name);
        return nullptr;
    }
    entry->width = s->w;
    entry->height = s->h;
    entry->stride = s->pitch / 4;
    entry->texels = static_cast<const uint32_t*>(s->pixels);
    for (int y = 0; y < s->h && entry->mask; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x, row += 4)
            if (row[0] != row[3] || row[1] != row[3] || row[2] != row[3]) {
                entry->mask = false;
                break;
            }
    }
    return entry.get();
}

void SoftwareRasterizer::State::Prepare(const DrawList& list, const CanvasViewport& viewport,
                                        const std::vector<PixelRect>* areas) {
    corners.clear();
    batches.clear();
    const PixelRect canvas = viewport.canvasPixels();
    // A batch whose corners all lie well away from every area being drawn is left out before its
    // corners are converted: a frame that redraws a cloud need not convert the board's.
    auto missesAll = [&](const DrawBatch& batch) {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const DrawVertex& v : batch.vertices) {
            const Vector2 p = viewport.CanvasToPixel(v.position);
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue; // left out of the box below too
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        if (!(x0 <= x1)) return false; // no corner to draw from: as below
        // A pixel is covered when its centre is inside; snapping moves corners by less than one.
        return std::none_of(areas->begin(), areas->end(), [&](const PixelRect& a) {
            return x0 - 1 < static_cast<float>(a.x + a.w) && static_cast<float>(a.x) < x1 + 1 &&
                   y0 - 1 < static_cast<float>(a.y + a.h) && static_cast<float>(a.y) < y1 + 1;
        });
    };
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indices.empty()) continue;
        if (areas && missesAll(batch)) continue;
        PixelRect clip = canvas;
        if (batch.clipped) {
            PixelRect r = viewport.CanvasToPixelRect(batch.clip);
            int x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
            int x1 = std::min(clip.x + clip.w, r.x + r.w), y1 = std::min(clip.y + clip.h, r.y + r.h);
            clip = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
        }
        if (clip.empty()) continue;
        const Texture* texture = nullptr;
        if (batch.page) {
            texture = TextureFor(batch.page);
            if (!texture) continue;
        }
        const size_t first = corners.size();
        int64_t xMin = INT64_MAX, yMin = INT64_MAX, xMax = INT64_MIN, yMax = INT64_MIN;
        for (const DrawVertex& v : batch.vertices) {
            Vector2 p = viewport.CanvasToPixel(v.position);
            Corner c{SnapPixel(p.x),
                     SnapPixel(p.y),
                     0,
                     0,
                     StraightColor(v.color),
                     std::isfinite(p.x) && std::isfinite(p.y)};
            if (texture) c.u = TexelFixed(v.uv.x, texture->width), c.v = TexelFixed(v.uv.y, texture->height);
            if (c.finite) {
                xMin = std::min(xMin, c.x), xMax = std::max(xMax, c.x);
                yMin = std::min(yMin, c.y), yMax = std::max(yMax, c.y);
            }
            corners.push_back(c);
        }
        // No pixel outside the box of its corners is covered (a pixel needs its centre inside),
        // so a frame drawn in parts skips the batches that miss a part at once.
        if (xMin > xMax) continue;
        const int64_t bx0 = std::max<int64_t>(CeilDiv(xMin - kHalf, kSub), clip.x);
        const int64_t bx1 = std::min<int64_t>(CeilDiv(xMax - kHalf, kSub), clip.x + clip.w);
        const int64_t by0 = std::max<int64_t>(CeilDiv(yMin - kHalf, kSub), clip.y);
        const int64_t by1 = std::min<int64_t>(CeilDiv(yMax - kHalf, kSub), clip.y + clip.h);
        if (bx0 >= bx1 || by0 >= by1) continue;
        const PixelRect box{static_cast<int>(bx0), static_cast<int>(by0), static_cast<int>(bx1 - bx0),
                            static_cast<int>(by1 - by0)};
        batches.push_back({texture, box, first, batch.vertices.size(), &batch.indices});
    }
}

void SoftwareRasterizer::State::FindCovers() {
    // Smaller quads seldom cover a part whole.
    constexpr int64_t kMinCoverPixels = 64 * 64;
    covers.clear();
    for (size_t bi = 0; bi < batches.size(); ++bi) {
        const Batch& batch = batches[bi];
        const Corner* c = corners.data() + batch.firstCorner;
        const std::vector<int>& idx = *batch.indices;
        const size_t n = idx.size() - idx.size() % 3;
        for (size_t i = 0; i < n;) {
            if (!RectAt(batch, c, i, n)) {
                i += 3;
                continue;
            }
            const Corner* q = c + idx[i];
            Extent ex, ey;
            PixelRect r;
            if (SidesOf(q, ex, ey) && AlphaOf(PremultipliedLanes(q[0].color)) == 255 &&
                !(r = CoveredPixels(ex, ey, batch.clip)).empty() && int64_t(r.w) * r.h >= kMinCoverPixels) {
                bool opaque = !batch.texture;
                if (batch.texture) {
                    // Every sample of texels that are all opaque is opaque. Looking costs a
                    // read of each texel: only where there are several pixels to a texel.
                    const TexelBounds b =
                        BoundsOf(*batch.texture, std::min(ex.t0, ex.t1), std::max(ex.t0, ex.t1),
                                 std::min(ey.t0, ey.t1), std::max(ey.t0, ey.t1));
                    opaque = ManyPixelsPerTexel(b, int64_t(r.w) * r.h) && Opaque(*batch.texture, b);
                }
                if (opaque) covers.push_back({{bi, i, true}, r});
            }
            i += 6;
        }
    }
}

Start SoftwareRasterizer::State::StartFor(const PixelRect& part) const {
    for (auto it = covers.rbegin(); it != covers.rend(); ++it) {
        const PixelRect& r = it->pixels;
        if (r.x <= part.x && r.y <= part.y && r.x + r.w >= part.x + part.w && r.y + r.h >= part.y + part.h)
            return it->at;
    }
    return {};
}

SoftwareRasterizer::SoftwareRasterizer(int width, int height, int threads)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * m_height), m_state(std::make_unique<State>()) {
    if (threads <= 0) threads = std::clamp(WorkerThread::Cores(), 1, 8);
    // Bands narrower than this cost more in set-up than they gain.
    threads = std::clamp(m_height / kMinBandRows, 1, threads);
    if (!WorkerThread::Available()) threads = 1; // the browser build draws on its one thread
    if (threads > 1) m_state->pool = std::make_unique<BandPool>(threads - 1);
    m_state->scratch.resize(static_cast<size_t>(threads));
}

SoftwareRasterizer::~SoftwareRasterizer() = default;

bool SoftwareRasterizer::WideRows() {
    return g_wide.load();
}

void SoftwareRasterizer::SetWideRows(bool on) {
#ifdef PLINTOR_WIDE_KERNELS
    g_wide.store(on && ProcessorHasAvx2());
#else
    (void)on;
#endif
}

int SoftwareRasterizer::threads() const {
    return m_state->pool ? m_state->pool->workers() : 1;
}

void SoftwareRasterizer::Draw(const DrawList& list, const CanvasViewport& viewport) {
    DrawArea(list, viewport, {0, 0, m_width, m_height});
}

void SoftwareRasterizer::DrawArea(const DrawList& list, const CanvasViewport& viewport, PixelRect area) {
    DrawAreas(list, viewport, {area});
}

void SoftwareRasterizer::DrawAreas(const DrawList& list, const CanvasViewport& viewport,
                                   const std::vector<PixelRect>& areas) {
    // The areas within the picture, each cut into the parts that threads take: bands of rows
    // for a large area, the area whole for a small one.
    std::vector<PixelRect> clipped;
    long long pixels = 0;
    for (const PixelRect& area : areas) {
        const int x0 = std::clamp(area.x, 0, m_width), x1 = std::clamp(area.x + area.w, x0, m_width);
        const int y0 = std::clamp(area.y, 0, m_height), y1 = std::clamp(area.y + area.h, y0, m_height);
        if (x1 <= x0 || y1 <= y0) continue;
        clipped.push_back({x0, y0, x1 - x0, y1 - y0});
        pixels += static_cast<long long>(x1 - x0) * (y1 - y0);
    }
    if (clipped.empty()) return;
    m_state->Prepare(list, viewport, &clipped);
    m_state->FindCovers();
    State& state = *m_state;
    ++state.filtered.draw;
    for (Scratch& s : state.scratch) s.filtered = &state.filtered;
    // Areas that overlap are drawn one after the other, in order: two threads must never blend
    // into the same pixel.
    bool overlap = false;
    for (size_t i = 0; i < clipped.size() && !overlap; ++i)
        for (size_t j = i + 1; j < clipped.size() && !overlap; ++j) {
            const PixelRect &a = clipped[i], &b = clipped[j];
            overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        }
    // A few small areas are not worth waking the helpers for.
    const bool shared =
        state.pool && !overlap && pixels >= static_cast<long long>(m_width) * kMinBandRows * 4;
    std::vector<PixelRect> parts;
    for (const PixelRect& area : clipped) {
        const bool large = area.h >= kMinBandRows * 2 && area.w * area.h >= m_width * kMinBandRows;
        const int bands =
            shared && large ? std::min(area.h / (kMinBandRows / 2), state.pool->workers() * 3) : 1;
        const int rows = (area.h + bands - 1) / bands;
        for (int y = area.y; y < area.y + area.h; y += rows)
            parts.push_back({area.x, y, area.w, std::min(rows, area.y + area.h - y)});
    }
    // Every pixel sees the same operations in the same order however the rows are cut, so the
    // parts give the same bytes as one pass.
    const uint32_t black = StraightColor(Color::black());
    auto paintPart = [&](int index, int worker) {
        const PixelRect& part = parts[static_cast<size_t>(index)];
        const Start start = state.StartFor(part);
        if (!start.covered)
            for (int y = part.y; y < part.y + part.h; ++y)
                FillRow(m_pixels.data() + static_cast<size_t>(y) * m_width + part.x, part.w, black);
        Paint(m_pixels.data(), m_width, state.batches, state.corners, part, start, state.scratch[worker]);
    };
    if (shared && parts.size() > 1)
        state.pool->Run(static_cast<int>(parts.size()), paintPart);
    else
        for (size_t i = 0; i < parts.size(); ++i) paintPart(static_cast<int>(i), 0);
    std::erase_if(state.textures, [](const auto& entry) { return entry.second->page.expired(); });
    state.filtered.Sweep([&](uint64_t page) { return state.textures.count(page) > 0; });
}

} // namespace Engine
