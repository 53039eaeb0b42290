// The parsed form of a font descriptor command and the stored form of a named value: a tree of
// tokens and lists. A token keeps its text exactly as written, quote characters included.
#pragma once
#include <memory>
#include <string>
#include <vector>

class DataElement {
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;
    virtual std::unique_ptr<DataElement> Clone() const { return nullptr; }

    bool mIsList = false;
};

class SingleDataElementW : public DataElement {
public:
    explicit SingleDataElementW(std::wstring text = std::wstring()) : DataElement(false), mText(std::move(text)) {}
    std::unique_ptr<DataElement> Clone() const override { return std::make_unique<SingleDataElementW>(mText); }

    std::wstring mText;
};

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    std::unique_ptr<DataElement> Clone() const override;

    void Add(std::unique_ptr<DataElement> item) { mItems.push_back(std::move(item)); }
    size_t Size() const { return mItems.size(); }
    const DataElement* At(size_t index) const { return mItems[index].get(); }

    std::vector<std::unique_ptr<DataElement>> mItems;
};
