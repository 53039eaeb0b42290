// A cursor's picture: the bytes as the image of a drawn cursor (a sheet of frames) and of a
// system cursor, selected and drawn as the pointer moves.
#include "FuzzSupport.h"

namespace {
const char kCursors[] = R"(<game><cursors>
    <cursor name="default" filename="cur/picture" hotspot="3,4" rect="0,0,16,16" frames="4" speed="0.05"/>
    <cursor name="hand" filename="cur/picture" rect="0,0,32,32"/>
    <cursor name="hand" filename="cur/picture" system="1" hotspot="2,2"/>
</cursors></game>)";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzWrite("cursors.xml", kCursors);
    FuzzWrite("cur/picture.png", data, size);
    FuzzPlayCursors({"default", "hand"});
    FuzzEndInput();
    return 0;
}
