/*
 * Walks an object along its points, where mCurrent is the point it stands on or has left and
 * mTarget the one it heads for. NextMove picks the target and either starts mLineMover or jumps.
 * Update feeds the line mover and, on arrival, makes the target current, runs the reactions and
 * may start the next step. mCount equals the size of mPoints and mTimes is at least as long, so
 * SetPath and ReadPath replace or extend them together.
 */
#include "scene/objects/TMoverObject.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
// More points than any scene draws; a saved count above it is a damaged record.
constexpr int32_t kMaxPoints = 4096;

// Splits at semicolons and drops blank pieces: "1,2; ;3,4;" gives two.
std::vector<std::string> Pieces(const std::string& text)
{
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, ';'))
        if (piece.find_first_not_of(" \t") != std::string::npos) pieces.push_back(piece);
    return pieces;
}

// Every piece must be "x,y": one that is not spoils the whole path, which then stays empty.
bool ReadPoints(const std::string& text, std::vector<Point_t>& points)
{
    for (const std::string& piece : Pieces(text)) {
        int x = 0, y = 0;
        char extra = 0;
        // The final %c catches leftovers: "10,20" converts two values and passes, "10,20,5"
        // converts three and "10" only one, so both fail.
        if (std::sscanf(piece.c_str(), "%d ,%d %c", &x, &y, &extra) != 2) return false;
        points.emplace_back(x, y);
    }
    return !points.empty();
}

// A time that is no number of seconds counts as 0, a jump.
std::vector<float> ReadTimes(const std::string& text, const std::string& object)
{
    // A blank entry is dropped, not read as 0: "1;;2" gives two times, and the 2 belongs to the
    // second point.
    std::vector<float> times;
    for (const std::string& piece : Pieces(text)) {
        float seconds = 0.0f;
        if (std::sscanf(piece.c_str(), "%f", &seconds) != 1 || !std::isfinite(seconds) || seconds < 0.0f) {
            TLog::Instance()->Write("mover %s: \"time\" %s is not a time in seconds, 0 used", object.c_str(),
                                    piece.c_str());
            seconds = 0.0f;
        }
        times.push_back(seconds);
    }
    return times;
}
}  // namespace

bool TMoverObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    const std::string poss = GetXmlString(element, "poss");
    std::vector<Point_t> points;
    if (!ReadPoints(poss, points) && mPathFromKeys) {
        TLog::Instance()->Write("mover %s: \"poss\" \"%s\" is no list of x,y points, so it stays where it is",
                                mName.c_str(), poss.c_str());
        // Points read before the bad piece are still in the list and have to go.
        points.clear();
    }
    SetPath(std::move(points), ReadTimes(GetXmlString(element, "time"), mName));
    // The object starts on its first point, whatever place the base load gave it.
    if (!mPoints.empty()) {
        SetPosition(static_cast<float>(mPoints[0].x), static_cast<float>(mPoints[0].y));
        mOriginX = mPoints[0].x;
        mOriginY = mPoints[0].y;
    }
    const std::string animType = GetXmlString(element, "animtype");
    // A missing "animtype" means looped; a word other than "looped" makes the path end at its last
    // point.
    mLooped = (animType.empty() || animType == "looped") ? 1 : 0;
    mStepOnClick = GetXmlBool(element, "onclick", true);
    mContinueSteps = GetXmlBool(element, "continuesteps", false);
    // A path laid out later is started by its own class.
    if (mActive && mCount > 0) TMoverObject::Activate(0, 0, 0);
    return true;
}

void TMoverObject::SetPath(std::vector<Point_t> points, std::vector<float> times)
{
    mPoints = std::move(points);
    mCount = static_cast<int32_t>(mPoints.size());
    mCurrent = mTarget = 0;
    mMoving = 0;
    // One time can serve the whole path: three points with "2" give 2, 0, 0 here and 2, 2, 2 after
    // the loop. If the first time is 0 as well, the zeros stay and those steps are jumps.
    if (times.size() < mPoints.size()) times.resize(mPoints.size(), 0.0f);
    // A step without a time of its own takes the first step's.
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i] == 0.0f) times[i] = times[0];
    mTimes = std::move(times);
}

// With four points a looped path goes from 3 to 0, while an unlooped one stays at 3. The path must
// not be empty, or the unlooped target would become -1; NextMove checks this first.
void TMoverObject::AdvanceTarget()
{
    ++mTarget;
    if (mTarget >= mCount) mTarget = mLooped ? 0 : mCount - 1;
}

void TMoverObject::PlaceOn(float x, float y)
{
    SetPosition(x, y, true);
}

