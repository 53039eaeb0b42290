// A layout style of the board ("mosaicinfo" in "stages.xml"): the textures and sizes of the number
// rows and columns. Loaded and kept for the run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

class TMosaicLayoutInfo {
public:
    virtual ~TMosaicLayoutInfo() = default;
    // Every key; a texture name the element lacks takes the standard one, any other key keeps its value.
    virtual void LoadXml(const TiXmlElement* element);

    std::string mId;
    std::string mCrossVert;
    std::string mCrossHorz;
    std::string mOver;
    std::string mHighlight;
    std::string mOverNumbers;
    std::string mChain;
    std::string mRowBack;
    std::string mColBack;
    std::string mRowBackLine;
    std::string mColBackLine;
    std::string mBaseNumbers;
    std::string mBaseNumbersLines;
    std::string mHintFont = "defaultnumbers";
    int32_t mCollNumbersHeight = 0;
    int32_t mRowNumbersWidth = 0;
    bool mDrawNumberHints = false;
    int32_t mHintX = 10;
    int32_t mHintY = 22;
};

// One style per "mosaicinfo" child of the root, in document order, replacing the list.
void LoadMosaicLayouts(const TiXmlElement* root);
std::vector<TMosaicLayoutInfo>& GetMosaicLayouts();
