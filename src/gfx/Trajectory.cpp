/*
 * Reads designed motion paths from a binary file, builds arcs and loops at run time, and works out
 * their splines and lengths. The x and y coordinates are splined apart: BuildCubics splits the
 * points into two knot lists and BuildSpline fits each. ComputeSegmentLengths stores a segment's
 * measured length in its starting point and ComputeLength adds these up, so they run in that
 * order; paths from the file bring their segment lengths and need only the sum. Lookup by name
 * goes through one global store, created on demand.
 */
#include "gfx/Trajectory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/File.h"
#include "app/TLog.h"

namespace {
constexpr size_t kNameBytes = 20;
constexpr size_t kPointBytes = 28;
constexpr int kLengthSteps = 500;
constexpr float kLengthStep = 0.002f;

std::unique_ptr<TrajectoryStore_t> sGlobalStore;

// Little-endian reads over a byte range that refuse to go past its end.
class ByteReader {
public:
    explicit ByteReader(const std::vector<uint8_t>& bytes) : mBytes(bytes) {}
    // mPos never passes the end, because reads check Left before advancing, so this unsigned
    // subtraction cannot wrap.
    size_t Left() const { return mBytes.size() - mPos; }
    bool ReadU32(uint32_t& value)
    {
        if (Left() < 4) return false;
        value = static_cast<uint32_t>(mBytes[mPos]) | static_cast<uint32_t>(mBytes[mPos + 1]) << 8 |
                static_cast<uint32_t>(mBytes[mPos + 2]) << 16 | static_cast<uint32_t>(mBytes[mPos + 3]) << 24;
        mPos += 4;
        return true;
    }
    bool ReadI32(int32_t& value)
    {
        uint32_t raw = 0;
        if (!ReadU32(raw)) return false;
        value = static_cast<int32_t>(raw);
        return true;
    }
    bool ReadF32(float& value)
    {
        uint32_t raw = 0;
        if (!ReadU32(raw)) return false;
        memcpy(&value, &raw, sizeof(value));
        return true;
    }
    // The pointer leads into the vector itself, so it is good only while that vector lives
    // unchanged. A refused request leaves the position where it was.
    const uint8_t* Take(size_t count)
    {
        if (Left() < count) return nullptr;
        const uint8_t* at = mBytes.data() + mPos;
        mPos += count;
        return at;
    }

private:
    // Held by reference: the bytes must outlive the reader.
    const std::vector<uint8_t>& mBytes;
    size_t mPos = 0;
};

bool ReadPoint(ByteReader& in, TrajectoryPoint_t& p)
{
    // The && chain reads from left to right, so this order is the field order of the file's
    // record.
    return in.ReadI32(p.mX) && in.ReadI32(p.mY) && in.ReadF32(p.mScale) && in.ReadF32(p.mAngle) &&
           in.ReadF32(p.mAngleBlend) && in.ReadF32(p.mScaleBlend) && in.ReadF32(p.mLength);
}

bool IsSound(const TrajectoryPoint_t& p)
{
    // A NaN or infinity would spread through positions and sums. The length of the last point is
    // checked as well, although no sum uses it.
    return std::isfinite(p.mScale) && std::isfinite(p.mAngle) && std::isfinite(p.mAngleBlend) &&
           std::isfinite(p.mScaleBlend) && std::isfinite(p.mLength) && p.mLength >= 0.0f;
}

TrajectoryPoint_t PointAt(float x, float y)
{
    TrajectoryPoint_t p;
    // The casts cut towards zero, so 10.9 becomes 10 and -10.9 becomes -10. Scale, angle and
    // blends keep the struct's neutral defaults.
    p.mX = static_cast<int32_t>(x);
    p.mY = static_cast<int32_t>(y);
    return p;
}

// The chord's middle and its unit normal (the unscaled normal when both ends coincide).
void ChordMiddleAndNormal(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float& mx, float& my, float& nx, float& ny)
{
    const float dx = static_cast<float>(x1) - static_cast<float>(x0);
    const float dy = static_cast<float>(y1) - static_cast<float>(y0);
    const float length = std::sqrt(dx * dx + dy * dy);
    // The normal is the chord turned a quarter: from (0, 0) to (100, 0) it is (0, 1), so a bend of
    // 20 puts the arc's middle point at (50, 20), below the chord on screen. With coinciding ends
    // it is zero and bend has no effect.
    nx = length != 0.0f ? -dy / length : -dy;
    ny = length != 0.0f ? dx / length : dx;
    mx = (static_cast<float>(x0) + static_cast<float>(x1)) / 2.0f;
    my = (static_cast<float>(y0) + static_cast<float>(y1)) / 2.0f;
}
}  // namespace

