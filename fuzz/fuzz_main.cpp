// One libFuzzer executable per target; LB_FUZZ_TARGET names it (see CMakeLists.txt).
#include <cstring>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lbfuzz::Target target = [] {
        for (const auto& t : lbfuzz::Targets())
            if (std::strcmp(t.name, LB_FUZZ_TARGET) == 0) return t.run;
        return static_cast<lbfuzz::Target>(nullptr);
    }();
    if (target) target(data, size);
    return 0;
}
