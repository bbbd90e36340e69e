#include "engine/base/saved_data.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

namespace engine {

void savedDataChanged() {
#ifdef __EMSCRIPTEN__
    // Later, not now: the caller may be in the middle of a commit that is not yet in the file.
    EM_ASM({
        if (Module.copySavedData) setTimeout(Module.copySavedData, 0);
    });
#endif
}

}  // namespace engine
