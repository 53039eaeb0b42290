#include "media/TVideoWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "app/TLog.h"
#include "gfx/ImageFile.h"
#include "gfx/TTexture.h"

namespace {
constexpr uint32_t kFeedBytes = 4096;
// Larger frames than any texture can hold only come from a damaged header, and the decoder would
// try to allocate them.
constexpr uint32_t kLargestFrame = 4096;
// A frame being played costs about four times a picture's pixel: the decoder's reference frames,
// the copy of the last one, its texture and the alpha map. It is counted so among the pictures.
constexpr uint64_t kFramePixelWeight = 4;
// The clips held whole in memory by all players together; one clip may be kMaxMediaFileBytes.
constexpr int64_t kMaxClipBytesInAll = 96 << 20;
int64_t sClipBytesHeld = 0;

// The clips held in memory, by path: players of one clip share its bytes, so that a room of many
// objects naming one clip holds it once.
std::map<std::string, std::weak_ptr<const ClipBytes_t>>& HeldClips()
{
    static std::map<std::string, std::weak_ptr<const ClipBytes_t>> held;
    return held;
}

std::shared_ptr<const ClipBytes_t> HeldClip(const std::string& path, int64_t size)
{
    auto it = HeldClips().find(path);
    if (it == HeldClips().end()) return nullptr;
    std::shared_ptr<const ClipBytes_t> clip = it->second.lock();
    // A file changed since it was read is read again.
    if (!clip || static_cast<int64_t>(clip->mBytes.size()) != size) return nullptr;
    return clip;
}

std::shared_ptr<const ClipBytes_t> KeepClip(const std::string& path, std::shared_ptr<ClipBytes_t> bytes)
{
    bytes->mPath = path;
    bytes->mCounted = true;
    sClipBytesHeld += static_cast<int64_t>(bytes->mBytes.size());
    std::shared_ptr<const ClipBytes_t> clip = std::move(bytes);
    HeldClips()[path] = clip;
    return clip;
}

int32_t Clamp255(int32_t value)
{
    return std::clamp(value, 0, 255);
}

int MaskShift(uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Theora's header packets have the top bit set; only a restart brings them to the decoder again.
bool IsHeaderPacket(const ogg_packet& packet)
{
    return packet.bytes > 0 && (packet.packet[0] & 0x80) != 0;
}
}  // namespace

VideoRgb_t VideoYCbCrToRgb(int32_t y, int32_t cb, int32_t cr)
{
    const int32_t luma = 9535 * (y - 15);
    const int32_t u = cb - 128;
    const int32_t v = cr - 128;
    return {Clamp255((luma + 13074 * v) >> 13), Clamp255((luma - 3203 * u - 6660 * v) >> 13),
            Clamp255((luma + 16531 * u) >> 13)};
}

int32_t VideoMatteAlpha(int32_t y, int32_t cr)
{
    return Clamp255((9535 * (y - 15) + 13074 * (cr - 128)) >> 13);
}

TVideoWindow::TVideoWindow()
{
    th_info_init(&mInfo);
    th_comment_init(&mComment);
    ogg_sync_init(&mSync);
    mSyncReady = true;
}

TVideoWindow::~TVideoWindow()
{
    Close();
    mAlphaMap.clear();
    mMask.Reset();
    mFile.Close();
}

ClipBytes_t::~ClipBytes_t()
{
    if (!mCounted) return;
    sClipBytesHeld -= static_cast<int64_t>(mBytes.size());
    auto it = HeldClips().find(mPath);
    if (it != HeldClips().end() && it->second.expired()) HeldClips().erase(it);
}

void TVideoWindow::SetMask(const TexturePtr& mask, int32_t offsetX, int32_t offsetY)
{
    mMask = mask;
    mMaskOffsetX = offsetX;
    mMaskOffsetY = offsetY;
}

void TVideoWindow::FreeDecoder()
{
    ReturnPicturePixels(mClaimedPixels);
    if (mDecoder) th_decode_free(mDecoder);
    mDecoder = nullptr;
    if (mSetup) th_setup_free(mSetup);
    mSetup = nullptr;
}

void TVideoWindow::FreeOgg()
{
    if (mStreamReady) ogg_stream_clear(&mStream);
    mStreamReady = false;
    if (mSyncReady) ogg_sync_clear(&mSync);
    mSyncReady = false;
}

void TVideoWindow::Close()
{
    FreeDecoder();
    th_info_clear(&mInfo);
    th_comment_clear(&mComment);
    FreeOgg();
    mClip.reset();
    mFrameData.clear();
    mSize = 0;
    mReadPosition = 0;
    mHeadersRead = 0;
}

void TVideoWindow::ResetPlayback()
{
    mPlaying = true;
    mFrameDuration = 0.0f;
    mCurrentTime = 0.0f;
    mTargetTime = 0.0f;
    mLevel = 0;
    mMaximumLevel = 0;
    mPendingChange = 0;
    mFramesDecoded = 0;
    mFramesDropped = 0;
    mRestarted = false;
    mStreamEnded = false;
    mCutNoted = false;
    mPasses = 0;
    mMaskHit = false;
    mFrameReady = false;
    mAlphaMap.clear();
}

// Said once a clip: every pass of a looping clip ends at the same cut.
void TVideoWindow::NoteCut()
{
    if (mCutNoted) return;
    mCutNoted = true;
    TLog::Instance()->Write("TVideoWindow : %s is cut short; each pass ends at the cut", mFileName.c_str());
}

void TVideoWindow::Refuse(const char* why)
{
    TLog::Instance()->Write("TVideoWindow : %s %s", mFileName.c_str(), why);
    mPlaying = false;
}

float TVideoWindow::Open(const std::string& name)
{
    if (!mFile.OpenShared(name, false)) {
        TLog::Instance()->Debug("TVideoWindow : error opening file %s", name.c_str());
        mPlaying = false;
        return 0.0f;
    }
    // A player opened again starts from a clean state.
    Close();
    th_info_init(&mInfo);
    th_comment_init(&mComment);
    ogg_sync_init(&mSync);
    mSyncReady = true;
    ResetPlayback();
    mFileName = name;
    const int64_t size = mFile.GetSize();
    if (size > kMaxMediaFileBytes) {
        mFile.Close();
        Refuse("is larger than a clip may be: not read");
        return 0.0f;
    }
    mClip = HeldClip(mFile.GetPath(), size);
    if (!mClip && size > 0 && sClipBytesHeld + size > kMaxClipBytesInAll) {
        mFile.Close();
        SayRefusedOnce(name,
                       "TVideoWindow : %s is %lld bytes; with the %lld of the clips playing it would pass the %lld "
                       "they may hold in all: not played",
                       name.c_str(), static_cast<long long>(size), static_cast<long long>(sClipBytesHeld),
                       static_cast<long long>(kMaxClipBytesInAll));
        mPlaying = false;
        return 0.0f;
    }
    bool read = size >= 0;
    if (!mClip && read) {
        auto bytes = std::make_shared<ClipBytes_t>(static_cast<size_t>(size));
        read = size == 0 || mFile.Read(bytes->mBytes.data(), static_cast<int32_t>(size)) == 1;
        if (read) mClip = KeepClip(mFile.GetPath(), std::move(bytes));
    }
    mFile.Close();
    if (!read) {
        Refuse("cannot be read");
        return 0.0f;
    }
    mSize = static_cast<uint32_t>(size);
    if (!ReadHeaders()) return 0.0f;
    return static_cast<float>(mInfo.fps_numerator) / static_cast<float>(mInfo.fps_denominator);
}

bool TVideoWindow::ReadPage()
{
    while (ogg_sync_pageout(&mSync, &mPage) != 1) {
        if (mReadPosition >= mSize) return false;
        const uint32_t count = std::min(kFeedBytes, mSize - mReadPosition);
        char* buffer = ogg_sync_buffer(&mSync, count);
        if (!buffer) return false;
        memcpy(buffer, mClip->mBytes.data() + mReadPosition, count);
        ogg_sync_wrote(&mSync, count);
        mReadPosition += count;
    }
    return true;
}

void TVideoWindow::GiveStreamPage()
{
    if (ogg_page_serialno(&mPage) != mStream.serialno) return;
    mStreamEnded = ogg_page_eos(&mPage) != 0;
    ogg_stream_pagein(&mStream, &mPage);
}

bool TVideoWindow::ReadHeaders()
{
    if (!FindTheoraStream() || !ReadHeaderPackets() || !MakeDecoder()) {
        mPlaying = false;
        return false;
    }
    return true;
}

// The first stream whose opening packet is a Theora identification header is the video; the
// others (audio, say) are passed over.
bool TVideoWindow::FindTheoraStream()
{
    bool page = ReadPage();
    while (page && ogg_page_bos(&mPage)) {
        ogg_stream_state candidate;
        ogg_stream_init(&candidate, ogg_page_serialno(&mPage));
        ogg_stream_pagein(&candidate, &mPage);
        ogg_packet packet;
        if (mHeadersRead == 0 && ogg_stream_packetout(&candidate, &packet) == 1 &&
            th_decode_headerin(&mInfo, &mComment, &mSetup, &packet) > 0) {
            mStream = candidate;
            mStreamReady = true;
            mHeadersRead = 1;
        } else {
            ogg_stream_clear(&candidate);
        }
        page = ReadPage();
    }
    if (mHeadersRead == 0) {
        Refuse("is not a Theora clip");
        return false;
    }
    if (page) GiveStreamPage();
    return true;
}

bool TVideoWindow::ReadHeaderPackets()
{
    while (mHeadersRead < 3) {
        const int got = ogg_stream_packetout(&mStream, &mPacket);
        if (got < 0) {
            Refuse("has a damaged header");
            return false;
        }
        if (got == 1) {
            // A header the decoder rejects leaves nothing a decoder could be made from.
            if (th_decode_headerin(&mInfo, &mComment, &mSetup, &mPacket) <= 0) {
                Refuse("has a damaged header");
                return false;
            }
            ++mHeadersRead;
            continue;
        }
        if (!ReadPage()) {
            Refuse("is cut short");
            return false;
        }
        GiveStreamPage();
    }
    return true;
}

bool TVideoWindow::MakeDecoder()
{
    if (mInfo.pixel_fmt != TH_PF_420) {
        Refuse("is not 4:2:0, the only chroma layout played");
        return false;
    }
    if (mInfo.frame_width > kLargestFrame || mInfo.frame_height > kLargestFrame || mInfo.pic_width == 0 ||
        mInfo.pic_height == 0 || mInfo.pic_x + mInfo.pic_width > mInfo.frame_width ||
        mInfo.pic_y + mInfo.pic_height > mInfo.frame_height || mInfo.fps_numerator == 0 || mInfo.fps_denominator == 0) {
        Refuse("has a damaged header");
        return false;
    }
    if (!ClaimPicturePixels(mFileName, "clip", mInfo.frame_width, mInfo.frame_height, kFramePixelWeight,
                            mClaimedPixels)) {
        mPlaying = false;
        return false;
    }
    mDecoder = th_decode_alloc(&mInfo, mSetup);
    th_setup_free(mSetup);
    mSetup = nullptr;
    if (!mDecoder) {
        Refuse("has a damaged header");
        return false;
    }
    mFrameDuration = static_cast<float>(mInfo.fps_denominator) / static_cast<float>(mInfo.fps_numerator);
    int maximum = 0;
    th_decode_ctl(mDecoder, TH_DECCTL_GET_PPLEVEL_MAX, &maximum, sizeof(maximum));
    mMaximumLevel = maximum;
    mLevel = maximum;
    th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &mLevel, sizeof(mLevel));
    return true;
}

