// videoclip: writes a short synthetic Ogg Theora clip of flat colour frames, for tests and fuzz seeds.
//   videoclip <out.ogv> [width height frames fps] [--matte] [--foreign-first]
// Defaults: 32 x 16, 8 frames at 10 fps. --matte adds the alpha matte beside the picture (the coded
// picture is twice as wide); --foreign-first puts a stream of another kind before the video.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TheoraClipWriter.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s <out.ogv> [width height frames fps] [--matte] [--foreign-first]\n", argv[0]);
        return 2;
    }
    ClipShape_t shape;
    std::vector<int> numbers;
    for (int i = 2; i < argc; ++i) {
        if (strcmp(argv[i], "--matte") == 0) {
            shape.mMatte = true;
        } else if (strcmp(argv[i], "--foreign-first") == 0) {
            shape.mForeignStreamFirst = true;
        } else {
            numbers.push_back(atoi(argv[i]));
        }
    }
    if (numbers.size() >= 4) {
        shape.mWidth = numbers[0];
        shape.mHeight = numbers[1];
        shape.mFrames = numbers[2];
        shape.mFpsNumerator = numbers[3];
    }
    if (!WriteTheoraClip(argv[1], shape)) {
        fprintf(stderr, "videoclip: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
