/*
 * Passes the owner's calls on to a list of emitters that Load fills, in list order.
 */
#include "gfx/TParticleVectors.h"

#include "app/XmlHelpers.h"

void TParticleVectors::Load(const TiXmlElement* element)
{
    mItems.clear();
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(element, "object", children);
    for (const TiXmlElement* child : children) {
        auto item = std::make_unique<TParticleItem>();
        item->Load(child);
        mItems.push_back(std::move(item));
    }
}

void TParticleVectors::Draw(float alpha)
{
    for (auto& item : mItems) item->Draw(alpha);
}

bool TParticleVectors::Update(float dt)
{
    // An empty list answers true.
    bool all = true;
    // Update stands left of &&, so each item is stepped even after another answered false; the
    // other way round, those behind it would stand still.
    for (auto& item : mItems) all = item->Update(dt) && all;
    return all;
}

void TParticleVectors::SetPosition(float x, float y, bool centered)
{
    for (auto& item : mItems) item->SetPosition(x, y, centered);
}

void TParticleVectors::Restart()
{
    for (auto& item : mItems) item->Restart();
}

void TParticleVectors::DrawLayer(int32_t layer, float alpha)
{
    for (auto& item : mItems)
        if (item->mLayer == layer) item->Draw(alpha);
}