bool TVideoWindow::NextPacketOfPass()
{
    for (;;) {
        const int got = ogg_stream_packetout(&mStream, &mPacket);
        if (got < 0) {
            // A hole in the data ends the pass; the frames before it have played.
            NoteCut();
            mPlaying = false;
            return false;
        }
        if (got == 1) {
            if (IsHeaderPacket(mPacket)) continue;
            return true;
        }
        if (!ReadPage()) {
            // Only the stream's last page carries the end mark: without it the clip was cut short.
            if (!mStreamEnded) NoteCut();
            mPlaying = false;
            return false;
        }
        GiveStreamPage();
    }
}

bool TVideoWindow::NextPacket()
{
    if (NextPacketOfPass()) return true;
    ++mPasses;
    if (mDataListener) mDataListener->OnLoopEnd(mPasses);
    if (mLoopLimit != -1 && mPasses >= mLoopLimit) {
        mPlaying = false;
        return false;
    }
    Restart();
    if (NextPacketOfPass()) {
        mPlaying = true;
        return true;
    }
    // Without this the clip would restart for ever without a frame.
    Refuse("gives no frame when it starts again; it stops");
    return false;
}

// Sync and stream start over together, so the jump back to the first byte is never taken for a
// hole; the decoder counts the new pass's frames from the start.
void TVideoWindow::Restart()
{
    mReadPosition = 0;
    mCurrentTime = 0.0f;
    mTargetTime = 0.0f;
    mRestarted = true;
    mStreamEnded = false;
    ogg_sync_reset(&mSync);
    ogg_stream_reset(&mStream);
    // The granule position of the first frame, a key frame: streams from version 3.2.1 on count
    // key frames from 1.
    const bool countsFromOne = mInfo.version_major > 3 ||
                               (mInfo.version_major == 3 &&
                                (mInfo.version_minor > 2 || (mInfo.version_minor == 2 && mInfo.version_subminor >= 1)));
    ogg_int64_t first = static_cast<ogg_int64_t>(countsFromOne ? 1 : 0) << mInfo.keyframe_granule_shift;
    th_decode_ctl(mDecoder, TH_DECCTL_SET_GRANPOS, &first, sizeof(first));
}