void TMoverObject::NextMove()
{
    // Nothing to walk to: the object keeps its place.
    if (mCount <= 0) {
        mMoving = 0;
        mActive = false;
        return;
    }
    // The time belongs to the point being left, so in a looped path the last entry times the way
    // back to point 0.
    if (mCurrent >= 0 && mCurrent < static_cast<int32_t>(mTimes.size()) && mTimes[mCurrent] != 0.0f) {
        AdvanceTarget();
        // At the end of an unlooped path the target is the current point again, and no line is
        // started.
        if (mTarget != mCurrent) {
            const Point_t& from = mPoints[mCurrent];
            const Point_t& to = mPoints[mTarget];
            mLineMover.MoveTo(from.x, from.y, to.x, to.y, mTimes[mCurrent], 0.0f, 0, false);
            mMoving = 1;
        }
    } else {
        // A time of 0 puts the object on the next point at once. No event reactions run for a
        // jump, and "continuesteps" does not go on from it, as both hang on a line finishing in
        // Update.
        mMoving = 0;
        AdvanceTarget();
        mCurrent = mTarget;
        PlaceOn(mPoints[mTarget].x, mPoints[mTarget].y);
    }
    // Active just while a line is under way; a jump or the end of the path leaves the object idle.
    mActive = mMoving == 1;
}

bool TMoverObject::Update(float dt)
{
    if (mMoving) {
        if (mLineMover.Update(dt)) {
            // The step is closed and the object put exactly on the path's point before the
            // reactions run, so what they call finds it finished.
            mCurrent = mTarget;
            mActive = false;
            mMoving = 0;
            PlaceOn(mPoints[mCurrent].x, mPoints[mCurrent].y);
            // Event 0 follows each timed step, and event 1 comes after it at the last point: with
            // three points, arriving at 2 runs both.
            ApplyEventReactions(0);
            if (mCurrent == mCount - 1) ApplyEventReactions(1);
            if (mContinueSteps) NextMove();
        } else {
            PlaceOn(mLineMover.mCurrentX, mLineMover.mCurrentY);
        }
    }
    return TObject::Update(dt);
}

void TMoverObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    // Comes after the base call so that NextMove has the last word on mActive.
    NextMove();
}

void TMoverObject::OnClickStep(int32_t n, int32_t x, int32_t y)
{
    if (!mStepOnClick) return;
    NextMove();
    PlaySceneSound(mSound);
}

void TMoverObject::MoveBy(float dx, float dy)
{
    TObject::MoveBy(dx, dy);
    for (Point_t& point : mPoints) {
        // The path shifts along with the object, or the next step would start from the old place.
        // The sum is made in 64 bits and then clamped, so a point near the int32 limit cannot
        // overflow.
        point.x = ClampToInt32(int64_t{point.x} + SaturateToInt32(dx));
        point.y = ClampToInt32(int64_t{point.y} + SaturateToInt32(dy));
    }
}

void TMoverObject::SaveState(TBaseBuffer& out)
{
    // ReadPath takes these fields back in the same order, so the two must change together. The
    // number of points is written twice, and a record where the two differ is refused.
    TObject::SaveState(out);
    out.WriteInt32(mCurrent);
    out.WriteInt32(mTarget);
    out.WriteInt32(mCount);
    out.WriteByte(mMoving);
    out.WriteInt32(static_cast<int32_t>(mPoints.size()));
    for (const Point_t& point : mPoints) {
        out.WriteInt32(point.x);
        out.WriteInt32(point.y);
    }
    mLineMover.Save(out);
}

bool TMoverObject::ReadPath(TBaseBuffer& in)
{
    // Four int32 values and one byte: 4 * 4 + 1 = 17.
    if (in.GetBytesLeft() < 17) return false;
    const int32_t current = in.ReadInt32();
    const int32_t target = in.ReadInt32();
    const int32_t count = in.ReadInt32();
    const int32_t moving = in.ReadByte();
    const int32_t size = in.ReadInt32();
    // A point takes 8 bytes, so a size of 3 needs 24 more. The range is tested first, which keeps
    // a negative size from reaching the cast.
    if (size < 0 || size > kMaxPoints || count != size || in.GetBytesLeft() < size_t(size) * 8) return false;
    // A step stands on and heads for points of the path; an empty path has neither.
    const bool inside = size == 0 ? current == 0 && target == 0 && moving == 0
                                  : current >= 0 && current < size && target >= 0 && target < size;
    if (!inside || moving > 1) return false;
    // Points and line mover are read into locals, so a failure up to here leaves the path members
    // alone.
    std::vector<Point_t> points;
    for (int32_t i = 0; i < size; ++i) {
        // Read in a statement of its own, because C++ does not fix the order in which arguments
        // are evaluated and two reads in one call could swap x and y.
        const int32_t x = in.ReadInt32();
        points.emplace_back(x, in.ReadInt32());
    }
    LineMover_t mover;
    if (!mover.Load(in)) return false;
    mPoints = std::move(points);
    // Times are not in the record. A saved path longer than the present list gives its extra
    // points the first time.
    if (mTimes.size() < mPoints.size()) mTimes.resize(mPoints.size(), mTimes.empty() ? 0.0f : mTimes[0]);
    mCurrent = current;
    mTarget = target;
    mCount = count;
    mMoving = moving;
    mLineMover = mover;
    return true;
}

bool TMoverObject::LoadState(TBaseBuffer& in)
{
    // Set up before the base reads, as that part may already have changed the object when ReadPath
    // fails.
    TObjectRecordGuard before(*this);
    if (!TObject::LoadState(in) || !ReadPath(in)) {
        before.Restore();
        return false;
    }
    // A step under way goes on from where it was saved; starting a new one would skip a point.
    if (mActive && !mMoving) NextMove();
    return true;
}
