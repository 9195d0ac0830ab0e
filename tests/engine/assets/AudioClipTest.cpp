/*
 * Builds small WAV and Ogg files byte by byte and checks the rate, channels and length read from
 * their headers. The WAV helpers nest: number writers feed Chunk, Chunk feeds Fmt, and Riff wraps
 * the result. OggPage does the same job for single Ogg pages, which are joined into streams. The
 * last test writes such a WAV to disk and loads it by resource name.
 */
#include "engine/assets/AudioClip.h"
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "AssetTestSupport.h"

using namespace Engine;

namespace {

// Low byte first, as both formats store numbers: 44100 is 0xAC44 and becomes 44 AC.
std::string U16(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string U32(uint32_t v) {
    return U16(v & 0xFFFF) + U16(v >> 16);
}
std::string U64(uint64_t v) {
    return U32(static_cast<uint32_t>(v)) + U32(static_cast<uint32_t>(v >> 32));
}

std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + U32(static_cast<uint32_t>(body.size())) + body;
    // Chunks start at even positions, so an odd body gets a zero byte that its size field does not
    // count. The seven bytes of INFOabc are stored with size 7 but take up eight.
    if (body.size() % 2) c += '\0';
    return c;
}

std::string Fmt(int format, int channels, int rate, int bits) {
    // Bytes per frame, that is one sample for each channel: 2 for mono 16-bit, and 0 when a test
    // asks for no channels.
    int align = channels * bits / 8;
    return Chunk("fmt ",
                 U16(format) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits));
}

