// Plays an Ogg Theora clip held whole in memory into a streaming texture, opaque or with the alpha
// matte stored beside the picture. It has no clock: its owner advances the clip time and asks for
// the frame at that time, so frames come on time and never ahead of the owner's clock. Passes over
// the clip are counted and the clip restarts until the loop limit; the decoder's post-processing
// follows how well decoding keeps up.
#pragma once
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/File.h"
#include "common/TUncopyable.h"
#include "gfx/TexturePtr.h"

class TVideoWindowDataListener {
public:
    virtual ~TVideoWindowDataListener() = default;
    virtual void OnLoopEnd(int32_t passes) {}  // the end of every pass, counted from 1
};

struct VideoRgb_t {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
};

// The clip's colour conversion in 13-bit fixed point; each channel clamped to 0..255. Black sits at
// Y 15, not 16, as the clips were made for.
VideoRgb_t VideoYCbCrToRgb(int32_t y, int32_t cb, int32_t cr);
// The alpha a matte point gives: the red of its colour.
int32_t VideoMatteAlpha(int32_t y, int32_t cr);

// A clip's file, read whole; players of the same file share it.
struct ClipBytes_t {
    explicit ClipBytes_t(size_t size) : mBytes(size) {}
    ~ClipBytes_t();
    std::vector<unsigned char> mBytes;
    std::string mPath;
    bool mCounted = false;  // in the bytes all clips hold
};

class TVideoWindow : public TUncopyable {
public:
    TVideoWindow();
    ~TVideoWindow();

    // Reads the whole file and its headers; the frame rate, or 0 when the clip cannot be played.
    float Open(const std::string& name);
    // Decodes up to the first frame whose time reaches t (seconds). False once the clip has ended.
    bool DecodeUntil(float t);
    void CopyFrame(const TexturePtr& target, bool buildAlphaMap);
    // The colour of the left half, the alpha of the matte in the right half, cut by the mask.
    void CopyFrameAlpha(const TexturePtr& target, bool buildAlphaMap);
    int32_t AlphaAt(uint32_t x, uint32_t y) const;  // 0 outside the map
    uint32_t GetPictureWidth() const;               // halved in alpha mode
    uint32_t GetPictureHeight() const;
    void Close();

    void SetLoopLimit(int32_t limit) { mLoopLimit = limit; }  // -1 endless
    void SetAlphaMode(bool alpha) { mAlphaMode = alpha; }
    void SetDataListener(TVideoWindowDataListener* listener) { mDataListener = listener; }
    // The video shows only where the mask is transparent; offset is the video's corner in the mask.
    void SetMask(const TexturePtr& mask, int32_t offsetX, int32_t offsetY);

    bool IsPlaying() const { return mPlaying; }
    bool HasRestarted() const { return mRestarted; }
    void ClearRestarted() { mRestarted = false; }
    bool IsFrameReady() const { return mFrameReady; }
    bool IsMaskHit() const { return mMaskHit; }
    // Until the next copy: a mask taken away leaves nothing of the last frame to show.
    void ClearMaskHit() { mMaskHit = false; }
    bool IsAlphaMode() const { return mAlphaMode; }
    int32_t GetPasses() const { return mPasses; }
    int32_t GetFramesDecoded() const { return mFramesDecoded; }
    int32_t GetFramesDropped() const { return mFramesDropped; }
    int32_t GetLevel() const { return mLevel; }
    int32_t GetMaximumLevel() const { return mMaximumLevel; }
    float GetCurrentTime() const { return mCurrentTime; }
    float GetFrameDuration() const { return mFrameDuration; }
    const std::string& GetFileName() const { return mFileName; }

private:
    // Where the converted words go in the target's own pixel format.
    struct PixelLayout_t {
        int r = 16, g = 8, b = 0, a = 24;
        bool hasAlpha = true;
    };
    struct Target_t {
        uint32_t* pixels = nullptr;
        int pitch = 0;  // in pixels
        int width = 0;  // of the visible picture, cut to the texture
        int height = 0;
        PixelLayout_t layout;
    };

    bool ReadPage();
    bool ReadHeaders();
    bool FindTheoraStream();
    bool ReadHeaderPackets();
    bool MakeDecoder();
    void NoteCut();
    void KeepFrame();
    // Gives the page just read to the Theora stream when it is one of its own.
    void GiveStreamPage();
    bool NextPacketOfPass();
    bool NextPacket();
    void Restart();
    void ApplyPendingLevel();
    void DecodePacket(bool* reached);
    bool BeginCopy(const TexturePtr& target, int width, bool buildAlphaMap, th_ycbcr_buffer planes, Target_t* out);
    void Refuse(const char* why);
    void ResetPlayback();
    void FreeDecoder();
    void FreeOgg();

    bool mPlaying = true;
    uint32_t mReadPosition = 0;
    ogg_sync_state mSync{};
    ogg_page mPage{};
    ogg_packet mPacket{};
    ogg_stream_state mStream{};
    bool mSyncReady = false;
    bool mStreamReady = false;
    int32_t mHeadersRead = 0;
    th_info mInfo{};
    th_comment mComment{};
    th_dec_ctx* mDecoder = nullptr;
    th_setup_info* mSetup = nullptr;
    float mFrameDuration = 0.0f;
    float mCurrentTime = 0.0f;
    int32_t mLevel = 0;
    int32_t mMaximumLevel = 0;
    int32_t mPendingChange = 0;  // -1, 0 or +1, applied before the next packet
    int32_t mFramesDecoded = 0;
    int32_t mFramesDropped = 0;
    std::shared_ptr<const ClipBytes_t> mClip;
    uint32_t mSize = 0;
    float mTargetTime = 0.0f;
    bool mRestarted = false;  // the owner clears it
    std::string mFileName;
    File_t mFile;
    int32_t mLoopLimit = 1;
    int32_t mPasses = 0;
    bool mAlphaMode = false;
    bool mMaskHit = false;
    bool mFrameReady = false;
    int32_t mMaskOffsetX = 0;
    int32_t mMaskOffsetY = 0;
    TexturePtr mMask;
    TVideoWindowDataListener* mDataListener = nullptr;
    std::vector<std::vector<int32_t>> mAlphaMap;
    bool mFormatWarned = false;
    std::vector<unsigned char> mFrameData;  // the last decoded frame's planes, copied out of the decoder
    th_ycbcr_buffer mFrame = {};            // pointing into mFrameData
    bool mStreamEnded = false;              // the last page read of the stream carried the end mark
    bool mCutNoted = false;
    uint64_t mClaimedPixels = 0;  // of the pictures' budget, while a decoder is made
};
