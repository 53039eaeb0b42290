/*
 * Plays a sliding-tile puzzle of sixteen slots, one of them a gap. Load checks the pictures and
 * deals them in a solvable order; OnMouseDown finds the pressed picture and hands it to a
 * neighbouring gap through SlideTo. The picture and its value change slots at the start of the
 * slide, while the slot's mover only animates the way there. When Update sees a slide end it calls
 * OnTileMoved, which compares values with targets and runs event row 0 on a win. The targets
 * belong to the slots and are not saved, whereas values, pictures and the revealed flag are.
 */
#include "scene/objects/TTagObject.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/TBaseBuffer.h"
#include "app/TBufferBin.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/StaticImage.h"
#include "media/TSoundManager.h"
#include "scene/TGameSpace.h"
#include "scene/objects/TObjectRecordGuard.h"

// ---- one slot -------------------------------------------------------------------------------------

void TagTile_t::Init(const std::string& pictureName, Point_t position, int32_t value, int32_t target)
{
    mTarget = target;
    mX = position.x;
    mY = position.y;
    mMover = LineMover_t{};
    // An empty name makes the slot the gap, and its value is then 0 whatever was passed in. The
    // target is kept, because it belongs to the slot and not to the picture.
    if (pictureName.empty()) {
        mPicture.reset();
        mPictureName.clear();
        mValue = 0;
        return;
    }
    mPicture = std::make_unique<StaticImage>();
    mPictureName = pictureName;
    mPicture->SetPosition(static_cast<float>(mX), static_cast<float>(mY), true);
    mValue = value;
}

void TagTile_t::SlideTo(TagTile_t& target)
{
    // The target must be a true gap, with neither value nor picture, and neither slot may be
    // moving. Otherwise the call does nothing, which keeps a picture from being overwritten or
    // sent off again in mid-slide.
    if (&target == this || target.mValue != 0 || target.mPicture || mMover.mActive || target.mMover.mActive) return;
    // Ownership of the picture passes to the target and this slot becomes the gap. The name is
    // cleared explicitly because a moved-from string has no guaranteed content.
    target.mPicture = std::move(mPicture);
    target.mPictureName = std::move(mPictureName);
    target.mValue = mValue;
    mPictureName.clear();
    mValue = 0;
    // The mover runs on the receiving slot, from the old slot's point to its own, since that slot
    // now holds the picture.
    target.mMover.MoveTo(static_cast<float>(mX), static_cast<float>(mY), static_cast<float>(target.mX),
                         static_cast<float>(target.mY), kSlideSeconds, 0.0f, 0, false);
}

bool TagTile_t::Update(float dt)
{
    // True is returned only by the update that ends a slide, so an idle slot never reports a move.
    if (!mMover.mActive) return false;
    const bool ended = mMover.Update(dt);
    if (mPicture) mPicture->SetPosition(mMover.mCurrentX, mMover.mCurrentY, true);
    return ended;
}

void TagTile_t::SaveState(TBaseBuffer& out) const
{
    out.WriteInt32(mValue);
    // A gap's record is its value alone; other slots add the name and the picture's present
    // position.
    if (mValue == 0) return;
    out.WriteString(mPictureName);
    out.WriteInt32(mPicture ? SaturateToInt32(mPicture->GetX()) : mX);
    out.WriteInt32(mPicture ? SaturateToInt32(mPicture->GetY()) : mY);
}

bool TagTile_t::LoadState(TBaseBuffer& in)
{
    if (in.GetBytesLeft() < 4) return false;
    const int32_t value = in.ReadInt32();
    if (value == 0) {
        mPicture.reset();
        mPictureName.clear();
        mValue = 0;
        return true;
    }
    const std::string name = in.ReadString();
    // Eight bytes are the two coordinates. Failing here leaves the slot untouched, as nothing has
    // been assigned yet.
    if (in.GetBytesLeft() < 8) return false;
    const int32_t x = in.ReadInt32();
    const int32_t y = in.ReadInt32();
    if (!mPicture || mPictureName != name) {
        mPicture = std::make_unique<StaticImage>();
        mPictureName = name;
    }
    mPicture->SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    mValue = value;
    mMover = LineMover_t{};
    return true;
}

