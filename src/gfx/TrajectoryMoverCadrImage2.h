// An animated sprite that travels: a keyframe animation (when its element has "item" children) or a
// sprite-sheet animation, moved along a stored trajectory or along straight segments, turned with the
// path, dragging particle emitters along, and optionally starting its run again after a pause.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <string>

#include "gfx/DrawObject.h"
#include "gfx/IncValue.h"
#include "gfx/LineMover.h"
#include "gfx/MoveObj.h"
#include "gfx/TCadrImage.h"
#include "gfx/TCadrImage2.h"
#include "gfx/TParticleVectors.h"

class TrajectoryMoverCadrImage2 : public DrawObject,
                                  public IncValueListener,
                                  public TMoveObjListener,
                                  public TLineMoverListener {
public:
    enum PathType : int32_t { kPathTrajectory = 0, kPathSegments = 1 };

    TrajectoryMoverCadrImage2() = default;
    ~TrajectoryMoverCadrImage2() override = default;
    TrajectoryMoverCadrImage2(const TrajectoryMoverCadrImage2&) = delete;
    TrajectoryMoverCadrImage2& operator=(const TrajectoryMoverCadrImage2&) = delete;

    void Draw(float alpha) override;  // particles of layer -1, the animation, particles of layer 0
    bool Update(float dt) override;   // true when the path is finished (always without a path)
    void SetPosition(float x, float y, bool centered = false) override;
    void Restart() override;
    virtual void LoadTextures();
    virtual void FreeTextures();

    // The pictures are named inside the folder given (a scene's own folder), if any.
    void Load(const TiXmlElement* element, const std::string& folder = std::string());

    void OnMoveObjFinished(MoveObj_t* mover) override;
    void OnLineMoverFinished(LineMover_t* mover) override { OnMoveObjFinished(nullptr); }
    void OnIncValueFinished(IncValue_t* value) override;

    TCadrImage2 mKeyAnim;
    TCadrImage mFrameAnim;
    MoveObj_t mMove;
    LineMover_t mLine;
    int32_t mPathType = kPathTrajectory;  // any other value: no motion
    int32_t mPathOffsetX = 0;             // "offx", "offy": added to the path position
    int32_t mPathOffsetY = 0;
    float mAddAngle = 0.0f;        // radians
    float mStartAgainTime = 0.0f;  // seconds of pause before the run starts again; 0 never
    IncValue_t mStartAgain;
    bool mUseFrameAnim = false;
    float mScale = 1.0f;
    TParticleVectors mParticles;
};
