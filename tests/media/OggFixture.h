// Ogg Vorbis fixtures made at test time with libvorbisenc: a file of tone and silence segments.
#pragma once
#include <string>
#include <vector>

struct ToneSegment_t {
    float mFrequency = 0.0f;  // Hz; 0 is silence
    float mSeconds = 0.0f;
    float mAmplitude = 0.5f;
};

// Writes the segments one after another; false when the file cannot be written.
bool WriteToneOgg(const std::string& path, const std::vector<ToneSegment_t>& segments, int channels = 1,
                  int rate = 44100);
