// An Ogg Vorbis sound: opened as a stream on the sound device (OpenAL Soft's null backend), played
// once and looping, so that its headers are read and its first buffers decoded, and the end of a
// short file rewinds the loop.
#include <cstdlib>

#include "FuzzSupport.h"
#include "media/TAlDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    // The shared set-up names no sound backend; this target needs the one that plays into nothing.
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string path = FuzzWrite("sounds/fuzz.ogg", data, size);
    TAlDevice* device = GetAlDevice();
    if (device && device->IsOpen()) {
        for (bool looping : {false, true}) {
            const uint32_t stream = device->OpenStream(path);
            if (!stream) break;
            if (const uint32_t source = device->Play(stream, looping, 0.5f)) {
                device->UpdateStreams();
                device->Pause(source, true);
                device->Pause(source, false);
                device->UpdateStreams();
                device->Stop(source);
            }
            device->CloseStream(stream);
        }
    }
    FuzzEndInput();
    return 0;
}
