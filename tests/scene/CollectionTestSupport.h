// What the collection and map tests share: a scenes manager that writes down what the scene objects
// ask of it and answers the rooms it was given, installed while it lives.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "scene/TGameSpace.h"
#include "scene/TScenesManager.h"

class TRecordingScenesManager : public TScenesManager {
public:
    TRecordingScenesManager() { gScenesManager = this; }
    ~TRecordingScenesManager() override { gScenesManager = nullptr; }

    TGameSpace* FindScene(const std::string& name) override
    {
        auto found = mScenes.find(name);
        return found == mScenes.end() ? nullptr : found->second;
    }
    TGameSpace* GetCurrentScene() override { return nullptr; }
    void StartCollectEffect(int32_t x, int32_t y, const std::string& picture, float scale, const std::string& message,
                            int32_t points, const std::string& itemId) override
    {
        mCalls.push_back("effect " + std::to_string(x) + "," + std::to_string(y) + " " + picture + " " +
                         std::to_string(scale).substr(0, 3) + " " + message + " " + std::to_string(points) + " " +
                         itemId);
    }
    void OnCollectEffectDone(const std::string& itemId) override { mCalls.push_back("done " + itemId); }

    std::map<std::string, TGameSpace*> mScenes;
    std::vector<std::string> mCalls;
};