void TVideoWindow::ApplyPendingLevel()
{
    if (mPendingChange == 0) return;
    mLevel += mPendingChange;
    if (mLevel >= 0 && mLevel < 8) th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &mLevel, sizeof(mLevel));
    mPendingChange = 0;
}

// The decoder's own planes stay valid only until its next packet: one that repeats the frame after
// a change of the post-processing level leaves them pointing at freed memory. So each new frame is
// copied out at once and the copies read from that.
void TVideoWindow::KeepFrame()
{
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(mDecoder, planes) != 0 || !planes[0].data || !planes[1].data || !planes[2].data) return;
    size_t total = 0;
    for (int i = 0; i < 3; ++i) total += static_cast<size_t>(planes[i].width) * planes[i].height;
    mFrameData.resize(total);
    unsigned char* at = mFrameData.data();
    for (int i = 0; i < 3; ++i) {
        mFrame[i] = {planes[i].width, planes[i].height, planes[i].width, at};
        for (int row = 0; row < planes[i].height; ++row, at += planes[i].width)
            memcpy(at, planes[i].data + static_cast<ptrdiff_t>(row) * planes[i].stride, planes[i].width);
    }
}

void TVideoWindow::DecodePacket(bool* reached)
{
    if (mPacket.granulepos >= 0)
        th_decode_ctl(mDecoder, TH_DECCTL_SET_GRANPOS, &mPacket.granulepos, sizeof(mPacket.granulepos));
    ogg_int64_t granule = 0;
    if (th_decode_packetin(mDecoder, &mPacket, &granule) != 0) return;
    KeepFrame();
    float time = -1.0f;
    if (granule >= 0)
        time = static_cast<float>(static_cast<double>(th_granule_frame(mDecoder, granule) + 1) * mInfo.fps_denominator /
                                  mInfo.fps_numerator);
    ++mFramesDecoded;
    mCurrentTime = time;
    if (time >= mTargetTime) {
        *reached = true;
        return;
    }
    ++mFramesDropped;
    mPendingChange = mLevel > 0 ? -1 : 0;
}

