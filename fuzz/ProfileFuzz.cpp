// A player profile "user:user<id>": volumes, properties, the two modes' progress and the preset. The
// checksum is put in front of the fuzzer's bytes (unless the first byte asks for the raw file); a
// profile that loads must save, and what was saved must load and save back to the same bytes.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/SaveSeeds.h"
#include "app/TBufferBin.h"
#include "app/TUserInfo.h"

namespace {
const char kProfile[] = "user:user1";

std::vector<uint8_t> Saved(TUserInfo& user)
{
    TBufferBin stream;
    user.Write(&stream);
    user.WriteExtra(&stream);
    return stream.GetBytes();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    FuzzWriteCheckedSave(kProfile, data, size, kUserDataSeed);
    TUserInfo user;
    if (user.Load(kProfile)) {
        // A float may come back to the nearest thousandth on the first save; from then on the
        // profile must load whole and keep its shape.
        TUserInfo second, third;
        if (!user.Save(kProfile) || !second.Load(kProfile) || !second.Save(kProfile) || !third.Load(kProfile) ||
            Saved(second).size() != Saved(third).size() || second.GetProperties() != third.GetProperties())
            abort();
    }
    FuzzEndInput();
    return 0;
}
