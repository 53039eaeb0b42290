// Motion paths: polylines of integer points through which a natural cubic spline is laid, separately
// for x and y. "trajectories.dat" holds the designed ones and is loaded once into the global store;
// objects that move along paths may own stores of their own, or build arcs and loops at run time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 28 bytes, the same in memory and in the file.
struct TrajectoryPoint_t {
    int32_t mX = 0;  // screen units, y down
    int32_t mY = 0;
    float mScale = 1.0f;       // the object's scale at this point
    float mAngle = 0.0f;       // radians added to the object's angle here
    float mAngleBlend = 1.0f;  // factor on the angle change towards the next point
    float mScaleBlend = 1.0f;  // factor on the scale change towards the next point
    float mLength = 0.0f;      // of the segment to the next point; unused on the last point
};
static_assert(sizeof(TrajectoryPoint_t) == 28, "the file's point record is 28 bytes");

// One cubic a + b t + c t^2 + d t^3 for t in 0..1.
struct SplineCubic_t {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float At(float t) const { return a + b * t + c * t * t + d * t * t * t; }
};

// The natural cubic spline through the knots, one cubic per segment; none for fewer than two knots.
void BuildSpline(const std::vector<int32_t>& knots, std::vector<SplineCubic_t>& cubics);

struct Trajectory_t {
    std::vector<TrajectoryPoint_t> mPoints;
    int32_t mPointCount = 0;  // kept equal to the size of mPoints
    std::string mName;
    float mTotalLength = 0.0f;

    float ComputeLength();         // sums the lengths of all points but the last and keeps the total
    void ComputeSegmentLengths();  // integrates the spline of every segment in 500 steps
    void MoveOrigin(int32_t x, int32_t y);
    void BuildCubics(std::vector<SplineCubic_t>& xs, std::vector<SplineCubic_t>& ys) const;
};

// A new three-point arc from (x0, y0) to (x1, y1) through the chord's middle pushed by bend along the
// normal. It belongs to the caller and to no store.
std::unique_ptr<Trajectory_t> MakeArcTrajectory(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float bend);
void DeleteTrajectory(Trajectory_t* trajectory);  // for holders of a released arc

class TrajectoryStore_t {
public:
    TrajectoryStore_t() = default;
    ~TrajectoryStore_t() { Clear(); }
    TrajectoryStore_t(const TrajectoryStore_t&) = delete;
    TrajectoryStore_t& operator=(const TrajectoryStore_t&) = delete;

    // Replaces the store's contents with the file's. A missing, short or malformed file is logged and
    // leaves the store empty (false).
    bool Load(const std::string& name);
    // A closed five-point there-and-back path, appended; the store keeps it.
    Trajectory_t* AddLoop(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float bend);
    // Replaces the store's contents with copies of the other's paths, so the two share none.
    void CopyFrom(const TrajectoryStore_t& other);
    void Clear();

    int32_t GetCount() const { return static_cast<int32_t>(mTrajectories.size()); }
    int32_t GetLoadedCount() const { return mLoadedCount; }  // the first ones, from the file
    Trajectory_t* Get(int32_t index) const;                  // null outside the store

private:
    std::vector<std::unique_ptr<Trajectory_t>> mTrajectories;  // pointers stay valid as the store grows
    int32_t mLoadedCount = 0;
};

// The global store, loaded from "trajectories.dat" at start-up; made on first use.
TrajectoryStore_t* GetTrajectoryStore();
void DestroyTrajectoryStore();
// The first trajectory of the global store that was loaded from its file with exactly this name.
Trajectory_t* FindTrajectory(const std::string& name);
