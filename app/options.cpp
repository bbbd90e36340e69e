#include "options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/base/json_text.h"

namespace app {

namespace {
// Accepts the text only if strtof consumes all of it, so "1.5s" is refused because parsing stops
// at the s. The copy supplies the terminating zero that a string_view does not promise. Empty text
// needs its own test, since the end pointer then also rests on a zero. Words such as "inf" and
// "nan" do pass, so callers must check the range.
bool toFloat(std::string_view s, float& out) {
    char* end = nullptr;
    std::string copy(s);
    out = std::strtof(copy.c_str(), &end);
    return end && *end == '\0' && !copy.empty();
}
// from_chars skips no spaces and takes no sign for an unsigned type, so "-1", "+5" and " 5" all
// fail. A number beyond 64 bits sets an error code, and trailing text as in "12x" leaves the
// pointer short of the end.
bool toUnsigned(std::string_view s, std::uint64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

const char* usage() {
    return "usage: menagerie [options]\n"
           "  (no options)          open the game in a window\n"
           "  --headless            run without a window\n"
           "  --scenario FILE       run a scenario script (implies --headless unless "
           "--screenshot)\n"
           "  --seed N              seed of the random source (default 1)\n"
           "  --dt S                fixed frame step in seconds (default 1/60)\n"
           "  --data-dir DIR        where saved data lives (default: $MENAGERIE_DATA_DIR,\n"
           "                        else $XDG_DATA_HOME/menagerie; scenarios use a fresh folder)\n"
           "  --content DIR         the content folder (default: ./content)\n"
           "  --offline             start with no network\n"
           "  --ads-config FILE     settings of the simulated ad network (JSON)\n"
           "  --screenshot FILE     write a PNG of the window after --at seconds, then quit\n"
           "  --at SECONDS          when to take the screenshot (default 1)\n"
           "  --seconds S           headless without a scenario: run S seconds, then quit\n"
           "  --check-content       check every content file and exit\n"
           "  --bake-navigation     bake the navigation mesh of every scene into the content's\n"
           "                        navigation/ folder and exit\n"
           "  --check-navigation    say which baked navigation meshes are out of date and exit\n"
           "  --check-model FILE    read one model file (.glb), print what it holds, and exit\n"
           "  --gallery             show every model under the content's models/ folder playing\n"
           "                        each of its clips, with their names\n"
           "  --gallery-page N      open the gallery on page N (from 1; the pages fit the window;\n"
           "                        Page Down and Page Up turn them)\n"
           "  --verbose             print debug lines too\n"
           "  --dev-keys            let the developer keys act in the window (always on headless)\n"
           "  --help                this text\n";
}

engine::Result<AppOptions> parseOptions(int argc, char** argv) {
    using engine::Status;
    AppOptions out;
    out.contentDir = "content";
    if (const char* env = std::getenv("MENAGERIE_CONTENT")) out.contentDir = env;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // The word after the option; null when there is none.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--check-content") {
            out.checkContent = true;
        } else if (a == "--bake-navigation") {
            out.bakeNavigation = true;
        } else if (a == "--check-navigation") {
            out.checkNavigation = true;
        } else if (a == "--offline") {
            out.offline = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--dev-keys") {
            out.devKeys = true;
        } else if (a == "--gallery") {
            out.gallery = true;
        } else if (a == "--gallery-page") {
            const char* v = value();
            std::uint64_t n = 0;
            if (!v) return Status::failure("--gallery-page needs a value");
            if (!toUnsigned(v, n) || n < 1 || n > 1000)
                return Status::failure("--gallery-page takes a page number from 1, not \"" +
                                       engine::clipForMessage(v) + "\"");
            out.gallery = true;
            out.galleryPage = int(n);
        } else if (a == "--check-model") {
            const char* v = value();
            if (!v) return Status::failure("--check-model needs a value");
            out.checkModel = v;
        } else if (a == "--scenario") {
            const char* v = value();
            if (!v) return Status::failure("--scenario needs a value");
            out.scenario = v;
        } else if (a == "--data-dir") {
            const char* v = value();
            if (!v) return Status::failure("--data-dir needs a value");
            out.dataDir = v;
        } else if (a == "--content") {
            const char* v = value();
            if (!v) return Status::failure("--content needs a value");
            out.contentDir = v;
        } else if (a == "--ads-config") {
            const char* v = value();
            if (!v) return Status::failure("--ads-config needs a value");
            out.adsConfig = v;
        } else if (a == "--screenshot") {
            const char* v = value();
            if (!v) return Status::failure("--screenshot needs a value");
            out.screenshot = v;
        } else if (a == "--seed") {
            const char* v = value();
            std::uint64_t n = 0;
            if (!v) return Status::failure("--seed needs a value");
            if (!toUnsigned(v, n))
                return Status::failure("--seed takes a whole number, not \"" +
                                       engine::clipForMessage(v) + "\"");
            out.seed = n;
        } else if (a == "--dt" || a == "--at" || a == "--seconds") {
            std::string name(a);
            const char* v = value();
            float f = 0;
            if (!v) return Status::failure(name + " needs a value");
            if (!toFloat(v, f) || !(f > 0) || f > 1e6f) {
                return Status::failure(name + " takes a positive number of seconds, not \"" +
                                       engine::clipForMessage(v) + "\"");
            }
            if (a == "--dt") {
                if (f > 0.25f) return Status::failure("--dt must be at most 0.25 seconds");
                out.frameStep = f;
            } else if (a == "--at") {
                out.screenshotAt = f;
            } else {
                out.runSeconds = f;
            }
        } else {
            return Status::failure("unknown option \"" + engine::clipForMessage(a) +
                                   "\" (see --help)");
        }
    }
    if (out.scenario && !out.screenshot) out.headless = true;
    return out;
}

}  // namespace app
