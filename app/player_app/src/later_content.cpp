#include "later_content.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page sets the flag once the models' package is in its file system (app/web/shell.html).
EM_JS(int, menagerie_models_arrived, (), { return Module.laterContentArrived ? 1 : 0; });
#endif

namespace app {

std::function<bool()> modelsArrivedCheck() {
#ifdef __EMSCRIPTEN__
    return [] { return menagerie_models_arrived() != 0; };
#else
    return {};
#endif
}

}  // namespace app
