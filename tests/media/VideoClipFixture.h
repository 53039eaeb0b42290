// Clips for the video player's tests, made at test time with tools/videoclip, and the page surgery
// that makes the bad ones: an Ogg file split into its pages, changed, and sealed again so that only
// the change is wrong.
#pragma once
#include <string>
#include <vector>

#include "GfxTest.h"
#include "TheoraClipWriter.h"
#include "media/TVideoWindow.h"

struct OggPageBytes_t {
    std::string mBytes;  // header and body
    size_t mHeaderLength = 0;
    int mSerial = 0;
    bool mBeginning = false;
    bool mEnd = false;
};

std::vector<OggPageBytes_t> SplitOggPages(const std::string& file);
std::string JoinOggPages(const std::vector<OggPageBytes_t>& pages);
// Sets the page's checksum for its current bytes.
void SealOggPage(OggPageBytes_t& page);

class VideoRecorder : public TVideoWindowDataListener {
public:
    void OnLoopEnd(int32_t passes) override { mPasses.push_back(passes); }
    std::vector<int32_t> mPasses;
};

class VideoTest : public GfxTest {
protected:
    // Writes the clip under assets/ and answers its resource name.
    std::string SaveClip(const std::string& name, const ClipShape_t& shape) const;
    std::string SaveBytes(const std::string& name, const std::string& bytes) const;
    // Draws the texture at the top-left corner over the cleared screen.
    void DrawFrame(const TexturePtr& texture);
    // The log's lines that the player wrote.
    std::vector<std::string> PlayerLogLines() const;
};
