// Proof that sound is really produced: OpenAL Soft's wave writer captures the mix to a file while the
// game's audio thread streams, and the fixture's sine is looked for in the capture at the time the
// requests say. These run in real time, as the mixer does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "TSoundTest.h"
#include "media/TSoundManager.h"

namespace {
const float kTone = 1000.0f;
const int kRate = 44100;
const int kBlock = kRate / 100;  // 10 ms

// OpenAL Soft reads its configuration once per process, so the capture file has one fixed place for
// the whole run; every test opens the device anew, which starts the file over.
std::string gCaptureFolder;

class CaptureEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/vorlin-capture-XXXXXX";
        gCaptureFolder = mkdtemp(pattern);
        std::ofstream(gCaptureFolder + "/alsoft.conf") << "[general]\ndrivers=wave\nchannels=stereo\n"
                                                       << "sample-type=int16\nfrequency=" << kRate << "\n"
                                                       << "[wave]\nfile=" << gCaptureFolder << "/capture.wav\n";
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(gCaptureFolder, ignored);
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CaptureEnvironment());

struct Capture_t {
    int mChannels = 0;
    int mRate = 0;
    std::vector<float> mLeft;  // -1..1
};

uint32_t ReadU32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t ReadU16(const std::string& b, size_t at)
{
    uint16_t v = 0;
    memcpy(&v, b.data() + at, 2);
    return v;
}

bool ReadWave(const std::string& path, Capture_t& capture)
{
    std::string bytes = ReadWholeFile(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            capture.mChannels = ReadU16(bytes, body + 2);
            capture.mRate = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU16(bytes, body + 14);
        } else if (id == "data") {
            if (bits != 16 || capture.mChannels <= 0) return false;
            size_t end = std::min(bytes.size(), body + size);
            if (size == 0) end = bytes.size();  // a header the writer never finished
            size_t frame = 2 * static_cast<size_t>(capture.mChannels);
            for (size_t p = body; p + frame <= end; p += frame)
                capture.mLeft.push_back(static_cast<int16_t>(ReadU16(bytes, p)) / 32768.0f);
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

// The amplitude of one frequency over a block, by Goertzel's recurrence.
float ToneAmplitude(const std::vector<float>& samples, size_t start, size_t count, float frequency, int rate)
{
    double w = 2.0 * M_PI * frequency / rate;
    double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = start; i < start + count; ++i) {
        double s = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / count);
}

struct Burst_t {
    float mStart = 0.0f;  // seconds from the device's opening
    float mLength = 0.0f;
};

// Runs of 10 ms blocks that carry the tone clearly above a neighbouring frequency.
std::vector<Burst_t> FindToneBursts(const Capture_t& capture)
{
    std::vector<Burst_t> bursts;
    bool inside = false;
    size_t blocks = capture.mLeft.size() / kBlock;
    for (size_t b = 0; b < blocks; ++b) {
        float tone = ToneAmplitude(capture.mLeft, b * kBlock, kBlock, kTone, capture.mRate);
        float other = ToneAmplitude(capture.mLeft, b * kBlock, kBlock, kTone * 0.7f, capture.mRate);
        bool heard = tone > 0.05f && tone > 5.0f * other;
        float time = static_cast<float>(b) * kBlock / capture.mRate;
        if (heard && !inside) bursts.push_back({time, 0.0f});
        if (heard) bursts.back().mLength = time + static_cast<float>(kBlock) / capture.mRate - bursts.back().mStart;
        inside = heard;
    }
    return bursts;
}

class SoundCaptureTest : public TSoundTest {
protected:
    void SetUp() override
    {
        TSoundTest::SetUp();
        TSoundManager::SetAudioThreadEnabled(true);  // the real streaming, on its own thread
        setenv("ALSOFT_CONF", (gCaptureFolder + "/alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    // Opens the device, runs real-time frames and calls request once at the given time; then closes the
    // device so the capture is complete. Returns the time of the request from the device's opening.
    float RunFrames(const std::string& sounds, float requestAt, float seconds, const std::function<void()>& request)
    {
        uint64_t start = SDL_GetTicks64();
        LoadManager(sounds);
        uint64_t last = SDL_GetTicks64();
        float requested = -1.0f;
        for (;;) {
            uint64_t now = SDL_GetTicks64();
            float elapsed = (now - start) / 1000.0f;
            if (elapsed >= seconds) break;
            if (requested < 0.0f && elapsed >= requestAt) {
                request();
                requested = elapsed;
            }
            mManager->Update((now - last) / 1000.0f);
            last = now;
            SDL_Delay(5);
        }
        DestroySoundManager();
        mManager = nullptr;
        return requested;
    }
    Capture_t ReadCapture()
    {
        Capture_t capture;
        EXPECT_TRUE(ReadWave(gCaptureFolder + "/capture.wav", capture));
        EXPECT_EQ(capture.mRate, kRate);
        return capture;
    }
};

std::string Describe(const std::vector<Burst_t>& bursts)
{
    std::string text;
    for (const Burst_t& b : bursts) text += " [" + std::to_string(b.mStart) + " +" + std::to_string(b.mLength) + "]";
    return text;
}
}  // namespace

TEST_F(SoundCaptureTest, DelayedSoundIsHeardTwoSecondsAfterItsRequestAndWhole)
{
    // 1.5 s: longer than the stream's two buffers, so the thread's refills are heard too.
    WriteTone("tone", {{kTone, 1.5f}});
    float requested = RunFrames(R"(<sound id="late" name="sounds/tone" delay="2" />)", 0.3f, 4.5f,
                                [this] { mManager->PlaySound("late"); });
    ASSERT_GE(requested, 0.0f);
    std::vector<Burst_t> bursts = FindToneBursts(ReadCapture());
    ASSERT_EQ(bursts.size(), 1u) << Describe(bursts);
    EXPECT_NEAR(bursts[0].mStart, requested + 2.0f, 0.15f) << Describe(bursts);
    EXPECT_NEAR(bursts[0].mLength, 1.5f, 0.1f) << Describe(bursts);
}

TEST_F(SoundCaptureTest, LoopOfThreeIsHeardThreeTimes)
{
    WriteTone("blip", {{kTone, 0.3f}, {0.0f, 0.25f}});
    float requested = RunFrames(R"(<sound id="thrice" name="sounds/blip" loop="3" />)", 0.2f, 3.0f,
                                [this] { mManager->PlaySound("thrice"); });
    ASSERT_GE(requested, 0.0f);
    std::vector<Burst_t> bursts = FindToneBursts(ReadCapture());
    ASSERT_EQ(bursts.size(), 3u) << Describe(bursts);
    EXPECT_NEAR(bursts[0].mStart, requested, 0.15f) << Describe(bursts);
    for (const Burst_t& burst : bursts) EXPECT_NEAR(burst.mLength, 0.3f, 0.06f) << Describe(bursts);
    for (size_t i = 1; i < bursts.size(); ++i)
        EXPECT_GE(bursts[i].mStart - bursts[i - 1].mStart, 0.5f) << "each play after the previous one has ended";
}