bool TVideoWindow::DecodeUntil(float t)
{
    if (!mPlaying || !mDecoder) return false;
    mTargetTime = t;
    bool reached = false;
    while (!reached && NextPacket()) {
        ApplyPendingLevel();
        DecodePacket(&reached);
    }
    const float lead = mCurrentTime - mTargetTime;
    if (lead > mFrameDuration)
        mPendingChange = mLevel < mMaximumLevel ? 1 : 0;
    else if (lead < mFrameDuration)
        mPendingChange = mLevel > 0 ? -1 : 0;
    return true;
}

uint32_t TVideoWindow::GetPictureWidth() const
{
    return mAlphaMode ? mInfo.pic_width / 2 : mInfo.pic_width;
}

uint32_t TVideoWindow::GetPictureHeight() const
{
    return mInfo.pic_height;
}

int32_t TVideoWindow::AlphaAt(uint32_t x, uint32_t y) const
{
    if (y >= mAlphaMap.size() || x >= mAlphaMap[y].size()) return 0;
    return mAlphaMap[y][x];
}

// Locks the target and finds where its own format keeps each channel; false when there is nothing
// to copy or the format is not one of 32-bit words.
bool TVideoWindow::BeginCopy(const TexturePtr& target, int width, bool buildAlphaMap, th_ycbcr_buffer planes,
                             Target_t* out)
{
    if (!mDecoder || !target || !target->GetSdlTexture()) return false;
    uint32_t format = 0;
    if (SDL_QueryTexture(target->GetSdlTexture(), &format, nullptr, nullptr, nullptr) != 0) return false;
    int bpp = 0;
    uint32_t r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) || bpp != 32) {
        if (!mFormatWarned)
            TLog::Instance()->Write("TVideoWindow : %s: the frame texture is not of 32-bit pixels", mFileName.c_str());
        mFormatWarned = true;
        return false;
    }
    if (mFrameData.empty()) return false;  // no frame decoded yet
    for (int i = 0; i < 3; ++i) planes[i] = mFrame[i];
    void* pixels = nullptr;
    if (!target->Lock(&pixels, &out->pitch)) return false;
    out->pixels = static_cast<uint32_t*>(pixels);
    out->layout = {MaskShift(r), MaskShift(g), MaskShift(b), MaskShift(a), a != 0};
    // A texture smaller than the picture takes what fits.
    out->width = std::min(width, target->GetWidth());
    out->height = std::min(static_cast<int>(mInfo.pic_height), target->GetHeight());
    if (buildAlphaMap)
        mAlphaMap.assign(static_cast<size_t>(out->height), std::vector<int32_t>(static_cast<size_t>(out->width), 0));
    return true;
}

