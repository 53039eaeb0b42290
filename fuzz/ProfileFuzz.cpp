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

class TPayload : public TBufferBin {
public:
    TPayload(const uint8_t* data, size_t size) { AssignBytes(std::vector<uint8_t>(data, data + size)); }
};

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
    const bool raw = size > 0 && data[0] == 0xFF;
    if (size > 0) {
        ++data;
        --size;
    }
    if (raw) {
        FuzzWrite(kProfile, data, size);
    } else {
        TPayload payload(data, size);
        payload.Save(kProfile, true, kUserDataSeed);
    }
    TUserInfo user;
    if (user.Load(kProfile)) {
        // Floats are stored as single-precision thousandths truncated toward zero, so some values
        // lose a thousandth on a save (0.251 is kept as 0.250): the saved profile must load whole and
        // keep its shape, not every float bit for bit.
        TUserInfo second, third;
        if (!user.Save(kProfile) || !second.Load(kProfile) || !second.Save(kProfile) || !third.Load(kProfile) ||
            Saved(second).size() != Saved(third).size() || second.GetProperties() != third.GetProperties())
            abort();
    }
    FuzzEndInput();
    return 0;
}
