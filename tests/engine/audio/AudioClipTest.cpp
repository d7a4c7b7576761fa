// AudioClip: names, formats and lengths read from real files, bad files refused, and
// clips whose file comes later.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Binary mode keeps every byte as given where text mode would rewrite line ends. The stream
    // closes when the function returns, so a caller can load the file at once.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A frame is one sample per channel, so the vector holds frames * channels interleaved samples:
// 22050 stereo frames make 44100 values.
std::vector<std::int16_t> Silence(int frames, int channels) {
    return std::vector<std::int16_t>(static_cast<size_t>(frames * channels), 0);
}

TEST(AudioClip, LoadsAWavFileWithItsLengthAndTheFileNameAsName) {
    testing_support::TempDirectory dir;
    const auto samples = Silence(22050, 2);  // half a second of stereo at 44.1 kHz
    WriteFile(dir / "jump.wav", EncodeWav(44100, 2, samples));

    const auto clip = AudioClip::Load(dir / "jump.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "jump");
    EXPECT_EQ(clip->Format(), AudioFormat::Wav);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->Channels(), 2);
    // Length counts frames, not samples: 22050 / 44100 is 0.5, while forgetting the two channels
    // would give 1.0.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_EQ(AudioClip::Load(dir / "jump.wav", "Jump")->Name(), "Jump");
}

TEST(AudioClip, SkipsChunksBeforeTheDataAndCountsWhatATruncatedFileHolds) {
    auto bytes = EncodeWav(8000, 1, Silence(8000, 1));
    // A LIST chunk of odd length (padded) between "fmt " and "data".
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the "data" chunk starts in the 44-byte header. The chunk declares 3 bytes
    // but takes 4 with its pad, so a reader that skips only 3 lands on the pad and misses "data".
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    auto clip = AudioClip::FromBytes("listed", bytes);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);

    // The data chunk still declares 16000 bytes but only 8000 remain, so the length has to come
    // from what is there: 4000 frames / 8000 Hz is 0.5 s.
    bytes.resize(bytes.size() - 4000 * 2);  // lose the second half of the samples
    clip = AudioClip::FromBytes("cut", bytes);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
}

TEST(AudioClip, RefusesWhatIsNotASoundWithOneErrorLine) {
    testing_support::TempDirectory dir;
    WriteFile(dir / "notes.wav", {'h', 'e', 'l', 'l', 'o'});
    auto wavWithoutData = EncodeWav(8000, 1, Silence(10, 1));
    // 36 bytes keep the format chunk and drop the data chunk's header, so the format is known but
    // there are no samples.
    wavWithoutData.resize(36);
    const std::vector<std::uint8_t> fakeOgg = {'O', 'g', 'g', 'S', 0, 0, 0, 0};

    testing_support::LogCapture log;
    EXPECT_FALSE(AudioClip::Load(dir / "missing.wav"));
    EXPECT_FALSE(AudioClip::Load(dir / "notes.wav"));
    EXPECT_FALSE(AudioClip::FromBytes("short", wavWithoutData));
    EXPECT_FALSE(AudioClip::FromBytes("fake", fakeOgg));
    ASSERT_EQ(log.errors.size(), 4u);
    // rfind with position 0 can match only at the start of the line, which makes this a prefix
    // test.
    for (const std::string& line : log.errors) EXPECT_EQ(line.rfind("[audio] ", 0), 0u) << line;
}

TEST(AudioClip, FromSamplesMakesAPlayableWav) {
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    const auto clip = AudioClip::FromSamples("beep", 6, 1, samples);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
    const auto& bytes = clip->Bytes();
    ASSERT_EQ(bytes.size(), 44u + samples.size() * 2);
    // The samples follow the header, little-endian.
    EXPECT_EQ(bytes[44 + 6], 0xFF);
    // Sample 3 is 32767, or 0x7FFF, and starts 3 * 2 = 6 bytes past the header, low byte first.
    EXPECT_EQ(bytes[44 + 7], 0x7F);
    // Sample 4 is -32768, or 0x8000 in two's complement.
    EXPECT_EQ(bytes[44 + 8], 0x00);
    EXPECT_EQ(bytes[44 + 9], 0x80);
}

TEST(AudioClip, AnAwaitedClipAsksForItsFileOnceAndTakesItOrIsLost) {
    int asked = 0;
    const auto clip = AudioClip::Awaited("music", [&asked] { ++asked; });
    EXPECT_TRUE(clip->IsAwaited());
    EXPECT_EQ(clip->Name(), "music");
    EXPECT_DOUBLE_EQ(clip->Length(), 0.0);
    clip->Want();
    clip->Want();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(clip->Arrive(EncodeWav(8000, 1, Silence(4000, 1)), "music.wav"));
    EXPECT_FALSE(clip->IsAwaited());
    EXPECT_FALSE(clip->IsLost());
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_EQ(clip->Format(), AudioFormat::Wav);
    // The refused file lasts 1.0 s, so the unchanged 0.5 below shows that the first sound was
    // kept.
    EXPECT_FALSE(clip->Arrive(EncodeWav(8000, 1, Silence(8000, 1)), "again.wav")) << "a clip took a second file";
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);

    // Capturing starts after the refused second file, so the two lines counted below belong to the
    // two lost clips alone.
    testing_support::LogCapture log;
    const auto garbled = AudioClip::Awaited("garbled", [] {});
    EXPECT_FALSE(garbled->Arrive({'n', 'o', 'p', 'e'}, "garbled.ogg"));
    EXPECT_TRUE(garbled->IsLost());
    const auto unreachable = AudioClip::Awaited("unreachable", [&asked] { ++asked; });
    unreachable->Lose("cannot fetch unreachable.ogg");
    unreachable->Lose("cannot fetch unreachable.ogg");
    unreachable->Want();
    EXPECT_TRUE(unreachable->IsLost());
    // The counter is shared with the first clip, whose single request is the 1 seen here.
    EXPECT_EQ(asked, 1) << "a lost clip still asks for its file";
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("garbled.ogg"), std::string::npos) << log.errors[0];
    EXPECT_EQ(log.errors[1], "[audio] cannot fetch unreachable.ogg");
}

}  // namespace
}  // namespace engine
