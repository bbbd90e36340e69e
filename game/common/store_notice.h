// StoreNotice: one line on screen about the saved progress (a purchase refused because it could
// not be saved, progress that cannot be saved this session), shown for a few seconds of real
// time over whatever scene is up. And `saveTogether`, the way the game stores a purchase, a
// reward or a set of first values as one: all of it or none, and the player told when none.
#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/reflection.h"

namespace game {

class StoreNotice : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(StoreNotice)

    std::string line;
    float seconds = 6;

    static void describe(engine::TypeBuilder<StoreNotice>& t);

    // Puts `line` up in the current world (on an object kept across scenes), replacing any line
    // on show, and logs it.
    static void show(std::string line);
    // The line on show in the current world, empty when none.
    static std::string shown();

    void onEnable() override;
    void onDisable() override;
    void Hide();

  private:
    static engine::Ref<StoreNotice> instance;
};

// Runs `writes` as one commit of the stored settings. True when saved; otherwise nothing of it
// was stored, `refusal` is put on screen, and the caller must take nothing and give nothing.
bool saveTogether(const std::function<void()>& writes, const std::string& refusal);

// The lines for what `saveTogether` refuses.
inline constexpr const char* kPurchaseNotSaved =
    "The purchase could not be saved, so nothing was bought or paid";
inline constexpr const char* kRewardNotSaved = "The reward could not be saved";
inline constexpr const char* kProgressNotSaved = "Progress could not be saved";
// Once a session, when the disk takes no more (full, read-only): the game plays on regardless.
inline constexpr const char* kProgressCannotBeSaved =
    "Progress cannot be saved: the disk is full or read-only. You can play on";

}  // namespace game
