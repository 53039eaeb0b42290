/*
 * Fills the shared difficulty settings from an XML document, which stays loaded only while its
 * root is being read.
 */
#include "puzzle/DifficultyRanges.h"

#include "app/XmlHelpers.h"

void DifficultyRanges_t::Load(const TiXmlElement* root)
{
    mFillColorRechargeMin = GetXmlInt(root, "fillcolorrechargemin", 30);
    mFillColorRechargeMax = GetXmlInt(root, "fillcolorrechargemax", 120);
    mErrorsMin = GetXmlInt(root, "errorsmin", 1);
    mErrorsMax = GetXmlInt(root, "errorsmax", 15);
    mSecsPerOneCellMin = GetXmlInt(root, "secsperonecellmin", 2);
    mSecsPerOneCellMax = GetXmlInt(root, "secsperonecellmax", 10);
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(root, "settings", children);
    // On a second load, presets already there are loaded over, not built anew.
    mPresets.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) mPresets[i].LoadXml(children[i]);
}

bool LoadDifficultyRanges(const std::string& path)
{
    const TiXmlElement* root = LoadXmlFile(path);
    if (root) DifficultyRanges_t::Instance()->Load(root);
    // Freed once Load is done with the elements; below, root is only compared with null, not read
    // through.
    FreeXmlFile();
    return root != nullptr;
}
