// GameManager: the runner's saved values (level, coins, skins, the boss cadence) in the stored
// settings, their first-run values, the portrait switch and the developer keys. One shared copy
// lives from the first runner scene on; a later scene's copy runs the first-run check and goes.
#pragma once

#include "engine/core/reflection.h"

namespace game {

class GameManager : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(GameManager)

    static engine::Ref<GameManager> instance;

    static void describe(engine::TypeBuilder<GameManager>& t);

    void onCreate() override;
    void onFrame() override;

    static void onstartfirsttime();
    void resetall();

    static int getlevel();
    static void setLevel(int lv);
    static int get_devil_count();
    static void set_devil_count(int dv);
    static int getcoin();
    static void setcoin(int nbr);
    static int getskin(int numSkin);
    static void setskin(int numSkin, int active);
    static int getactivSkin();
    static void setactivSkin(int activSkin);
    static int getcountActive();
    static void setcountActive(int nbr);

    // The developer keys act only in a runner scene, and only where the run allows them.
    static bool developerKeysActive();

  private:
    static void reloadActiveScene();
};

}  // namespace game