void BuildSpline(const std::vector<int32_t>& v, std::vector<SplineCubic_t>& cubics)
{
    cubics.clear();
    if (v.size() < 2) return;
    const size_t m = v.size() - 1;
    // Knot differences are formed in integers, the rest in float.
    auto diff = [&](size_t i, size_t j) { return static_cast<float>(3 * (static_cast<int64_t>(v[i]) - v[j])); };
    // Each knot's slope d depends on its neighbours' slopes. The forward pass removes the earlier
    // neighbour, leaving g and e; the backward pass then fills d from the last knot. Knots 0, 10,
    // 0 give e of 15, about -4.29 and -15, and slopes 15, 0, -15.
    std::vector<float> g(m + 1), e(m + 1), d(m + 1);
    g[0] = 0.5f;
    for (size_t i = 1; i < m; ++i) g[i] = 1.0f / (4.0f - g[i - 1]);
    // An end knot has one neighbour and a second derivative of zero, hence 2 here and 1/2 in g[0]
    // where inner knots have 4.
    g[m] = 1.0f / (2.0f - g[m - 1]);
    e[0] = diff(1, 0) * g[0];
    for (size_t i = 1; i < m; ++i) e[i] = (diff(i + 1, i - 1) - e[i - 1]) * g[i];
    e[m] = (diff(m, m - 1) - e[m - 1]) * g[m];
    d[m] = e[m];
    for (size_t i = m; i-- > 0;) d[i] = e[i] - g[i] * d[i + 1];
    cubics.resize(m);
    for (size_t i = 0; i < m; ++i) {
        // These coefficients make the cubic run from v[i] with slope d[i] to v[i + 1] with slope
        // d[i + 1], so neighbouring segments join smoothly. For knots 0, 10, 0 the first one is
        // 15t - 5t^3, which reaches 10 at t = 1.
        SplineCubic_t& s = cubics[i];
        s.a = static_cast<float>(v[i]);
        s.b = d[i];
        s.c = diff(i + 1, i) - 2.0f * d[i] - d[i + 1];
        s.d = static_cast<float>(2 * (static_cast<int64_t>(v[i]) - v[i + 1])) + d[i] + d[i + 1];
    }
}

void Trajectory_t::BuildCubics(std::vector<SplineCubic_t>& xs, std::vector<SplineCubic_t>& ys) const
{
    std::vector<int32_t> knotsX, knotsY;
    for (const TrajectoryPoint_t& p : mPoints) {
        knotsX.push_back(p.mX);
        knotsY.push_back(p.mY);
    }
    BuildSpline(knotsX, xs);
    BuildSpline(knotsY, ys);
}

float Trajectory_t::ComputeLength()
{
    mTotalLength = 0.0f;
    // Writing the bound as i + 1 keeps an empty path from wrapping below zero; paths of no point
    // or one point have length 0.
    for (size_t i = 0; i + 1 < mPoints.size(); ++i) mTotalLength += mPoints[i].mLength;
    return mTotalLength;
}

