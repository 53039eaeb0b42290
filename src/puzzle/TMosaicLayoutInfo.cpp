/*
 * Fills the list of board layout styles, one record for each element found in the XML.
 * LoadMosaicLayouts replaces the whole list with new records and then has each one read its own
 * element, while GetMosaicLayouts gives access to that same list. A reference to a record should
 * not be kept across a reload.
 */
#include "puzzle/TMosaicLayoutInfo.h"

#include "app/XmlHelpers.h"

void TMosaicLayoutInfo::LoadXml(const TiXmlElement* element)
{
    mId = GetXmlString(element, "id");
    mCrossVert = GetXmlString(element, "crossvert", "textures/tilesets/numbercrossvert");
    mCrossHorz = GetXmlString(element, "crosshorz", "textures/tilesets/numbercrosshorz");
    mOver = GetXmlString(element, "over", "textures/tilesets/over");
    mHighlight = GetXmlString(element, "highlight", "textures/tilesets/highlight");
    mOverNumbers = GetXmlString(element, "overnumbers", "textures/tilesets/overnumbers");
    mChain = GetXmlString(element, "chain", "textures/tilesets/chain");
    mRowBack = GetXmlString(element, "rowback", "textures/gui/gamescreen/rowback");
    mColBack = GetXmlString(element, "colback", "textures/gui/gamescreen/colback");
    mRowBackLine = GetXmlString(element, "rowbackline", "textures/gui/gamescreen/rowbackline");
    mColBackLine = GetXmlString(element, "colbackline", "textures/gui/gamescreen/colbackline");
    mBaseNumbers = GetXmlString(element, "basenumbers", "textures/tilesets/basenumbers");
    mBaseNumbersLines = GetXmlString(element, "basenumberslines", "textures/tilesets/basenumberslines");
    // From here on the member's present value is the fallback. In a new record, an element without
    // "hinty" leaves mHintY at 22.
    mHintFont = GetXmlString(element, "hintfont", mHintFont);
    mCollNumbersHeight = GetXmlInt(element, "collnumbersheight", mCollNumbersHeight);
    mRowNumbersWidth = GetXmlInt(element, "rownumberswidth", mRowNumbersWidth);
    mDrawNumberHints = GetXmlBool(element, "drawnumberhints", mDrawNumberHints);
    mHintX = GetXmlInt(element, "hintx", mHintX);
    mHintY = GetXmlInt(element, "hinty", mHintY);
}

std::vector<TMosaicLayoutInfo>& GetMosaicLayouts()
{
    // Created on the first call and shared by all callers, so it does not depend on the order in
    // which other static objects are set up.
    static std::vector<TMosaicLayoutInfo> layouts;
    return layouts;
}

void LoadMosaicLayouts(const TiXmlElement* root)
{
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(root, "mosaicinfo", children);
    std::vector<TMosaicLayoutInfo>& layouts = GetMosaicLayouts();
    // Fresh records: a style takes the constructor values, not those of one loaded before.
    layouts.assign(children.size(), TMosaicLayoutInfo());
    // The records are stored by value, so it is this class's own LoadXml that runs, although the
    // method is virtual. With no matching elements the list simply ends up empty.
    for (size_t i = 0; i < children.size(); ++i) layouts[i].LoadXml(children[i]);
}
