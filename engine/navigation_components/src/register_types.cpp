#include "engine/navigation_components/navigation.h"

namespace engine {

// Asks for the TypeInfo of NavMeshAgent, the module's one component.
void registerNavigationTypes() {
    TypeInfo::of<NavMeshAgent>();
}

}  // namespace engine
