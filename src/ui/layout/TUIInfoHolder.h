// A loaded layout document: one record per accepted "object" element, in document order, and one
// style per name. Styles are read before objects, so an object may name a style defined later in
// its file; a name not found here is looked up in the global holder.
#pragma once
#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/layout/TUIBaseBox.h"
#include "ui/layout/TUIStyle.h"

class TUIInfoHolder {
public:
    TUIInfoHolder() = default;
    TUIInfoHolder(const TUIInfoHolder&) = delete;
    TUIInfoHolder& operator=(const TUIInfoHolder&) = delete;
    virtual ~TUIInfoHolder() = default;
    // Derived holders add types of their own; null for a type they do not know.
    virtual std::unique_ptr<TUIBaseBox> CreateInfo(const std::string& type);
    virtual std::unique_ptr<TUIStyle> CreateStyle(const std::string& type);

    // Appends the document's styles (the first of a name wins) and objects; a null root does nothing.
    void Load(const TiXmlElement* root);
    TUIBaseBox* FindInfo(const std::string& name) const;  // the first of that exact name
    TUIStyle* FindStyle(const std::string& name) const;
    void Clear();

    const std::vector<std::unique_ptr<TUIBaseBox>>& GetInfos() const { return mInfos; }

private:
    std::vector<std::unique_ptr<TUIBaseBox>> mInfos;
    std::map<std::string, std::unique_ptr<TUIStyle>> mStyles;
};

// "ui/interface.xml", then "buy.xml": the global styles and the records that windows, the tutorial
// and the board find by name. It lives for the whole run.
extern TUIInfoHolder gInterfaceInfoHolder;