// ---- the board ------------------------------------------------------------------------------------

TTagObject::TTagObject()
{
    for (TagTile_t& tile : mTiles) tile.mListener = this;
}

TTagObject::~TTagObject() = default;

int32_t TTagObject::CountInversions(const std::vector<int32_t>& values)
{
    int32_t inversions = 0;
    // Counts pairs in which a later value is smaller than an earlier one, leaving out the gap. For
    // 3, 1, 0, 2 the pairs are (3, 1) and (3, 2), so the result is 2.
    for (size_t p = 0; p < values.size(); ++p)
        for (size_t q = p + 1; q < values.size(); ++q)
            if (values[q] != 0 && values[q] < values[p]) ++inversions;
    return inversions;
}

void TTagObject::ShuffleTiles(std::vector<Entry_t>& entries)
{
    const size_t n = entries.size();
    // Brings the entry with the given value to a slot by swapping, so no entry is lost or doubled.
    auto place = [&entries](int32_t value, size_t slot) {
        for (size_t k = 0; k < entries.size(); ++k)
            if (entries[k].mValue == value) {
                std::swap(entries[k], entries[slot]);
                return;
            }
    };
    std::vector<int32_t> values;
    // Half the deals have an odd count, which can never be solved: those are dealt again.
    do {
        // A Fisher-Yates shuffle: each entry k is swapped with one from 0 to k, itself included.
        for (size_t k = 1; k < n; ++k) std::swap(entries[k], entries[static_cast<size_t>(std::rand()) % (k + 1)]);
        if (n > static_cast<size_t>(kHiddenSlot)) place(kHiddenValue, kHiddenSlot);
        // The gap is dealt into the last slot, where the solved order also has it. That is why an
        // even inversion count is enough to tell that a deal can be solved.
        if (n > 0) place(0, n - 1);
        values.clear();
        // Counted only after the fixed entries are in place, because their swaps change the
        // parity.
        for (const Entry_t& entry : entries) values.push_back(entry.mValue);
    } while (CountInversions(values) % 2 != 0);
}

bool TTagObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    GetXmlString(mMoveSound, element, "move_sound");
    std::vector<Point_t> points;
    // Reading stops at sixteen points, so further ones are ignored. Images are all read, and a
    // surplus makes the board invalid.
    for (const TiXmlElement* pos = element->FirstChildElement("pos"); pos && points.size() < size_t(kSlots);
         pos = pos->NextSiblingElement("pos"))
        points.emplace_back(GetXmlInt(pos, "x", 0), GetXmlInt(pos, "y", 0));
    std::vector<Entry_t> entries;
    for (const TiXmlElement* image = element->FirstChildElement("image"); image;
         image = image->NextSiblingElement("image"))
        entries.push_back({GetXmlString(image, "filename"), GetXmlInt(image, "val", 0)});

    // The board needs every value 0 to 15 once, the gap alone without a picture.
    bool valid = points.size() == size_t(kSlots) && entries.size() == size_t(kSlots);
    std::vector<int> seen(kSlots, 0);
    for (const Entry_t& entry : entries) {
        if (!valid) break;
        // The range is checked before the value is used as an index. The post-increment gives 0
        // the first time a value is met and non-zero for a repeat, so a second 5 makes the board
        // invalid.
        if (entry.mValue < 0 || entry.mValue >= kSlots || seen[entry.mValue]++ ||
            entry.mFileName.empty() != (entry.mValue == 0))
            valid = false;
    }
    mValid = valid;
    // Every slot is emptied first, with targets 1 to 15 and then 0, so nothing of an earlier board
    // remains if the data is rejected.
    for (int32_t k = 0; k < kSlots; ++k) mTiles[k].Init("", {}, 0, k + 1 < kSlots ? k + 1 : 0);
    if (!valid) {
        TLog::Instance()->Write("tag_object %s needs 16 \"pos\" and 16 \"image\" with the values 0 to 15 once each, "
                                "the gap without a picture: the board stays empty",
                                mName.c_str());
        for (int32_t k = 0; k < kSlots && k < static_cast<int32_t>(points.size()); ++k) {
            mTiles[k].mX = points[k].x;
            mTiles[k].mY = points[k].y;
        }
        // The object itself still loads; mValid being false keeps OnTileMoved from announcing a
        // win.
        return true;
    }
    ShuffleTiles(entries);
    for (int32_t k = 0; k < kSlots; ++k) {
        const std::string name = entries[k].mFileName.empty() ? "" : folder + entries[k].mFileName;
        mTiles[k].Init(name, points[k], entries[k].mValue, k + 1);
    }
    if (mTiles[kHiddenSlot].mPicture) mTiles[kHiddenSlot].mPicture->SetVisible(false);
    // The loop gave the last slot the target 16, but the solved order has the gap there, whose
    // value is 0.
    mTiles[kSlots - 1].mTarget = 0;
    return true;
}

