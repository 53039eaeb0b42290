/*
 * Reads help pages from XML and draws one of them at a time. Loading folds the page's own offset
 * into each stored position, while the book's origin is added only when drawing, so the origin can
 * change between draws. Texts are drawn through one shared text image, whereas pictures and
 * animations have their own objects. Turning a page restarts its animations, but the book does not
 * advance them itself: whoever shows it has to call UpdateAnimations on the visible page.
 */
#include "ui/THelpBook.h"

#include <algorithm>

#include "app/TTermins.h"
#include "app/XmlHelpers.h"
#include "ui/TSimpleTextImage.h"

namespace {
// Positions far beyond any screen are cut there, so the sums that place and centre texts cannot overflow.
constexpr int32_t kMaxPosition = 1 << 20;

int32_t Clamped(int32_t value)
{
    // The limit is 1048576, so a position and a page offset add up to at most 2097152.
    return std::clamp(value, -kMaxPosition, kMaxPosition);
}

int32_t ReadPosition(const TiXmlElement* element, const char* name)
{
    return Clamped(GetXmlInt(element, name, 0));
}
}  // namespace

void THelpPage::Load(const TiXmlElement* element)
{
    mDX = ReadPosition(element, "DX");
    mDY = ReadPosition(element, "DY");
    for (const TiXmlElement* e = element->FirstChildElement("text"); e; e = e->NextSiblingElement("text")) {
        HelpText_t text;
        // A "rect" counts as far as it was read, unless it gave no width.
        GetXmlInts4(text.mX, text.mY, text.mW, text.mH, ".", e, "rect");
        // The separate attributes replace all four values, including an x or y that the "rect" did
        // give.
        if (text.mW == 0) {
            text.mX = GetXmlInt(e, "x", 0);
            text.mY = GetXmlInt(e, "y", 0);
            text.mW = GetXmlInt(e, "w", 0);
            text.mH = GetXmlInt(e, "h", 0);
        }
        // Clamped before the page offset is added, since the sum itself is not checked.
        text.mX = Clamped(text.mX) + mDX;
        text.mY = Clamped(text.mY) + mDY;
        text.mW = Clamped(text.mW);
        text.mH = Clamped(text.mH);
        // Looked up once, at loading; a later change of the text table does not reach a loaded
        // page.
        text.mText = TTermins::Instance()->GetText(GetXmlString(e, "id", ""));
        text.mColor = GetXmlColor(e, "color", Color_t());
        text.mAlign = GetXmlInt(e, "align", 0);
        text.mFont = GetXmlString(e, "font", "");
        text.mFontSize = GetXmlInt(e, "fontsize", 0);
        mTexts.push_back(std::move(text));
    }
    for (const TiXmlElement* e = element->FirstChildElement("image"); e; e = e->NextSiblingElement("image")) {
        HelpImage_t image;
        image.mImage = std::make_unique<StaticImage>();
        image.mX = ReadPosition(e, "x") + mDX;
        image.mY = ReadPosition(e, "y") + mDY;
        image.mImage->SetPosition(static_cast<float>(image.mX), static_cast<float>(image.mY));
        image.mImage->SetTexture(GetXmlString(e, "image", ""));
        mImages.push_back(std::move(image));
    }
    for (const TiXmlElement* e = element->FirstChildElement("cadrimage"); e; e = e->NextSiblingElement("cadrimage")) {
        auto animation = std::make_unique<TCadrImage>();
        // The position and the animation must be added as a pair, because Draw finds both by the
        // same index.
        mAnimationPositions.emplace_back(ReadPosition(e, "x") + mDX, ReadPosition(e, "y") + mDY);
        animation->Load(e, true, "");
        mAnimations.push_back(std::move(animation));
    }
}

void THelpPage::PlayAnimations()
{
    for (const std::unique_ptr<TCadrImage>& animation : mAnimations) animation->Play(-1);
}

void THelpPage::UpdateAnimations(float dt)
{
    for (const std::unique_ptr<TCadrImage>& animation : mAnimations) animation->Update(dt);
}

THelpBook::THelpBook() = default;

THelpBook::~THelpBook()
{
    Clear();
}

void THelpBook::Load(const std::string& fileName)
{
    // Pages are appended to those already held, so Clear has to come first when a book is to be
    // replaced.
    mCurrentPage = 0;
    TiXmlElement* root = LoadXmlFile(fileName);
    if (!root) return;
    for (const TiXmlElement* e = root->FirstChildElement("page"); e; e = e->NextSiblingElement("page")) {
        auto page = std::make_unique<THelpPage>();
        page->Load(e);
        mPages.push_back(std::move(page));
    }
    // Freed only after the last page is read, as the elements walked above belong to the document.
    FreeXmlFile();
    mTextImage = std::make_unique<TSimpleTextImage>();
    // The first page is shown without a page turn, so its animations are started here.
    if (!mPages.empty()) mPages.front()->PlayAnimations();
}

THelpPage* THelpBook::GetPage(int32_t index) const
{
    // Negative numbers must be caught before the cast, which would turn them into huge indexes.
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return mPages[static_cast<size_t>(index)].get();
}

void THelpBook::Draw(int32_t index, float alpha)
{
    THelpPage* page = GetPage(index);
    if (!page) return;
    if (mTextImage) {
        TSimpleTextImage& text = *mTextImage;
        for (const HelpText_t& block : page->mTexts) {
            // The text image still holds the previous block's values, so every setting that can
            // differ is written again for each block.
            text.SetFont(block.mFont.empty() ? "default" : block.mFont);
            text.mTextColor = block.mColor;
            // Both colours are the same, so a text does not change under the mouse.
            text.mOverColor = block.mColor;
            text.mWrapped = true;
            text.mWidth = block.mW;
            text.mHeight = block.mH;
            text.mX = block.mX + mOriginX;
            text.mY = block.mY + mOriginY;
            text.mTextAlign = block.mAlign;
            text.mText = block.mText;
            text.mAlpha = alpha;
            text.Draw();
        }
    }
    for (HelpImage_t& image : page->mImages) {
        // With an x of 30, a page offset of 10 and an origin of 200, the picture is drawn at 240.
        image.mImage->SetPosition(static_cast<float>(image.mX + mOriginX), static_cast<float>(image.mY + mOriginY));
        image.mImage->Draw(alpha);
    }
    for (size_t i = 0; i < page->mAnimations.size(); ++i) {
        const Point_t& at = page->mAnimationPositions[i];
        TCadrImage& animation = *page->mAnimations[i];
        animation.mImage.SetPosition(static_cast<float>(at.x + mOriginX), static_cast<float>(at.y + mOriginY));
        animation.Draw(alpha);
    }
}

void THelpBook::NextPage()
{
    // Without pages the current index, 0, would point outside the list.
    if (mPages.empty()) return;
    // In a book of three pages, index 2 stays 2.
    if (mCurrentPage + 1 < GetPageCount()) ++mCurrentPage;
    mPages[static_cast<size_t>(mCurrentPage)]->PlayAnimations();
}

void THelpBook::PrevPage()
{
    if (mPages.empty()) return;
    if (mCurrentPage > 0) --mCurrentPage;
    mPages[static_cast<size_t>(mCurrentPage)]->PlayAnimations();
}

void THelpBook::Clear()
{
    // The current index is left alone: GetCurrent gives null while there are no pages, and Load
    // sets it back to 0.
    mPages.clear();
    mTextImage.reset();
}
