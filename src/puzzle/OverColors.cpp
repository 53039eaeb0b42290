/*
 * Fills the shared colour lists from an XML file. The loader passes the parsed root to the
 * singleton, which stores its own colours by position and by id.
 */
#include "puzzle/OverColors.h"

#include "app/XmlHelpers.h"

void OverColors_t::Load(const TiXmlElement* root)
{
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(root, "baseovercolor", children);
    mBaseColors.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) mBaseColors[i] = GetXmlColor(children[i], "color", Color_t());
    children.clear();
    GetXmlChildren(root, "overcolor", children);
    for (const TiXmlElement* child : children)
        mColors[GetXmlString(child, "id")] = GetXmlColor(child, "color", Color_t());
}

bool LoadOverColors(const std::string& path)
{
    const TiXmlElement* root = LoadXmlFile(path);
    if (root) OverColors_t::Instance()->Load(root);
    // Comes after Load, which still reads elements of the parsed document.
    FreeXmlFile();
    return root != nullptr;
}
