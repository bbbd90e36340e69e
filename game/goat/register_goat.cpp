// The goat mode's registration: its gameplay scene's types and its menu's.
namespace game {

void registerGoatGameplayTypes();
void registerGoatMenuTypes();

void registerGoatTypes() {
    registerGoatGameplayTypes();
    registerGoatMenuTypes();
}

}  // namespace game