std::optional<std::pair<int32_t, int32_t>> TTagObject::FindFreeNeighbour(int32_t row, int32_t column) const
{
    static constexpr int32_t kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : kSteps) {
        const int32_t r = row + step[0];
        const int32_t c = column + step[1];
        // Bounds are tested before the slot index is formed, since a column outside the row would
        // otherwise wrap into a neighbouring row.
        if (r < 0 || r >= kSide || c < 0 || c >= kSide) continue;
        if (!mTiles[r * kSide + c].mPicture) return std::make_pair(r, c);
    }
    return std::nullopt;
}

bool TTagObject::IsSolved() const
{
    for (const TagTile_t& tile : mTiles)
        if (tile.mTarget != tile.mValue) return false;
    return true;
}

bool TTagObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (IsLocked()) return false;
    if (event.mButtons == 1) {
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            StaticImage* picture = mTiles[slot].mPicture.get();
            if (!picture) continue;
            // The picture stands centred on its point; a hidden one takes the press all the same.
            const float left = picture->GetX() - static_cast<float>(picture->GetWidth()) * 0.5f;
            const float top = picture->GetY() - static_cast<float>(picture->GetHeight()) * 0.5f;
            const float lx = static_cast<float>(event.mX) - std::trunc(left);
            const float ly = static_cast<float>(event.mY) - std::trunc(top);
            // Converting NaN or a huge float to int is undefined, so such values are skipped. The
            // test is written negated because comparisons with NaN are false.
            if (!(std::fabs(lx) < 1e9f && std::fabs(ly) < 1e9f)) continue;
            if (!picture->HitTest(static_cast<int>(std::floor(lx)), static_cast<int>(std::floor(ly)))) continue;
            const auto free = FindFreeNeighbour(slot / kSide, slot % kSide);
            if (free) {
                if (!mMoveSound.empty()) GetSoundManager()->PlaySound(mMoveSound);
                mTiles[slot].SlideTo(mTiles[free->first * kSide + free->second]);
                // The scan ends here because the picture has changed slots; going on could meet it
                // again in a later one.
                return TObject::OnMouseDown(event);
            }
            // A picture with no gap beside it gives the sound, and the search goes on, since
            // another picture may lie under the same point.
            PlaySceneSound("wrong");
        }
    }
    return TObject::OnMouseDown(event);
}

bool TTagObject::Update(float dt)
{
    TObject::Update(dt);
    for (TagTile_t& tile : mTiles)
        if (tile.Update(dt) && tile.mListener) tile.mListener->OnTileMoved();
    return false;
}

void TTagObject::OnTileMoved()
{
    if (!mValid || !IsSolved()) return;
    PlaySceneSound("onwin");
    ApplyEventReactions(0);
}

void TTagObject::Unlock()
{
    ++mUnlockCount;
    TObject::Unlock();
    // Remembered so that OnSceneShow and LoadState can show the picture again later.
    mRevealed = true;
    if (StaticImage* picture = mTiles[kHiddenSlot].mPicture.get()) picture->SetVisible(true);
}

