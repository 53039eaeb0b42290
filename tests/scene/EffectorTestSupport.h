// What the effector tests share: an object that records the signals its effector sends, a listener
// that records every report, effectors made from XML text the way the scene loader makes them, and
// the bytes of a trajectory file.
#pragma once
#include <tinyxml.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

// The bytes of a trajectory file: a count, then per path its point count, a 20-byte name and its
// 28-byte points (x, y, scale, angle, two blends, the length of the straight segment that follows).
class TrajectoryFileBytes {
public:
    TrajectoryFileBytes& Path(const char* name, const std::vector<std::pair<int32_t, int32_t>>& points)
    {
        mPaths.emplace_back(name, points);
        return *this;
    }
    std::string Bytes() const
    {
        std::string out;
        Int(out, static_cast<int32_t>(mPaths.size()));
        for (const auto& [name, points] : mPaths) {
            Int(out, static_cast<int32_t>(points.size()));
            std::string field(name);
            field.resize(20, '\0');
            out += field;
            for (size_t i = 0; i < points.size(); ++i) {
                float length = 0.0f;
                if (i + 1 < points.size())
                    length = std::hypot(static_cast<float>(points[i + 1].first - points[i].first),
                                        static_cast<float>(points[i + 1].second - points[i].second));
                Int(out, points[i].first);
                Int(out, points[i].second);
                for (float value : {1.0f, 0.0f, 1.0f, 1.0f, length}) Float(out, value);
            }
        }
        return out;
    }

private:
    static void Int(std::string& out, int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF));
    }
    static void Float(std::string& out, float value)
    {
        int32_t raw = 0;
        memcpy(&raw, &value, sizeof(raw));
        Int(out, raw);
    }
    std::vector<std::pair<std::string, std::vector<std::pair<int32_t, int32_t>>>> mPaths;
};
