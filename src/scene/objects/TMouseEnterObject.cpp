/*
 * Ties the first child's visibility to mOver, and to mSelect where clicks may toggle it. Enter and
 * leave set the child at once. Draw then looks again before each drawing, so a leave that hid the
 * child of a selected object is undone before it is seen.
 */
#include "scene/objects/TMouseEnterObject.h"

#include "app/XmlHelpers.h"

bool TMouseEnterObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mOver = GetXmlBool(element, "over", false);
    mCanSelect = GetXmlBool(element, "canselect", false);
    mSelect = GetXmlBool(element, "select", false);
    return true;
}

void TMouseEnterObject::ShowFirstChild(bool visible)
{
    if (!mChildren.empty()) mChildren.front()->SetVisible(visible);
}

void TMouseEnterObject::OnLoaded()
{
    TObject::OnLoaded();
    ShowFirstChild(mOver);
}

// These replace the base's enter and leave, which would play the same sounds once more.
void TMouseEnterObject::OnMouseEnter(int32_t x, int32_t y)
{
    PlaySceneSound(mSoundMouseEnter);
    mOver = true;
    ShowFirstChild(true);
}

void TMouseEnterObject::OnMouseLeave(int32_t x, int32_t y)
{
    PlaySceneSound(mSoundMouseLeave);
    mOver = false;
    ShowFirstChild(false);
}

void TMouseEnterObject::ApplyClick(const SceneMouseEvent_t& event)
{
    if (mCanSelect) mSelect = !mSelect;
    TObject::ApplyClick(event);
}

// Drawn at full strength whatever the scene's factor.
void TMouseEnterObject::Draw(float alphaFactor)
{
    // Without "canselect" the child stays as OnLoaded, enter or leave set it, and a "select" in
    // the scene file changes nothing here.
    if (mCanSelect && !mOver) ShowFirstChild(mSelect);
    TObject::Draw(1.0f);
}
