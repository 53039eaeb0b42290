/*
 * Reads a line-based text of named trajectories into records, and packs such records into one
 * little-endian binary string. A header line opens a trajectory and the point lines after it
 * append to the last record; the next header, or the end of the text, closes it through Finish.
 * Lengths are filled in only at that closing step, and the encoder writes the stored point lengths
 * as they are, without computing or checking them.
 */
#include "TrajectoryText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "gfx/DrawState.h"

namespace {
constexpr size_t kMaxNameLength = 19;

void PutU32(std::string& out, uint32_t value)
{
    // Low byte first whatever the host's byte order: 258 becomes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutF32(std::string& out, float value)
{
    uint32_t raw = 0;
    memcpy(&raw, &value, sizeof(raw));
    PutU32(out, raw);
}

// Closes the last trajectory, if there is one; an empty list passes, since the first header has
// nothing before it. The line reported is where the closing was noticed, not where the trajectory
// began.
bool Finish(std::vector<Trajectory_t>& out, int line, std::string& error)
{
    if (out.empty()) return true;
    Trajectory_t& t = out.back();
    if (t.mPoints.size() < 2) {
        error = "line " + std::to_string(line) + ": trajectory " + t.mName + " needs at least two points";
        return false;
    }
    t.mPointCount = static_cast<int32_t>(t.mPoints.size());
    t.ComputeSegmentLengths();
    // The last point starts no segment, so its length is zeroed before the total is computed.
    t.mPoints.back().mLength = 0.0f;
    t.ComputeLength();
    return true;
}
}  // namespace

// On failure, out keeps what was read so far, and its last trajectory may be unfinished.
bool ParseTrajectoryText(const std::string& text, std::vector<Trajectory_t>& out, std::string& error)
{
    out.clear();
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "trajectory") {
            if (!Finish(out, number, error)) return false;
            std::string name, extra;
            if (!(words >> name) || (words >> extra) || name.size() > kMaxNameLength) {
                error = "line " + std::to_string(number) + ": a trajectory needs one name of at most 19 characters";
                return false;
            }
            out.emplace_back();
            out.back().mName = name;
            continue;
        }
        if (out.empty()) {
            error = "line " + std::to_string(number) + ": a point before the first \"trajectory NAME\" line";
            return false;
        }
        // Starts the line afresh, because words has already consumed the x.
        std::istringstream numbers(line);
        double x = 0, y = 0;
        TrajectoryPoint_t p;
        float degrees = 0.0f;
        // Reading doubles lets 1.5 be refused; an integer read would stop at 1 and leave .5 for
        // the next column. The limit also keeps the casts below in range.
        if (!(numbers >> x >> y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6 || x != std::floor(x) ||
            y != std::floor(y)) {
            error = "line " + std::to_string(number) + ": a point is two whole numbers x y";
            return false;
        }
        p.mX = static_cast<int32_t>(x);
        p.mY = static_cast<int32_t>(y);
        float* optional[] = {&p.mScale, &degrees, &p.mAngleBlend, &p.mScaleBlend};
        // The columns are positional: the first one missing ends the loop, and the rest keep their
        // defaults.
        for (float* value : optional) {
            float read = 0.0f;
            if (!(numbers >> read)) break;
            *value = read;
        }
        std::string rest;
        // A word that failed as a number leaves the stream in error, so clear() is needed before
        // it can be read for the message.
        if (!numbers.eof() && (numbers.clear(), numbers >> rest)) {
            error = "line " + std::to_string(number) + ": unexpected \"" + rest + "\"";
            return false;
        }
        p.mAngle = DegToRad(degrees);
        out.back().mPoints.push_back(p);
    }
    return Finish(out, number, error);
}

std::string EncodeTrajectoryFile(const std::vector<Trajectory_t>& trajectories)
{
    std::string out;
    PutU32(out, static_cast<uint32_t>(trajectories.size()));
    for (const Trajectory_t& t : trajectories) {
        PutU32(out, static_cast<uint32_t>(t.mPoints.size()));
        // Cutting to 19 before padding to 20 leaves at least one zero after the name.
        std::string name = t.mName.substr(0, kMaxNameLength);
        name.resize(20, '\0');
        out += name;
        // Each point takes 28 bytes after a 24-byte header, so one trajectory of two points gives
        // 4 + 24 + 56 = 84 bytes.
        for (const TrajectoryPoint_t& p : t.mPoints) {
            PutU32(out, static_cast<uint32_t>(p.mX));
            PutU32(out, static_cast<uint32_t>(p.mY));
            PutF32(out, p.mScale);
            PutF32(out, p.mAngle);
            PutF32(out, p.mAngleBlend);
            PutF32(out, p.mScaleBlend);
            PutF32(out, p.mLength);
        }
    }
    return out;
}
