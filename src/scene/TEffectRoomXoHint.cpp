/*
 * Tops up an owning list of randomly placed sparkles to a limit worked out once from the
 * rectangle's area, then steps the whole list.
 */
#include "scene/TEffectRoomXoHint.h"

#include <cstdlib>

#include "scene/TEffectRoomXoItemHint.h"

TEffectRoomXoHint::TEffectRoomXoHint(int32_t left, int32_t top, int32_t right, int32_t bottom)
    : mLeft(left), mTop(top), mRight(right), mBottom(bottom)
{
    mSparkles.mOwns = true;
    // 0.15 % of the area; counted in 64 bits so a huge rectangle cannot overflow.
    const int64_t area = (static_cast<int64_t>(right) - left) * (static_cast<int64_t>(bottom) - top);
    // A rectangle of 200 by 100 has an area of 20000, which gives 200 and then a limit of 30.
    const float share = static_cast<float>(area * 100) / 10000.0f * 15.0f / 100.0f;
    // A float beyond the int32 range cannot be cast, so it is capped first.
    mMaxSparkles = share >= 2147483647.0f ? 2147483647 : static_cast<int32_t>(share);
}

bool TEffectRoomXoHint::Update(float dt)
{
    const int64_t width = static_cast<int64_t>(mRight) - mLeft;
    const int64_t height = static_cast<int64_t>(mBottom) - mTop;
    if (static_cast<int64_t>(mSparkles.GetCount()) < mMaxSparkles && width > 0 && height > 0) {
        const int64_t x = mLeft + rand() % width;
        const int64_t y = mTop + rand() % height;
        mSparkles.Add(0.0f, new TEffectRoomXoItemHint(static_cast<int32_t>(x), static_cast<int32_t>(y)));
    }
    mSparkles.Update(dt);
    return false;
}

void TEffectRoomXoHint::Draw()
{
    mSparkles.Draw();
}
