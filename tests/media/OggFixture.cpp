/*
 * Turns a list of tone and silence segments into an Ogg Vorbis file by driving libvorbisenc and
 * libogg step by step. Samples pass through an analysis buffer, then blocks, packets and pages,
 * which WritePage appends to the file. The header packets go out first, the audio follows in small
 * chunks, and a write of zero samples closes the stream. A failed page write only clears a flag,
 * so the encoder still runs to its end and its state is released.
 */
#include "OggFixture.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
bool WritePage(FILE* file, const ogg_page& page)
{
    return fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) == static_cast<size_t>(page.header_len) &&
           fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) == static_cast<size_t>(page.body_len);
}
}  // namespace

bool WriteToneOgg(const std::string& path, const std::vector<ToneSegment_t>& segments, int channels, int rate)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) {
        vorbis_info_clear(&info);
        fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    bool ok = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // A flush forces the headers out on pages that are not full, because Vorbis wants the audio to
    // begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(file, page);

    // Has to run after each vorbis_analysis_wrote: one write may complete no block or several, and
    // each block may yield packets and pages.
    auto drain = [&]() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) ok = ok && WritePage(file, page);
            }
        }
    };

    const int kChunk = 1024;
    // Carried over chunks and segments, so the sine has no jump where a chunk ends; silence leaves
    // it where it was.
    double phase = 0.0;
    for (const ToneSegment_t& segment : segments) {
        // 0.25 s at 44100 Hz is 11025 frames: ten chunks of 1024 and a last one of 785.
        long frames = std::lround(segment.mSeconds * rate);
        for (long done = 0; done < frames;) {
            int count = static_cast<int>(std::min<long>(kChunk, frames - done));
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) {
                float value = 0.0f;
                if (segment.mFrequency > 0.0f) {
                    value = segment.mAmplitude * static_cast<float>(std::sin(phase));
                    phase += 2.0 * M_PI * segment.mFrequency / rate;
                }
                for (int c = 0; c < channels; ++c) buffer[c][i] = value;
            }
            vorbis_analysis_wrote(&dsp, count);
            drain();
            done += count;
        }
    }
    // Zero samples mean the end of input: the encoder releases what it still holds and marks the
    // last packet.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(file, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // fclose comes first so the file is closed even after a failed page, and its own result
    // catches data that could not be flushed.
    return fclose(file) == 0 && ok;
}
