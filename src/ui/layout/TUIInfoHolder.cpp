/*
 * Turns a layout document into records that other code finds by name. Load makes two passes over
 * the root's direct children, styles and then objects; a factory picks the class from the "type"
 * attribute and the new record reads its own attributes. A named style is applied once, during
 * Load, so the global holder has to be filled before another holder that relies on its styles.
 * Both containers own their records, and the pointers handed out stay valid until Clear or the
 * holder's destruction, even when more documents are appended.
 */
#include "ui/layout/TUIInfoHolder.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUIBaseSlider.h"
#include "ui/layout/TUIClassicWindow.h"
#include "ui/layout/TUIInfoBoxes.h"
#include "ui/layout/TUIMyButton.h"
#include "ui/layout/TUIMyImage.h"
#include "ui/layout/TUIText.h"
#include "ui/layout/TUITutorial.h"

TUIInfoHolder gInterfaceInfoHolder;

std::unique_ptr<TUIBaseBox> TUIInfoHolder::CreateInfo(const std::string& type)
{
    if (type == "image") return std::make_unique<TUIMyImage>();
    if (type == "button") return std::make_unique<TUIMyButton>();
    if (type == "hintbox") return std::make_unique<TUIHintBox>();
    if (type == "backbox") return std::make_unique<TUIBackBox>();
    if (type == "taskbox") return std::make_unique<TUITaskBox>();
    if (type == "listbox") return std::make_unique<TUIListBox>();
    if (type == "toolholder") return std::make_unique<TUIToolHolder>();
    if (type == "regenerbutton2") return std::make_unique<TUIRegenerateButton2Info>();
    if (type == "text") return std::make_unique<TUIText>();
    if (type == "imagetext") return std::make_unique<TUIImageText>();
    if (type == "tutorialwindow") return std::make_unique<TUITutorialWindow>();
    if (type == "tutorial") return std::make_unique<TUITutorial>();
    if (type == "window") return std::make_unique<TUIClassicWindow>();
    if (type == "flywindow") return std::make_unique<TUIFlyWindow>();
    if (type == "slider") return std::make_unique<TUIBaseSlider>();
    if (type == "edit") return std::make_unique<TUIEdit>();
    // An absent type reads as empty and gives a plain box, like "rect". An unknown type falls
    // through to null, and Load then drops the element.
    if (type == "rect" || type.empty()) return std::make_unique<TUIBaseBox>();
    if (type == "regenervideobutton2") return std::make_unique<TRegenerateVideoButton2Info>();
    if (type == "lockinterfbtn") return std::make_unique<TUILockInterfButton>();
    return nullptr;
}

std::unique_ptr<TUIStyle> TUIInfoHolder::CreateStyle(const std::string& type)
{
    // A style without a type is the plain one. Texts accept it, while buttons and sliders ignore
    // it because they look for their own style class.
    if (type.empty()) return std::make_unique<TUIStyle>();
    if (type == "text") return std::make_unique<TUITextStyle>();
    if (type == "button") return std::make_unique<TUIButtonStyle>();
    if (type == "slider") return std::make_unique<TUISliderStyle>();
    return nullptr;
}

void TUIInfoHolder::Load(const TiXmlElement* root)
{
    if (!root) return;
    for (const TiXmlElement* e = root->FirstChildElement("style"); e; e = e->NextSiblingElement("style")) {
        const std::string name = GetXmlString(e, "name", "");
        std::unique_ptr<TUIStyle> style = CreateStyle(GetXmlString(e, "type", ""));
        if (!style) continue;
        style->Load(e);
        // Keeping the earlier style, instead of replacing it, also keeps alive a pointer that
        // FindStyle has already given out.
        if (mStyles.find(name) == mStyles.end()) mStyles.emplace(name, std::move(style));
    }
    for (const TiXmlElement* e = root->FirstChildElement("object"); e; e = e->NextSiblingElement("object")) {
        const std::string name = GetXmlString(e, "name", "");
        std::unique_ptr<TUIBaseBox> info = CreateInfo(GetXmlString(e, "type", ""));
        if (!info) continue;
        // Attributes come before the style, because ApplyStyle tests the loaded values: a button
        // with vw 40 keeps it, and one with vw 0 takes the style's.
        info->Load(e);
        if (!info->mStyleName.empty()) {
            const TUIStyle* style = FindStyle(info->mStyleName);
            // The global holder skips this step, which would only search itself again. A name
            // found in neither holder leaves the object with its own attributes.
            if (!style && this != &gInterfaceInfoHolder) style = gInterfaceInfoHolder.FindStyle(info->mStyleName);
            if (style) info->ApplyStyle(style);
        }
        info->mName = name;
        mInfos.push_back(std::move(info));
    }
}

TUIBaseBox* TUIInfoHolder::FindInfo(const std::string& name) const
{
    // A linear scan in document order; later records of the same name can be reached only through
    // GetInfos.
    for (const std::unique_ptr<TUIBaseBox>& info : mInfos)
        if (info->mName == name) return info.get();
    return nullptr;
}

TUIStyle* TUIInfoHolder::FindStyle(const std::string& name) const
{
    auto it = mStyles.find(name);
    return it == mStyles.end() ? nullptr : it->second.get();
}

void TUIInfoHolder::Clear()
{
    mInfos.clear();
    mStyles.clear();
}
