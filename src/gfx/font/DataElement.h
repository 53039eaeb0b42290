// The parsed form of a font descriptor command and the stored form of a named value: a tree of
// tokens and lists. A token keeps its text exactly as written, quote characters included. Every
// element knows what it holds in memory and how deep it nests, so that the parser can bound values
// without walking them.
#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class DataElement {
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;
    virtual std::unique_ptr<DataElement> Clone() const { return nullptr; }
    virtual size_t GetBytes() const { return sizeof(DataElement); }  // about what it holds, itself included
    virtual int GetDepth() const { return 0; }                       // lists inside lists; a token is 0

    bool mIsList = false;
};

class SingleDataElementW : public DataElement {
public:
    explicit SingleDataElementW(std::wstring text = std::wstring()) : DataElement(false), mText(std::move(text)) {}
    std::unique_ptr<DataElement> Clone() const override { return std::make_unique<SingleDataElementW>(mText); }
    size_t GetBytes() const override { return sizeof(*this) + mText.size() * sizeof(wchar_t); }

    std::wstring mText;
};

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    std::unique_ptr<DataElement> Clone() const override;
    size_t GetBytes() const override { return sizeof(*this) + mItemBytes; }
    int GetDepth() const override { return mDepth; }

    void Add(std::unique_ptr<DataElement> item)
    {
        mItemBytes += item->GetBytes() + sizeof(item);
        mDepth = std::max(mDepth, item->GetDepth() + 1);
        mItems.push_back(std::move(item));
    }
    size_t Size() const { return mItems.size(); }
    const DataElement* At(size_t index) const { return mItems[index].get(); }

    std::vector<std::unique_ptr<DataElement>> mItems;  // grown only through Add, which keeps the sums

private:
    size_t mItemBytes = 0;
    int mDepth = 1;
};