std::string Riff(const std::string& chunks) {
    // The size counts the four letters of WAVE and the chunks, but not the eight bytes before
    // them.
    return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(ReadWavInfo, ReadsRateChannelsAndLength) {
    // Extensible format: the real format code sits in the sub-format GUID.
    std::string extensible =
        Chunk("fmt ", U16(0xFFFE) + U16(2) + U32(48000) + U32(48000 * 8) + U16(8) + U16(32) + U16(22) +
                          U16(32) + U32(3) + U16(3) + std::string(14, '\x01'));
    struct Case {
        const char* what;
        std::string bytes;
        int rate, channels;
        long long frames;
    };
    // Frames are data bytes divided by bytes per frame, with a remainder dropped: 2205 bytes of
    // stereo 8-bit give 1102. In the last case the header promises 4000 bytes but only 1000
    // follow, so the length comes from what is there: 500 frames of two bytes.
    const Case cases[] = {
        {"mono 16-bit", Riff(Fmt(1, 1, 44100, 16) + Chunk("data", std::string(88200, '\0'))), 44100, 1,
         44100},
        {"stereo 8-bit", Riff(Fmt(1, 2, 22050, 8) + Chunk("data", std::string(2205, '\0'))), 22050, 2, 1102},
        {"list chunk of odd size first",
         Riff(Chunk("LIST", "INFOabc") + Fmt(1, 1, 8000, 16) + Chunk("data", std::string(1600, '\0'))), 8000,
         1, 800},
        {"float extensible", Riff(extensible + Chunk("data", std::string(48000 * 8, '\0'))), 48000, 2, 48000},
        {"data cut short", Riff(Fmt(1, 1, 1000, 16)) + "data" + U32(4000) + std::string(1000, '\0'), 1000, 1,
         500},
    };
    for (const auto& c : cases) {
        AudioInfo info;
        ASSERT_TRUE(ReadWavInfo(c.bytes, info)) << c.what;
        EXPECT_EQ(info.frequency, c.rate) << c.what;
        EXPECT_EQ(info.channels, c.channels) << c.what;
        EXPECT_EQ(info.frames, c.frames) << c.what;
    }
}

TEST(ReadWavInfo, RejectsMalformedHeaders) {
    std::string data = Chunk("data", std::string(100, '\0'));
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case spoils one thing in an otherwise valid file. The align case declares 2 bytes per
    // frame where two 16-bit channels need 4, and the JUNK case overwrites the size field with
    // 999, far past the end of the file.
    const Case cases[] = {
        {"empty", ""},
        {"not riff", "RIFX" + Riff(Fmt(1, 1, 44100, 16) + data).substr(4)},
        {"not wave", Riff(Fmt(1, 1, 44100, 16) + data).replace(8, 4, "AVI ")},
        {"data before fmt", Riff(data + Fmt(1, 1, 44100, 16))},
        {"no data", Riff(Fmt(1, 1, 44100, 16))},
        {"compressed", Riff(Fmt(2, 1, 44100, 16) + data)},
        {"zero channels", Riff(Fmt(1, 0, 44100, 16) + data)},
        {"zero rate", Riff(Fmt(1, 1, 0, 16) + data)},
        {"block align mismatch",
         Riff(Chunk("fmt ", U16(1) + U16(2) + U32(44100) + U32(0) + U16(2) + U16(16)) + data)},
        {"chunk larger than file",
         Riff(Chunk("JUNK", "").replace(4, 4, U32(999)) + Fmt(1, 1, 44100, 16) + data)},
    };
    for (const auto& c : cases) {
        AudioInfo info;
        EXPECT_FALSE(ReadWavInfo(c.bytes, info)) << c.what;
    }
}

// An Ogg page holding the given packet data, with one segment per 255 bytes.
std::string OggPage(uint64_t granule, uint32_t serial, uint32_t sequence, const std::string& body) {
    std::string segments;
    size_t left = body.size();
    // A segment shorter than 255 ends the packet, so the loop stops only after writing one. A body
    // of 300 gives 255 and 45, one of exactly 255 gives 255 and 0, and an empty one gives a single
    // 0. The segment count must fit in one byte, which limits a body to 65024 bytes.
    do {
        size_t n = left < 255 ? left : 255;
        segments += static_cast<char>(n);
        left -= n;
        if (n < 255) break;
    } while (true);
    // The checksum field stays zero, so these pages suit only a reader that does not verify it.
    return "OggS" + std::string(1, '\0') + std::string(1, '\0') + U64(granule) + U32(serial) + U32(sequence) +
           U32(0) + static_cast<char>(segments.size()) + segments + body;
}

TEST(ReadOggInfo, TakesTheLengthFromTheLastPageOfTheStream) {
    std::string vorbisId =
        std::string("\x01vorbis", 7) + U32(0) + '\x02' + U32(22050) + std::string(13, '\0');
    // The length has to come from the page at 33075: the page after 11025 has all bits set, which
    // means that no packet ends there, and the final page belongs to another stream, serial 8
    // instead of 7. 33075 frames at 22050 per second make 1.5 seconds.
    std::string stream = OggPage(0, 7, 0, vorbisId) + OggPage(11025, 7, 1, std::string(300, 'a')) +
                         OggPage(~uint64_t{0}, 7, 2, std::string(40, 'b')) + OggPage(33075, 7, 3, "end") +
                         OggPage(999999, 8, 0, "another stream");
    AudioInfo info;
    ASSERT_TRUE(ReadOggInfo(stream, info));
    EXPECT_EQ(info.frequency, 22050);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frames, 33075);
    EXPECT_DOUBLE_EQ(info.length(), 1.5);

    // Opus positions always count at 48000 per second, whatever input rate the header names, here
    // 44100. The 312 samples to skip at the start are taken off: 48312 - 312 = 48000 frames.
    std::string opusHead =
        std::string("OpusHead") + '\x01' + '\x01' + U16(312) + U32(44100) + std::string(3, '\0');
    ASSERT_TRUE(ReadOggInfo(OggPage(0, 1, 0, opusHead) + OggPage(48312, 1, 1, "x"), info));
    EXPECT_EQ(info.frequency, 48000);
    EXPECT_EQ(info.frames, 48000);

    // Refused in turn: a codec that is not audio, a page cut off after its marker, and bytes
    // without any marker.
    EXPECT_FALSE(ReadOggInfo(OggPage(0, 1, 0, std::string("\x01theora", 7) + std::string(20, '\0')), info));
    EXPECT_FALSE(ReadOggInfo("OggS", info));
    EXPECT_FALSE(ReadOggInfo(std::string(64, 'x'), info));
}

TEST(LoadAudio, GivesNameFileAndLengthWithoutADevice) {
    AssetTest::ScratchDir dir;
    // 22050 frames of two bytes at 44100 per second last half a second.
    auto file = dir.Write("audio/se/e_test.wav",
                          Riff(Fmt(1, 1, 44100, 16) + Chunk("data", std::string(22050 * 2, '\0'))));
    dir.Write("audio/se/e_bad.wav", "RIFF nonsense");
    Resources::SetRoots({dir.path()});
    auto clip = Resources::LoadAudio("audio/se/e_test");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "e_test");
    EXPECT_EQ(clip->path(), file);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->samples(), 22050);
    {
        // The capture starts after the good clip has loaded, so the single warning can only come
        // from the bad one. The block's end brings the earlier logger back.
        AssetTest::LogCapture log;
        EXPECT_FALSE(Resources::LoadAudio("audio/se/e_bad"));
        EXPECT_EQ(log.Count("warning"), 1);
    }
    // The roots are shared and still name the scratch folder, which is deleted when this test
    // returns.
    Resources::ResetRoots();
}

} // namespace
