#include "engine/platform/platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <vector>

#include "engine/base/log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {

bool Platform::isWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("https://") && !starts("http://")) return false;
    // No control characters or spaces: the address goes to another program as one argument.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return url.size() > std::string("https://").size();
}

bool Platform::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        logWarning("refusing to open \"{}\": only http and https addresses are opened", url);
        return false;
    }
    // Recorded before the launch, so the list also holds addresses whose launcher failed.
    opened_.push_back(url);
    if (!launcher_) {
        logInfo("would open {} in the system browser", url);
        return true;
    }
    return launcher_(url);
}

void Platform::quit() {
    quit_ = true;
    if (World* w = World::current()) w->requestQuit();
    logInfo("quit requested");
}

#ifdef __EMSCRIPTEN__

// "noopener": the new tab cannot reach back into the game's page. (With it the browser gives no
// answer on whether the tab opened.)
EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

// In the page a link opens in a new tab, cut off from the game's page.
bool launchSystemBrowser(const std::string& url) {
    if (!Platform::isWebAddress(url)) return false;
    openInNewTab(url.c_str());
    return true;
}

#else

namespace {
// Browser openers started earlier; each is reaped once it has exited, so none lingers.
std::vector<pid_t>& openers() {
    static std::vector<pid_t> pids;
    return pids;
}
void reapOpeners() {
    auto& pids = openers();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        // Zero means the opener is still running. Its pid comes back once it has been reaped, and
        // -1 when it cannot be waited for; both drop the entry.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}
}  // namespace

bool launchSystemBrowser(const std::string& url) {
    if (!Platform::isWebAddress(url)) return false;
    reapOpeners();
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logWarning("could not start the system browser for {}", url);
        return false;
    }
    openers().push_back(pid);
    return true;
}

#endif

Platform* platform() {
    World* w = World::current();
    return w ? w->service<Platform>() : nullptr;
}

}  // namespace engine
