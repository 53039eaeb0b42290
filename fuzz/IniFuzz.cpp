// INI files: the parser itself (every section and key read back through the typed getters), then a
// particle system built from the same file, run and drawn for a second as the game runs one.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/IniFile.h"
#include "gfx/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    // A tiny particle image: a software renderer drawing hundreds of big ones is slow, not wrong.
    static const uint8_t kDot[] = {1, 1, 1, 1};
    static const bool dotMade = FuzzWritePicture("fx/dot", 2, 2, kDot, 2);
    (void)dotMade;
    FuzzWrite("particles/fuzz.ini", data, size);
    IniFile_t file;
    file.Load("particles/fuzz.ini", true);
    for (const auto& [name, section] : file.mSections)
        for (const auto& [key, value] : section.mKeys) {
            std::string text;
            section.GetString(key, "", text);
            section.GetInt(key, 0);
            section.GetFloat(key, 0.0f);
            section.GetHex(key, 0);
        }
    // Merging the same bytes again must not change what is held.
    const size_t sections = file.mSections.size();
    file.Parse(reinterpret_cast<const char*>(data), size, false);
    if (file.mSections.size() != sections) abort();

    ParticleSystem particles("particles/fuzz.ini");
    particles.mStopped = false;
    // As the particle object runs it: emitting twice a frame, moving once, drawing.
    for (int step = 0; step < 20; ++step) {
        particles.Update(0.05f);
        particles.MoveParticles(0.05f);
        particles.Update(0.05f);
        particles.Render(1.0f);
    }
    FuzzEndInput();
    return 0;
}