void TTagObject::Activate(int32_t n, int32_t x, int32_t y)
{
    if (StaticImage* picture = mTiles[kActivateSlot].mPicture.get()) picture->SetVisible(false);
    ++mUnlockCount;
}

void TTagObject::OnSceneShow()
{
    TObject::OnSceneShow();
    if (!mRevealed) return;
    if (StaticImage* picture = mTiles[kHiddenSlot].mPicture.get()) picture->SetVisible(true);
}

void TTagObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    for (const TagTile_t& tile : mTiles)
        if (tile.mPicture) tile.mPicture->Draw(1.0f);
}

void TTagObject::LoadResources()
{
    TObject::LoadResources();
    for (TagTile_t& tile : mTiles)
        if (tile.mPicture) tile.mPicture->SetTexture(tile.mPictureName);
}

void TTagObject::FreeResources()
{
    TObject::FreeResources();
    for (TagTile_t& tile : mTiles)
        if (tile.mPicture) tile.mPicture->FreeTexture();
}

void TTagObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteInt32(mUnlockCount);
    out.WriteByte(mRevealed ? 1 : 0);
    for (const TagTile_t& tile : mTiles) {
        // Each slot is written into a buffer of its own, because gap records are shorter than the
        // others and each must be read back within its own bounds.
        TBufferBin inner;
        tile.SaveState(inner);
        out.WriteBuffer(inner);
    }
}

bool TTagObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // Five bytes are the unlock count and the revealed flag, which come before the slots.
    bool read = TObject::LoadState(in) && in.GetBytesLeft() >= 5;
    int32_t unlockCount = 0;
    bool revealed = false;
    // Read into spare slots first: a record cut short or holding a value twice leaves the board as it was.
    TagTile_t loaded[kSlots];
    if (read) {
        unlockCount = in.ReadInt32();
        revealed = in.ReadByte() != 0;
        std::vector<int> seen(kSlots, 0);
        for (int32_t k = 0; k < kSlots && read; ++k) {
            TBufferBin inner;
            in.ReadBuffer(inner);
            // The range test must come before seen is indexed. Sixteen distinct values from 0 to
            // 15 also mean that each is there once, the gap included.
            read = loaded[k].LoadState(inner) && loaded[k].mValue >= 0 && loaded[k].mValue < kSlots &&
                   seen[loaded[k].mValue]++ == 0;
        }
    }
    if (!read) {
        before.Restore();
        return false;
    }
    mUnlockCount = unlockCount;
    mRevealed = revealed;
    for (int32_t k = 0; k < kSlots; ++k) {
        TagTile_t& tile = mTiles[k];
        // Any slide under way is dropped, since its end points belong to the arrangement being
        // replaced.
        tile.mMover = LineMover_t{};
        tile.mValue = loaded[k].mValue;
        if (!loaded[k].mPicture) {
            tile.mPicture.reset();
            tile.mPictureName.clear();
            continue;
        }
        // A picture that stays under the same name keeps its texture.
        if (!tile.mPicture || tile.mPictureName != loaded[k].mPictureName) {
            tile.mPicture = std::move(loaded[k].mPicture);
            tile.mPictureName = loaded[k].mPictureName;
        } else {
            tile.mPicture->SetPosition(loaded[k].mPicture->GetX(), loaded[k].mPicture->GetY(), true);
        }
    }
    // Visibility is not in the record: the value-13 picture stays hidden until the board is unlocked.
    for (TagTile_t& tile : mTiles)
        if (tile.mPicture && tile.mValue == kHiddenValue && !mRevealed) tile.mPicture->SetVisible(false);
    // Done after all slots are filled, because the revealed picture is found by its slot and not
    // by its value.
    if (mRevealed && mTiles[kHiddenSlot].mPicture) mTiles[kHiddenSlot].mPicture->SetVisible(true);
    return true;
}