void Trajectory_t::ComputeSegmentLengths()
{
    std::vector<SplineCubic_t> xs, ys;
    BuildCubics(xs, ys);
    // There is one cubic fewer than points, so the last point's mLength stays untouched. A
    // segment's length is the sum of 500 short chords along the curve.
    for (size_t i = 0; i < xs.size(); ++i) {
        float sum = 0.0f;
        float px = xs[i].At(0.0f), py = ys[i].At(0.0f);
        for (int k = 1; k <= kLengthSteps; ++k) {
            const float t = kLengthStep * static_cast<float>(k);
            const float x = xs[i].At(t), y = ys[i].At(t);
            sum += std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
            px = x;
            py = y;
        }
        mPoints[i].mLength = sum;
    }
}

// Shifts the whole path so that its smallest point coordinates land on x and y: points at x 10 and
// 30 moved to 100 become 100 and 120. The minima come from the points, not from the curve, which
// may swing past them. Segment lengths stay valid under a shift.
void Trajectory_t::MoveOrigin(int32_t x, int32_t y)
{
    // The minima start from 1,000,000, so coordinates beyond it count as 1,000,000.
    int64_t minX = 1000000, minY = 1000000;
    for (const TrajectoryPoint_t& p : mPoints) {
        minX = std::min<int64_t>(minX, p.mX);
        minY = std::min<int64_t>(minY, p.mY);
    }
    for (TrajectoryPoint_t& p : mPoints) {
        p.mX = static_cast<int32_t>(p.mX + (x - minX));
        p.mY = static_cast<int32_t>(p.mY + (y - minY));
    }
}

std::unique_ptr<Trajectory_t> MakeArcTrajectory(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float bend)
{
    float mx, my, nx, ny;
    ChordMiddleAndNormal(x0, y0, x1, y1, mx, my, nx, ny);
    auto arc = std::make_unique<Trajectory_t>();
    arc->mPoints = {PointAt(static_cast<float>(x0), static_cast<float>(y0)), PointAt(mx + bend * nx, my + bend * ny),
                    PointAt(static_cast<float>(x1), static_cast<float>(y1))};
    arc->mPointCount = 3;
    arc->ComputeSegmentLengths();
    arc->ComputeLength();
    return arc;
}

void DeleteTrajectory(Trajectory_t* trajectory)
{
    // Fits only a path whose unique_ptr has been released; one owned by a store would be deleted a
    // second time by that store.
    delete trajectory;
}

Trajectory_t* TrajectoryStore_t::AddLoop(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float bend)
{
    float mx, my, nx, ny;
    ChordMiddleAndNormal(x0, y0, x1, y1, mx, my, nx, ny);
    auto loop = std::make_unique<Trajectory_t>();
    const TrajectoryPoint_t start = PointAt(static_cast<float>(x0), static_cast<float>(y0));
    // The way back passes the chord's middle on the opposite side, and the repeated start point
    // closes the path.
    loop->mPoints = {start, PointAt(mx + bend * nx, my + bend * ny),
                     PointAt(static_cast<float>(x1), static_cast<float>(y1)), PointAt(mx - bend * nx, my - bend * ny),
                     start};
    loop->mPointCount = 5;
    loop->ComputeSegmentLengths();
    loop->ComputeLength();
    // mLoadedCount stays as it is, so FindTrajectory does not see loops added here.
    mTrajectories.push_back(std::move(loop));
    return mTrajectories.back().get();
}

void TrajectoryStore_t::CopyFrom(const TrajectoryStore_t& other)
{
    // Without this test, Clear would empty the source before it is copied.
    if (&other == this) return;
    Clear();
    for (const auto& trajectory : other.mTrajectories)
        mTrajectories.push_back(std::make_unique<Trajectory_t>(*trajectory));
    mLoadedCount = other.mLoadedCount;
}

void TrajectoryStore_t::Clear()
{
    mTrajectories.clear();
    mLoadedCount = 0;
}

