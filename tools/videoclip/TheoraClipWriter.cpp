/*
 * Builds a whole Ogg Theora file in memory and, on request, stores it on disk. WriteTheoraClip
 * gets its bytes from MakeTheoraClip, which sets up the encoder, writes the header packets and
 * then encodes one flat-colour frame after another. Packets pass through an Ogg stream, and the
 * pages that come out are appended to one string. The headers must be drawn from the encoder
 * before the first frame goes in. An empty string signals failure to the caller.
 */
#include "TheoraClipWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cstdio>
#include <cstring>

namespace {
// The two serials must differ, since a demuxer tells the pages of interleaved streams apart by
// them.
constexpr int kTheoraSerial = 0x7401;
constexpr int kForeignSerial = 0x0a0d;

// A page only points into its stream's buffers, so its bytes are copied here before the stream is
// used again.
void AppendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Planes of one frame of the coded size: the flat colour on the left, the matte on the right.
struct Planes_t {
    std::vector<unsigned char> mY, mCb, mCr;
};

// Chroma planes are half size both ways, which relies on the even coded size. assign() resets
// every sample, so one Planes_t can serve all frames.
void FillPlanes(Planes_t& planes, const ClipShape_t& shape, int frameWidth, int frameHeight, const ClipYCbCr_t& colour)
{
    planes.mY.assign(static_cast<size_t>(frameWidth) * frameHeight, colour.mY);
    planes.mCb.assign(static_cast<size_t>(frameWidth / 2) * (frameHeight / 2), colour.mCb);
    planes.mCr.assign(planes.mCb.size(), colour.mCr);
    if (!shape.mMatte) return;
    for (int y = 0; y < frameHeight; ++y) {
        // With mWidth 32, columns 32 to 47 get 255 and 48 to 63 get 0; padding columns beyond the
        // matte count as clear.
        for (int x = shape.mWidth; x < frameWidth; ++x) {
            const bool opaque = x < shape.mWidth + shape.mWidth / 2;
            planes.mY[static_cast<size_t>(y) * frameWidth + x] = opaque ? 255 : 0;
            const size_t c = static_cast<size_t>(y / 2) * (frameWidth / 2) + x / 2;
            planes.mCb[c] = 128;
            planes.mCr[c] = 128;
        }
    }
}

// One beginning-of-stream page of a kind the player must pass over.
void AppendForeignStream(std::string& out, bool end)
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, kForeignSerial);
    static unsigned char body[] = "\x01"
                                  "notvideo";
    ogg_packet packet{};
    packet.packet = body;
    packet.bytes = sizeof(body) - 1;
    // The opening packet goes out before the Theora headers and the closing one after them,
    // because Ogg wants the first pages of all streams ahead of any other page.
    packet.b_o_s = end ? 0 : 1;
    packet.e_o_s = end ? 1 : 0;
    packet.packetno = end ? 1 : 0;
    ogg_stream_packetin(&stream, &packet);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
    ogg_stream_clear(&stream);
}
}  // namespace

const std::vector<ClipYCbCr_t>& ClipColours()
{
    // Red, green, blue, white, mid grey, a dark teal: far apart, so a swapped channel shows.
    static const std::vector<ClipYCbCr_t> colours = {{81, 90, 240},   {145, 54, 34},   {41, 240, 110},
                                                     {235, 128, 128}, {126, 128, 128}, {60, 150, 90}};
    return colours;
}

std::string MakeTheoraClip(const ClipShape_t& shape)
{
    if (shape.mWidth <= 0 || shape.mHeight <= 0 || shape.mFrames <= 0) return {};
    const int pictureWidth = shape.mMatte ? shape.mWidth * 2 : shape.mWidth;
    // Theora codes whole 16 x 16 blocks, so sizes round up: 40 becomes 48, while 32 stays 32.
    const int frameWidth = (pictureWidth + 15) & ~15;
    const int frameHeight = (shape.mHeight + 15) & ~15;

    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>(frameWidth);
    info.frame_height = static_cast<ogg_uint32_t>(frameHeight);
    info.pic_width = static_cast<ogg_uint32_t>(pictureWidth);
    info.pic_height = static_cast<ogg_uint32_t>(shape.mHeight);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(shape.mFpsNumerator);
    info.fps_denominator = static_cast<ogg_uint32_t>(shape.mFpsDenominator);
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    // With no target bitrate the quality setting rules, and 63 is its highest value, keeping
    // decoded colours close to the table.
    info.target_bitrate = 0;
    info.quality = 63;
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    // The encoder keeps its own copy of the settings, so they are released before the null check
    // and neither path leaks.
    th_info_clear(&info);
    if (!encoder) return {};

    std::string out;
    if (shape.mForeignStreamFirst) AppendForeignStream(out, false);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kTheoraSerial);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        // The identification header has a page of its own, as the format asks.
        if (first && ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
        first = false;
    }
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
    th_comment_clear(&comment);
    if (shape.mForeignStreamFirst) AppendForeignStream(out, true);

    Planes_t planes;
    const auto& colours = ClipColours();
    bool ok = true;
    for (int n = 0; n < shape.mFrames && ok; ++n) {
        FillPlanes(planes, shape, frameWidth, frameHeight, colours[static_cast<size_t>(n) % colours.size()]);
        th_ycbcr_buffer buffer;
        buffer[0] = {frameWidth, frameHeight, frameWidth, planes.mY.data()};
        buffer[1] = {frameWidth / 2, frameHeight / 2, frameWidth / 2, planes.mCb.data()};
        buffer[2] = {frameWidth / 2, frameHeight / 2, frameWidth / 2, planes.mCr.data()};
        ok = th_encode_ycbcr_in(encoder, buffer) == 0;
        // Set for the final frame alone (n = 7 of 8), so that its packet ends the stream.
        const int last = n + 1 == shape.mFrames ? 1 : 0;
        while (ok && th_encode_packetout(encoder, last, &packet) > 0) {
            ogg_stream_packetin(&stream, &packet);
            // Flushing forces a page out per packet; pageout waits until enough data has gathered,
            // so small frames share pages and the flush after the loop writes the rest.
            if (shape.mPagePerFrame)
                while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
            else
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    // After an encoder error the partial file is dropped.
    return ok ? out : std::string();
}

bool WriteTheoraClip(const std::string& path, const ClipShape_t& shape)
{
    const std::string bytes = MakeTheoraClip(shape);
    // Checked before fopen, so a failed encode leaves an existing file untouched.
    if (bytes.empty()) return false;
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test so that it runs even after a short write; it can itself fail
    // while writing out buffered data.
    return fclose(file) == 0 && ok;
}
