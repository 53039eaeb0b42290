/*
 * Draws a texture region as a grid of cells, none of which needs to wrap round the texture. Draw
 * cuts both axes with CutPoints and hands each pair of neighbouring cuts to DrawCell. The cells
 * share one image, so its source rectangle and position are changed for a cell and put back
 * afterwards.
 */
#include "scene/objects/TUVObject.h"

#include <cmath>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImage.h"

namespace {
constexpr float kSeamTolerance = 1e-6f;
}

bool TUVObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    SetRegion(GetXmlFloat(element, "u1", 0.0f), GetXmlFloat(element, "v1", 0.0f), GetXmlFloat(element, "u2", 1.0f),
              GetXmlFloat(element, "v2", 1.0f));
    return true;
}

void TUVObject::SetRegion(float u1, float v1, float u2, float v2)
{
    mU1 = u1;
    mV1 = v1;
    mU2 = u2;
    mV2 = v2;
}

// From 0.25 to 2.5 the cuts are 0.25, 1, 2 and 2.5, which makes three cells. An empty list makes
// Draw show nothing.
std::vector<float> TUVObject::CutPoints(float from, float to)
{
    std::vector<float> cuts;
    if (!(from < to) || !std::isfinite(from) || !std::isfinite(to)) return cuts;
    cuts.push_back(from);
    const double whole = std::round(from);
    // A start that lies on a seam, within the tolerance, must not be cut there again, so the first
    // seam is then the next whole number.
    double seam = std::fabs(from - whole) <= kSeamTolerance ? whole + 1.0 : std::ceil(from);
    // A seam that all but touches the end is left out, which avoids a sliver of a cell.
    for (; seam < to - kSeamTolerance && cuts.size() < kMaxCuts; seam += 1.0) cuts.push_back(static_cast<float>(seam));
    if (cuts.size() >= kMaxCuts) {
        static bool logged = false;
        if (!logged)
            TLog::Instance()->Write("texture region %g to %g is cut off after %d seams", from, to, int(kMaxCuts));
        logged = true;
    }
    cuts.push_back(to);
    return cuts;
}

void TUVObject::Draw(float alphaFactor)
{
    if (!mVisible || !mImage || !mImage->GetTexture()) return;
    const float width = static_cast<float>(mImage->GetWidth());
    const float height = static_cast<float>(mImage->GetHeight());
    const std::vector<float> us = CutPoints(mU1, mU2);
    const std::vector<float> vs = CutPoints(mV1, mV2);
    const float x = std::trunc(mImage->mX);
    const float y = std::trunc(mImage->mY);
    for (size_t i = 1; i < us.size(); ++i)
        for (size_t j = 1; j < vs.size(); ++j) DrawCell(us[i - 1], vs[j - 1], us[i], vs[j], width, height);
    // The last cell's source rectangle must not stay on the image.
    mImage->SetSourceRect(0.0f, 0.0f, 0.0f, 0.0f);
    mImage->ClearSourceRect();
    mImage->SetPosition(x, y);
}

// Each cell is the part of one texture copy the region covers, laid out along the object's turn.
void TUVObject::DrawCell(float ua, float va, float ub, float vb, float width, float height)
{
    const float x = std::trunc(mImage->mX);
    const float y = std::trunc(mImage->mY);
    // For a width of 200, the cell from 0.25 to 1 reads 150 pixels starting at 50.
    mImage->SetSourceRect((ua - std::floor(ua)) * width, (va - std::floor(va)) * height, (ub - ua) * width,
                          (vb - va) * height);
    const float dx = (ua - mU1) * width;
    const float dy = (va - mV1) * height;
    const float c = std::cos(mAngle);
    const float s = std::sin(mAngle);
    // The cell's offset from the region's corner is turned by the object's angle, so that the
    // cells stay joined when the object is rotated.
    mImage->SetPosition(x + dx * c - dy * s, y + dy * c + dx * s);
    mImage->Draw(1.0f);
    mImage->SetPosition(x, y);
}