Trajectory_t* TrajectoryStore_t::Get(int32_t index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return mTrajectories[static_cast<size_t>(index)].get();
}

bool TrajectoryStore_t::Load(const std::string& name)
{
    Clear();
    TLog* log = TLog::Instance();
    std::vector<uint8_t> bytes;
    bool refused = false;
    if (!ReadWholeFile(name, bytes, kMaxTextFileBytes, "trajectory file", &refused)) {
        if (!refused) log->Write("trajectory file %s cannot be opened", name.c_str());
        return false;
    }
    const int32_t size = static_cast<int32_t>(bytes.size());

    ByteReader in(bytes);
    int32_t count = 0;
    // The smallest trajectory takes 4 + 20 + 28 = 52 bytes, so 104 bytes after the count allow at
    // most 2. Dividing the bytes left, rather than multiplying the count, avoids overflow and
    // bounds the loop before anything is allocated.
    if (!in.ReadI32(count) || count < 0 || static_cast<size_t>(count) > in.Left() / (4 + kNameBytes + kPointBytes)) {
        log->Write("trajectory file %s: trajectory count %d does not fit its %d bytes", name.c_str(), count, size);
        return false;
    }
    std::vector<std::unique_ptr<Trajectory_t>> loaded;
    for (int32_t i = 0; i < count; ++i) {
        int32_t points = 0;
        const uint8_t* nameBytes = nullptr;
        // The name is taken before the points are checked, so Left then covers point records only.
        // At least one point is required.
        if (!in.ReadI32(points) || points < 1 || !(nameBytes = in.Take(kNameBytes)) ||
            static_cast<size_t>(points) > in.Left() / kPointBytes) {
            log->Write("trajectory file %s: trajectory %d announces %d points that the file does not hold",
                       name.c_str(), i, points);
            return false;
        }
        // The name must end inside its field, or the length computed below would have no basis;
        // bytes after the terminator are ignored.
        const void* nul = memchr(nameBytes, 0, kNameBytes);
        if (!nul) {
            log->Write("trajectory file %s: the name of trajectory %d has no end within %d bytes", name.c_str(), i,
                       static_cast<int>(kNameBytes));
            return false;
        }
        auto trajectory = std::make_unique<Trajectory_t>();
        trajectory->mName.assign(reinterpret_cast<const char*>(nameBytes),
                                 static_cast<size_t>(static_cast<const uint8_t*>(nul) - nameBytes));
        trajectory->mPoints.resize(static_cast<size_t>(points));
        for (TrajectoryPoint_t& p : trajectory->mPoints) {
            ReadPoint(in, p);  // the count was checked against the bytes left
            if (!IsSound(p)) {
                log->Write("trajectory file %s: trajectory %s has a point with a bad number", name.c_str(),
                           trajectory->mName.c_str());
                return false;
            }
        }
        trajectory->mPointCount = points;
        trajectory->ComputeLength();
        loaded.push_back(std::move(trajectory));
    }
    // The store is filled only once every trajectory has passed, so an early return drops the
    // partial list and leaves the store empty.
    mTrajectories = std::move(loaded);
    mLoadedCount = count;
    return true;
}

TrajectoryStore_t* GetTrajectoryStore()
{
    if (!sGlobalStore) sGlobalStore = std::make_unique<TrajectoryStore_t>();
    return sGlobalStore.get();
}

void DestroyTrajectoryStore()
{
    // Pointers from GetTrajectoryStore or FindTrajectory die here. A later call makes a new, empty
    // store.
    sGlobalStore.reset();
}

Trajectory_t* FindTrajectory(const std::string& name)
{
    const TrajectoryStore_t* store = GetTrajectoryStore();
    // Loaded paths come first in the store, and mLoadedCount never exceeds its size, so Get cannot
    // return null here.
    for (int32_t i = 0; i < store->GetLoadedCount(); ++i)
        if (Trajectory_t* t = store->Get(i); t->mName == name) return t;
    return nullptr;
}
