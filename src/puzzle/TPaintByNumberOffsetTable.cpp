#include "puzzle/TPaintByNumberOffsetTable.h"

TPaintByNumberOffsetTable::TPaintByNumberOffsetTable()
{
    mPoint.SetTexture("textures/gui/gamescreen/tablepoint");
    mBack.SetTexture("textures/gui/gamescreen/tableback");
}

void TPaintByNumberOffsetTable::SetPosition(float x, float y, bool centered)
{
    DrawObject::SetPosition(x, y, centered);
    mWidth = static_cast<float>(mBack.GetWidth());
    mHeight = static_cast<float>(mBack.GetHeight());
    Reset();
}

void TPaintByNumberOffsetTable::Reset()
{
    mPointX = static_cast<int32_t>(mWidth * 0.5f + mX) - static_cast<int32_t>(mX);
    mPointY = static_cast<int32_t>(mHeight * 0.5f + mY) - static_cast<int32_t>(mY);
    // The point is drawn on a whole pixel, but a reset means the centre: reporting the rounded
    // pixel (50 of 101) would pan every picture by a share of its size.
    float fractions[2] = {0.5f, 0.5f};
    if (mListener) mListener->OnOffsetChanged(this, fractions);
}

void TPaintByNumberOffsetTable::Draw(float alpha)
{
    mBack.SetPosition(static_cast<float>(static_cast<int>(mX)), static_cast<float>(static_cast<int>(mY)));
    mBack.Draw(alpha);
    mPoint.SetPosition(mX + mPointX, mY + mPointY, true);
    mPoint.Draw(alpha);
}
