// "trajectories.dat": the binary store of motion paths, loaded and then walked as movers walk it.
#include <cstdlib>

#include "FuzzSupport.h"
#include "gfx/MoveObj.h"
#include "gfx/Trajectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    FuzzWrite("trajectories.dat", data, size);
    TrajectoryStore_t store;
    if (store.Load("trajectories.dat")) {
        for (int32_t i = 0; i < store.GetCount(); ++i) {
            Trajectory_t* trajectory = store.Get(i);
            if (!trajectory || trajectory->mPointCount != static_cast<int32_t>(trajectory->mPoints.size())) abort();
            std::vector<SplineCubic_t> xs, ys;
            trajectory->BuildCubics(xs, ys);
            for (const SplineCubic_t& cubic : xs) cubic.At(0.5f);
            trajectory->ComputeLength();
            // Both ways of moving: by time along the spline and by arc length, turning with the path.
            for (bool constant : {false, true}) {
                MoveObj_t mover(200.0f, trajectory);
                mover.mConstantSpeed = constant;
                mover.mFixedAngle = false;
                for (int step = 0; step < 20 && !mover.IsMoveFinished(); ++step) mover.Update(0.05f);
            }
            trajectory->MoveOrigin(10, -10);
        }
    }
    FuzzEndInput();
    return 0;
}
