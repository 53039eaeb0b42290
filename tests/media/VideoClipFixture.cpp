/*
 * Splits an Ogg file held in memory into pages that own their bytes, joins such pages into a file
 * again, and recomputes a page's checksum. A caller splits, edits, seals the edited page and
 * joins; a page left unsealed keeps its old checksum. The fixture's methods save clips or raw
 * bytes as assets, draw a texture and pick the player's lines from the log.
 */
#include "VideoClipFixture.h"

#include <ogg/ogg.h>

#include "gfx/DrawState.h"
#include "gfx/TTexture.h"

std::vector<OggPageBytes_t> SplitOggPages(const std::string& file)
{
    std::vector<OggPageBytes_t> pages;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
    memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&sync, static_cast<long>(file.size()));
    ogg_page page;
    // Ends at 0, no whole page left, and at -1, bytes skipped to find a page, so pages after a
    // damaged stretch are left out.
    while (ogg_sync_pageout(&sync, &page) == 1) {
        OggPageBytes_t bytes;
        bytes.mBytes.assign(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        bytes.mBytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
        bytes.mHeaderLength = static_cast<size_t>(page.header_len);
        bytes.mSerial = ogg_page_serialno(&page);
        bytes.mBeginning = ogg_page_bos(&page) != 0;
        bytes.mEnd = ogg_page_eos(&page) != 0;
        pages.push_back(bytes);
    }
    ogg_sync_clear(&sync);
    return pages;
}

std::string JoinOggPages(const std::vector<OggPageBytes_t>& pages)
{
    std::string file;
    for (const auto& page : pages) file += page.mBytes;
    return file;
}

void SealOggPage(OggPageBytes_t& page)
{
    ogg_page view;
    // The view points into the page's own string, so the checksum is written in place.
    // mHeaderLength must still match the header after an edit.
    view.header = reinterpret_cast<unsigned char*>(page.mBytes.data());
    view.header_len = static_cast<long>(page.mHeaderLength);
    view.body = view.header + page.mHeaderLength;
    view.body_len = static_cast<long>(page.mBytes.size() - page.mHeaderLength);
    ogg_page_checksum_set(&view);
}

std::string VideoTest::SaveClip(const std::string& name, const ClipShape_t& shape) const
{
    const std::string bytes = MakeTheoraClip(shape);
    EXPECT_FALSE(bytes.empty()) << name;
    return SaveBytes(name, bytes);
}

std::string VideoTest::SaveBytes(const std::string& name, const std::string& bytes) const
{
    WriteAssetFile(name, bytes);
    return name;
}

void VideoTest::DrawFrame(const TexturePtr& texture)
{
    DrawState_t state(0.0f, 0.0f, 1.0f, 1.0f, 0);
    texture->Draw(state);
}

std::vector<std::string> VideoTest::PlayerLogLines() const
{
    std::vector<std::string> lines;
    for (const auto& line : ReadLogLines())
        if (line.find("TVideoWindow") != std::string::npos) lines.push_back(line);
    return lines;
}
