// What the effector tests share: an object that records the signals its effector sends, a listener
// that records every report, and effectors made from XML text the way the scene loader makes them.
#pragma once
#include <tinyxml.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/TEffector.h"
#include "scene/TEffectorListener.h"
#include "scene/TEffectorsFactory.h"
#include "scene/TObject.h"

class TSignalObject : public TObject {
public:
    void OnEffectorSignal(int code) override { mSignals.push_back(code); }
    std::vector<int> mSignals;
};

class TRecordingEffectorListener : public TEffectorListener {
public:
    void OnEffectorStarted(TEffector* effector) override { mStarted.push_back(effector); }
    void OnEffectorStopped(TEffector* effector) override { mStopped.push_back(effector); }
    void OnEffectorFinished(TEffector* effector, int channel) override { mFinished.emplace_back(effector, channel); }

    std::vector<TEffector*> mStarted, mStopped;
    std::vector<std::pair<TEffector*, int>> mFinished;
};

// An effector of the element's "type", loaded from the first element of the text; null when the
// text does not parse or the type names no effector.
inline std::unique_ptr<TEffector> LoadEffectorXml(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.RootElement();
    if (!root) return nullptr;
    const char* type = root->Attribute("type");
    std::unique_ptr<TEffector> effector(TEffectorsFactory::CreateEffector(type ? type : ""));
    if (effector) effector->Load(root);
    return effector;
}
