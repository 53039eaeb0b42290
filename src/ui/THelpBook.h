// The help book: pages of texts, pictures and frame animations read from "help.xml", drawn one page
// at a time at an origin its owner sets. Turning to a page restarts that page's animations.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Color.h"
#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"
#include "gfx/TCadrImage.h"

class TSimpleTextImage;

// One block of text; the page offset is already in its position.
struct HelpText_t {
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mW = 0;
    int32_t mH = 0;
    std::wstring mText;  // the text table's text for its key
    int32_t mAlign = 0;  // 0 centre, 1 right, other left
    Color_t mColor;
    int32_t mFontSize = 0;  // kept, not used for drawing
    std::string mFont;
};

struct HelpImage_t {
    std::unique_ptr<StaticImage> mImage;
    int32_t mX = 0;
    int32_t mY = 0;
};

struct THelpPage {
    void Load(const TiXmlElement* element);
    void PlayAnimations();  // every animation from its start, endlessly
    void UpdateAnimations(float dt);

    int32_t mDX = 0;
    int32_t mDY = 0;
    std::vector<HelpText_t> mTexts;
    std::vector<HelpImage_t> mImages;
    std::vector<std::unique_ptr<TCadrImage>> mAnimations;
    std::vector<Point_t> mAnimationPositions;  // one per animation
};

class THelpBook {
public:
    THelpBook();
    THelpBook(const THelpBook&) = delete;
    THelpBook& operator=(const THelpBook&) = delete;
    ~THelpBook();

    void Load(const std::string& fileName);  // a missing file leaves the book without pages
    // Texts under pictures, pictures under animations; an index outside the book draws nothing.
    void Draw(int32_t page, float alpha);
    void NextPage();  // stays on the last page; restarts the current page's animations either way
    void PrevPage();  // stays on the first page, likewise
    void Clear();

    void SetOrigin(int32_t x, int32_t y)
    {
        mOriginX = x;
        mOriginY = y;
    }
    int32_t GetCurrentPage() const { return mCurrentPage; }
    int32_t GetPageCount() const { return static_cast<int32_t>(mPages.size()); }
    THelpPage* GetPage(int32_t index) const;  // null outside the book
    THelpPage* GetCurrent() const { return GetPage(mCurrentPage); }

    int32_t mOriginX = 0;
    int32_t mOriginY = 0;
    std::vector<std::unique_ptr<THelpPage>> mPages;
    int32_t mCurrentPage = 0;
    std::unique_ptr<TSimpleTextImage> mTextImage;  // reused for every text block; never a widget
};
