/*
 * Works out a sound's rate, channels and length from its container bytes, without decoding
 * samples. AudioClip::Open loads the whole file, picks the Ogg or WAV reader by extension and
 * keeps only the resulting numbers. Both readers go through the little-endian helpers, which check
 * no bounds, so each reader tests the size before it calls them.
 */
#include "engine/assets/AudioClip.h"

#include "engine/assets/AssetFiles.h"

#include <cstdint>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// The cast to uint8_t comes first because char may be signed, and a byte from 0x80 up would then
// spill ones into the higher bits. Bytes 44 AC give 0xAC44, which is 44100.
uint32_t U16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t U32(std::string_view b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}
uint64_t U64(std::string_view b, size_t at) {
    return U32(b, at) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

} // namespace

bool ReadWavInfo(std::string_view b, AudioInfo& out) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return false;
    int channels = 0, rate = 0, blockAlign = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        size_t size = U32(b, at + 4);
        size_t body = at + 8;
        size_t available = b.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) return false;
            uint16_t format = static_cast<uint16_t>(U16(b, body));
            // The extensible form keeps the real format tag in the first two bytes of its
            // subformat field, 24 bytes into the chunk.
            if (format == kExtensible && size >= 40 && available >= 40)
                format = static_cast<uint16_t>(U16(b, body + 24));
            if (format != kPcm && format != kFloat) return false;
            channels = static_cast<int>(U16(b, body + 2));
            rate = static_cast<int>(U32(b, body + 4));
            blockAlign = static_cast<int>(U16(b, body + 12));
            int bits = static_cast<int>(U16(b, body + 14));
            // Stereo at 16 bits must have a blockAlign of 2 * 16 / 8 = 4. Passing this test also
            // means blockAlign is at least 1, so the division for the frame count never meets
            // zero.
            if (channels <= 0 || rate <= 0 || bits <= 0 || bits % 8 != 0 || blockAlign != channels * bits / 8)
                return false;
            haveFormat = true;
        } else if (id == "data") {
            // The frame size comes from the format chunk, so that chunk has to precede the data.
            if (!haveFormat) return false;
            // A file cut short plays what it has.
            size_t bytes = size < available ? size : available;
            out.frequency = rate;
            out.channels = channels;
            out.frames = static_cast<long long>(bytes / static_cast<size_t>(blockAlign));
            return true;
        }
        // Tested after the data branch, so only sample data may be cut short. An odd size of 5
        // with its body at 20 puts the next chunk at 26.
        if (size > available) return false;
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    return false;
}

// On false, `out` may already hold channels and a rate; its values count only after true.
bool ReadOggInfo(std::string_view b, AudioInfo& out) {
    // First page: the stream's identification header.
    if (b.size() < 28 || b.substr(0, 4) != "OggS" || b[4] != 0) return false;
    const uint32_t serial = U32(b, 14);
    const size_t segments = static_cast<uint8_t>(b[26]);
    // The page header is 27 bytes plus one length byte per segment, so with one segment the packet
    // starts at 28.
    const size_t packet = 27 + segments;
    if (b.size() < packet + 19) return false;
    long long preSkip = 0;
    if (b.substr(packet, 7) == std::string_view("\x01vorbis", 7)) {
        out.channels = static_cast<uint8_t>(b[packet + 11]);
        out.frequency = static_cast<int>(U32(b, packet + 12));
    } else if (b.substr(packet, 8) == "OpusHead") {
        out.channels = static_cast<uint8_t>(b[packet + 9]);
        preSkip = U16(b, packet + 10);
        out.frequency = 48000; // Opus positions always count at 48 kHz
    } else {
        return false;
    }
    if (out.channels <= 0 || out.frequency <= 0) return false;

    // Last page of the same stream: its granule position counts the samples played.
    for (size_t at = b.size() - 27 + 1; at-- > 0;) {
        // The scan starts 27 bytes before the end, where a whole page header still fits. The
        // serial test passes over pages of other streams.
        if (b[at] != 'O' || b.substr(at, 4) != "OggS" || b[at + 4] != 0 || U32(b, at + 14) != serial)
            continue;
        uint64_t granule = U64(b, at + 6);
        if (granule == ~uint64_t{0}) continue; // a page where no packet ends
        // Opus counts the samples to discard at the start in its positions: 48312 less a pre-skip
        // of 312 is 48000 frames, one second.
        long long frames = static_cast<long long>(granule) - preSkip;
        out.frames = frames > 0 ? frames : 0;
        return true;
    }
    return false;
}

std::shared_ptr<AudioClip> AudioClip::Open(std::string name, const std::filesystem::path& file) {
    std::string bytes;
    if (!AssetFiles::Current().Read(file, bytes)) {
        spdlog::warn("Audio clip '{}': cannot read {}", name, file.string());
        return nullptr;
    }
    AudioInfo info;
    auto ext = file.extension().string();
    bool ok = ext == ".ogg" ? ReadOggInfo(bytes, info) : ReadWavInfo(bytes, info);
    if (!ok) {
        spdlog::warn("Audio clip '{}': {} is not a readable {} file", name, file.string(),
                     ext == ".ogg" ? "Ogg" : "WAV");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), file, info);
}

} // namespace Engine
