/*
 * Keeps the single tally that behaviours and main share.
 */
#include "workloads.h"

namespace peer {

Counters& counters() {
    // Built zeroed on the first call, then kept until exit.
    static Counters all;
    return all;
}

}  // namespace peer
