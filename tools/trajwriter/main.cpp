// trajwriter: writes "trajectories.dat", the game's file of named motion paths, from a text
// description (see TrajectoryText.h for its lines). Segment lengths are integrated along the same
// spline the game moves on. The shipped file is made with
//   trajwriter tools/trajwriter/trajectories.txt assets/trajectories.dat
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TrajectoryText.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s description.txt trajectories.dat\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Trajectory_t> trajectories;
    std::string error;
    if (!ParseTrajectoryText(text.str(), trajectories, error)) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    const std::string bytes = EncodeTrajectoryFile(trajectories);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
        fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    for (const Trajectory_t& t : trajectories)
        printf("%-19s %3d points, %8.1f units\n", t.mName.c_str(), t.mPointCount, t.mTotalLength);
    return 0;
}
