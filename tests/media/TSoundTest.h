// The base of the sound tests: fixture .ogg files under a fresh assets/, the sound manager made with
// its audio thread off so that a test runs the streaming passes itself, and helpers that run passes
// until the mixer, which plays in real time even on the null backend, has reached a state.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "OggFixture.h"
#include "THeadlessTest.h"

class TSoundManager;
class TAlSoundInfo;

class TSoundTest : public THeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes assets/sounds/<name>.ogg; the name in a sound entry is then "sounds/<name>".
    void WriteTone(const std::string& name, const std::vector<ToneSegment_t>& segments, int channels = 1);
    void WriteSoundsXml(const std::string& body);         // the children of the root element
    TSoundManager* LoadManager(const std::string& body);  // writes "sounds.xml" and loads it

    // One streaming pass, then one manager step of dt.
    void Step(float dt = 0.0f);
    // Steps with dt 0 until the condition holds, for at most the given real seconds; the mixer needs
    // real time to play a sound to its end.
    bool PumpUntil(const std::function<bool()>& condition, float seconds = 5.0f);
    // Steps until the condition holds (or for the given real seconds at most), counting how often a
    // streaming pass ended a play of the entry.
    int CountEnds(TAlSoundInfo* entry, const std::function<bool()>& until, float seconds = 5.0f);
    std::string ReadLog() const;

    TSoundManager* mManager = nullptr;
};

inline const std::vector<ToneSegment_t> kBeep = {{1000.0f, 0.05f}};  // shorter than one buffer
inline const std::vector<ToneSegment_t> kLong = {{440.0f, 4.0f}};    // outlasts any test