namespace {
uint32_t PackPixel(const VideoRgb_t& rgb, int32_t alpha, int rShift, int gShift, int bShift, int aShift, bool hasAlpha)
{
    uint32_t word = static_cast<uint32_t>(rgb.r) << rShift | static_cast<uint32_t>(rgb.g) << gShift |
                    static_cast<uint32_t>(rgb.b) << bShift;
    if (hasAlpha) word |= static_cast<uint32_t>(alpha) << aShift;
    return word;
}

int32_t Sample(const th_img_plane& plane, uint32_t x, uint32_t y)
{
    return plane.data[static_cast<ptrdiff_t>(y) * plane.stride + x];
}
}  // namespace

void TVideoWindow::CopyFrame(const TexturePtr& target, bool buildAlphaMap)
{
    mAlphaMode = false;
    th_ycbcr_buffer planes;
    Target_t out;
    if (!BeginCopy(target, static_cast<int>(mInfo.pic_width), buildAlphaMap, planes, &out)) return;
    const PixelLayout_t& l = out.layout;
    for (int row = 0; row < out.height; ++row) {
        const uint32_t py = mInfo.pic_y + row;
        uint32_t* line = out.pixels + static_cast<ptrdiff_t>(row) * out.pitch;
        for (int column = 0; column < out.width; ++column) {
            const uint32_t px = mInfo.pic_x + column;
            const VideoRgb_t rgb = VideoYCbCrToRgb(Sample(planes[0], px, py), Sample(planes[1], px / 2, py / 2),
                                                   Sample(planes[2], px / 2, py / 2));
            line[column] = PackPixel(rgb, 255, l.r, l.g, l.b, l.a, l.hasAlpha);
            if (buildAlphaMap) mAlphaMap[row][column] = 255;
        }
    }
    target->Unlock();
    mFrameReady = true;
}

void TVideoWindow::CopyFrameAlpha(const TexturePtr& target, bool buildAlphaMap)
{
    mAlphaMode = true;
    mMaskHit = false;
    const int maskWidth = mMask ? mMask->GetWidth() : 0;
    const int maskHeight = mMask ? mMask->GetHeight() : 0;
    const uint32_t width = mInfo.pic_width / 2;
    th_ycbcr_buffer planes;
    Target_t out;
    if (!BeginCopy(target, static_cast<int>(width), buildAlphaMap, planes, &out)) return;
    const PixelLayout_t& l = out.layout;
    for (int row = 0; row < out.height; ++row) {
        const uint32_t py = mInfo.pic_y + row;
        uint32_t* line = out.pixels + static_cast<ptrdiff_t>(row) * out.pitch;
        for (int column = 0; column < out.width; ++column) {
            const uint32_t px = mInfo.pic_x + column;
            const uint32_t mx = px + width;
            const VideoRgb_t rgb = VideoYCbCrToRgb(Sample(planes[0], px, py), Sample(planes[1], px / 2, py / 2),
                                                   Sample(planes[2], px / 2, py / 2));
            int32_t alpha = VideoMatteAlpha(Sample(planes[0], mx, py), Sample(planes[2], mx / 2, py / 2));
            if (mMask) {
                const int32_t maskX = mMaskOffsetX + column;
                const int32_t maskY = mMaskOffsetY + row;
                if (maskX < 0 || maskY < 0 || maskX > maskWidth - 1 || maskY > maskHeight - 1) {
                    alpha = 0;
                } else {
                    alpha = static_cast<int32_t>(alpha * (255 - mMask->GetAlphaAt(maskX, maskY)) / 255.0);
                    if (alpha != 0) mMaskHit = true;
                }
            }
            line[column] = PackPixel(rgb, alpha, l.r, l.g, l.b, l.a, l.hasAlpha);
            if (buildAlphaMap) mAlphaMap[row][column] = alpha;
        }
    }
    target->Unlock();
    mFrameReady = true;
}
