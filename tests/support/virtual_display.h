// Runs a window program under a virtual X display for one test and reports the program's own
// exit code and output. xvfb-run's own exit code is not the program's (it returns 5 when it
// fails to clean up its temporary folder, which happens when several start at once), so the
// program's code is written to a file of its own and read back.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch_folder.h"

namespace menagerie::testing {

struct DisplayRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

inline bool commandOnPath(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// `command` is a shell command line without single quotes; `screen` is Xvfb's
// "WIDTHxHEIGHTxDEPTH". Without xvfb-run the command runs as it is (on $DISPLAY, or on the
// window's own off-screen fallback).
inline DisplayRun runOnVirtualDisplay(const std::string& command,
                                      const std::string& screen = "1280x720x24") {
    DisplayRun run;
    const bool xvfb = commandOnPath("xvfb-run");
    ScratchFolder scratch("menagerie-display");
    const std::string codeFile = (scratch / "exit-code").string();
    const std::string logFile = (scratch / "output.log").string();
    const std::string inner = "sh -c '" + command + "; echo $? >" + codeFile + "'";
    const std::string line = xvfb ? "xvfb-run -a -s '-screen 0 " + screen + "' " + inner : inner;
    // xvfb-run -a can lose a race for a display number when several start at once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::remove(codeFile.c_str());
        const int status = std::system((line + " >" + logFile + " 2>&1").c_str());
        std::stringstream text;
        text << std::ifstream(logFile).rdbuf();
        run.output = text.str();
        std::ifstream code(codeFile);
        if (code >> run.exitCode) break;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (run.output.find("Xvfb failed to start") == std::string::npos) break;
    }
    return run;
}

}  // namespace menagerie::testing
