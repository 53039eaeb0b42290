// A scene object ("particle") that runs a particle system from a particle file while it is active,
// emitting from its own rectangle or from a list of points, until the system's emission time ends.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "scene/TObject.h"

class ParticleSystem;

class TParticleObject : public TObject {
public:
    static constexpr int32_t kTypeId = 47;
    static constexpr int32_t kAreaRect = 1;
    static constexpr int32_t kAreaMask = 3;
    static constexpr int32_t kAreaPoints = 4;

    TParticleObject();
    ~TParticleObject() override;

    void Draw(float alphaFactor) override;  // the particles only
    bool Update(float dt) override;         // never finished
    int32_t GetType() const override { return kTypeId; }
    // False, with the object as it was, for a record cut short.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    // Starts the system afresh at the next update, whether one runs or not.
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void OnClickStep(int32_t n, int32_t x, int32_t y) override {}
    void ResetState() override { mActive = false; }

    const ParticleSystem* GetSystem() const { return mSystem.get(); }
    int32_t GetParticleType() const { return mParticleType; }
    const std::vector<Point_t>& GetPoints() const { return mPoints; }

private:
    void LoadPoints(const TiXmlElement* element);
    void StartSystem();

    std::unique_ptr<ParticleSystem> mSystem;  // null while none runs
    std::string mParticleFile;
    int32_t mParticleType = kAreaMask;
    std::vector<Point_t> mPoints;
};
