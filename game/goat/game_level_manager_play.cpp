// GameLevelManager: the flow of a level: control, cutscene end, objective, success, the next
// level, failure, health, dead animals and grass feeding.
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/runtime/analytics_service.h"
#include "engine/ui/widgets.h"
#include "game/common/game_modes.h"
#include "game/common/services.h"
#include "game/common/store_notice.h"
#include "game/common/stored_keys.h"
#include "game/goat/cattle.h"
#include "game/goat/game_level_manager.h"
#include "game/goat/goat_rules.h"
#include "game/goat/package_seams.h"
#include "game/shared/attacker_general.h"
#include "game/shared/typing_texts.h"

namespace game {

namespace rules = goat_rules;

void GameLevelManager::ActivePlayer(bool Active) {
    if (auto* audio = LevelAudio.get()) audio->setEnabled(Active);
    setActive(PlayerCmaera, Active);
    setActive(PlayerCM, Active);
    if (PlayerCmaera)
        if (auto* cam = PlayerCmaera->get<engine::Camera>()) cam->setEnabled(Active);
    setActive(Player, true);
    // Control is the goat's own controller: it moves only while the player has the level.
    seams::setControl(Player.get(), Active);
    if (Active) {
        cancelInvoke("PlaySound");
        invokeRepeating("PlaySound", 4.0, 7.0);
    } else {
        setActive(PlayerCanvas, false);
        if (auto* ambient = gameObject().get<engine::AudioSource>()) ambient->setEnabled(false);
    }
    if (CurrentMode == rules::kModeMissions) {
        if (CurrentLevel == 5) setActive(entry(LevelAssets, 5, "LevelAssets"), Active);
        if (CurrentLevel == 6) setActive(entry(LevelAssets, 6, "LevelAssets"), Active);
    }
    if (engine::GameObject* player = Player.get())
        if (engine::GameObject* third = player->child(2)) third->setActive(!Active);
}

void GameLevelManager::Skip() {
    // Once: the intro's own end and a skip behind an ad may both arrive; the second would put
    // the goat back at the start in the middle of the level.
    Skiped = false;
    if (introOver_) return;
    introOver_ = true;
    setActive(entry(CutScene, CurrentLevel, "CutScene"), false);
    ActivePlayer(true);
    setActive(SkipPanel, false);
    setActive(MessagePanel, true);
    if (TypingText* dialog = TypingText::ins.get()) {
        const bool has = CurrentLevel >= 0 && CurrentLevel < static_cast<int>(Messages.size());
        dialog->ShowDlgBar(has ? Messages[static_cast<std::size_t>(CurrentLevel)] : std::string());
    }
    placePlayerAt(entry(Positions, CurrentLevel, "Positions"));
}

void GameLevelManager::Ojective_() {
    // The controls come up once the player has read what to do, and the goal stays in view.
    setActive(PlayerCanvas, true);
    const bool hasShort =
        CurrentLevel >= 0 && CurrentLevel < static_cast<int>(ShortMessages.size());
    showObjective(hasShort ? ShortMessages[static_cast<std::size_t>(CurrentLevel)] : std::string());
    if (CurrentLevel == 7)
        for (const auto& cow : AngryCows)
            if (cow)
                if (auto* attacker = cow->get<Attacker_general>()) attacker->setEnabled(true);
    if (CurrentLevel == 3) {
        for (const engine::ObjectRef* rival : {&Spline1, &Spline2}) {
            seams::setRunning(rival->get(), true);
            if (*rival)
                if (auto* a = (*rival)->get<engine::Animator>()) a->setBool("run", true);
        }
    }
    if (auto* audio = LevelAudio.get()) {
        if (CurrentLevel >= 0 && CurrentLevel < static_cast<int>(AudioSound.size()))
            audio->setClip(AudioSound[static_cast<std::size_t>(CurrentLevel)]);
        audio->setEnabled(true);
        audio->play();
    }
}

void GameLevelManager::Stop() {
    if (CurrentLevel != 3) return;
    for (const engine::ObjectRef* rival : {&Spline1, &Spline2}) {
        seams::setRunning(rival->get(), false);
        if (*rival)
            if (auto* a = (*rival)->get<engine::Animator>()) a->setBool("idle", true);
    }
}

void GameLevelManager::Success() {
    if (auto* audio = LevelAudio.get()) audio->setEnabled(false);
    hideCaptions();
    setActive(CompletePanel, true);
    const char* key = nullptr;
    int cap = 0;
    if (CurrentMode == rules::kModeRamps) {
        key = keys::RampSuccess;
        cap = rules::kRampSuccessCap;
    } else if (CurrentMode == rules::kModeMissions) {
        key = keys::SuccessLevel;
        cap = rules::kMissionSuccessCap;
    } else {
        return;  // the open world keeps no count
    }
    const int count = rules::cappedIncrement(settings().getInt(key), cap);
    settings().setInt(key, count);
    engine::logEvent("Mode_" + std::to_string(settings().getInt(keys::Mode)) + "_Success_Level_" +
                     std::to_string(count));
}

void GameLevelManager::Next() {
    // The mode and its level are stored as one, so a kill cannot leave one without the other.
    saveTogether([this] { storeNextLevel(); }, kProgressNotSaved);
    loadScene(sceneIds::kGoatGameplayIndex);
}

void GameLevelManager::storeNextLevel() {
    if (CurrentMode == rules::kModeRamps) {
        const int ramp = settings().getInt(keys::RampCurrentLevel);
        if (ramp < rules::kRampSuccessCap) {
            // Beyond the last ramp level (a damaged value) still leads back to the missions.
            if (ramp < 0) {
                engine::logWarning(
                    "GameLevelManager: stored \"RampCurrentLevel\" = {} is out of "
                    "range; going on to ramp level 0",
                    ramp);
                settings().setInt(keys::RampCurrentLevel, 0);
            } else {
                settings().setInt(keys::RampCurrentLevel, ramp + 1);
            }
        } else {
            settings().setInt(keys::Mode, rules::kModeMissions);
            settings().setInt(keys::CurrentLevel, 0);
        }
    } else if (CurrentMode == rules::kModeMissions) {
        const int level = settings().getInt(keys::CurrentLevel);
        if (!rules::validMissionLevel(level)) {
            engine::logWarning(
                "GameLevelManager: stored \"CurrentLevel\" = {} has no next level; "
                "going on to level 0",
                level);
            settings().setInt(keys::CurrentLevel, 0);
        } else if (rules::NextMission next = rules::nextMission(level); next.toRamps) {
            settings().setInt(keys::Mode, rules::kModeRamps);
            settings().setInt(keys::RampCurrentLevel, 0);
        } else {
            settings().setInt(keys::CurrentLevel, next.level);
        }
        engine::logEvent("Mode_" + std::to_string(CurrentMode) + "_Next_Level_" +
                         std::to_string(settings().getInt(keys::SuccessLevel)));
    }
}

void GameLevelManager::Failed() {
    ActivePlayer(false);
    if (CurrentMode == rules::kModeOpenWorld) {
        activer = false;
        SpawnNewAnimal();
    }
    hideCaptions();
    setActive(Fail, true);
    engine::logEvent("Failed_Level_" + std::to_string(settings().getInt(keys::CurrentLevel)));
}

void GameLevelManager::showCoins() {
    if (engine::Label* label = CoinsText.get())
        label->text = std::to_string(settings().getInt(keys::Coins));
}

void GameLevelManager::showObjective(const std::string& text) const {
    if (engine::Label* label = ObjectiveText.get()) label->text = text;
    setActive(ObjectiveLine, !text.empty());
}

void GameLevelManager::hideCaptions() const {
    setActive(Hand, false);
    setActive(WatchPanel, false);
    for (const engine::ObjectRef& caption : Captions)
        setActive(caption, false);
}

void GameLevelManager::Wrekeded() {
    setActive(Wreked, true);
    // The player's camera comes back (component too) to watch the goat go under.
    setActive(PlayerCmaera, true);
    if (PlayerCmaera)
        if (auto* cam = PlayerCmaera->get<engine::Camera>()) cam->setEnabled(true);
}

void GameLevelManager::PlayerStatus(float damage) {
    engine::Slider* health = playerHealth.get();
    if (!health) return;
    health->setValue(health->value - damage);
    setActive(hurtImage, true);
    invoke("hurtImageFalse", 1.2);
    if (health->value < 0.4f) {
        HealthBool = true;
        setActive(GetHealth, true);
    }
    if (health->value <= 0.0f) {
        if (auto* a = playerAnimator()) {
            a->setBool("hurt", false);
            a->setBool("die", true);
        }
        if (auto* ambient = gameObject().get<engine::AudioSource>(); ambient && !_AudioClip.empty())
            ambient->playOneShot(_AudioClip);
        invoke("Failed", 2.0);
    }
}

void GameLevelManager::hurtImageFalse() {
    setActive(hurtImage, false);
    if (auto* a = playerAnimator()) a->setBool("hurt", false);
}

void GameLevelManager::UpdaetDeadCows(engine::GameObject* obj) {
    ++TotalDeadCows2;
    showCount(DeadCowsText2, TotalDeadCows2);
    _Obj = obj;
    if (CurrentMode == rules::kModeOpenWorld) {
        activer = true;
        invoke("SpawnNewAnimal", 3.0);
        return;
    }
    ++TotalDeadCows;
    showCount(DeadCowsText, TotalDeadCows);
    if (TotalDeadCows == rules::kDeadCowsToWin) {
        Success();
        ActivePlayer(false);
    }
}

void GameLevelManager::Updateopendeadcow() {
    ++TotalDeadCows2;
    showCount(DeadCowsText2, TotalDeadCows2);
}

void GameLevelManager::StrikeNearbyCattle() {
    for (cattle_controller_2* cow : world().findObjectsOfType<cattle_controller_2>())
        cow->checkbool(true);
}

// ---- Grass feeding ----

int GameLevelManager::grassChild() const {
    if (CurrentLevel == 7) return 1;
    if (CurrentLevel == 6) return 0;
    if (CurrentMode == rules::kModeOpenWorld) return 1;
    return -1;
}

void GameLevelManager::GoatGrassAnimate(int no) {
    const int child = grassChild();
    if (child < 0) return;
    engine::GameObject* rig = GoatsGrassAniamtion.empty() ? nullptr : GoatsGrassAniamtion[0].get();
    if (!rig) return;
    _NoContain = no;
    if (engine::GameObject* spot = rig->child(no))
        if (engine::GameObject* c = spot->child(child)) c->setActive(true);
    if (auto* a = rig->get<engine::Animator>()) {
        a->setEnabled(true);
        a->setBool("grass" + std::to_string(no), true);
    }
    invoke("OffGrasAniamtion", 0.3);
}

void GameLevelManager::OffGrasAniamtion() {
    engine::GameObject* rig = GoatsGrassAniamtion.empty() ? nullptr : GoatsGrassAniamtion[0].get();
    if (!rig) return;
    auto* a = rig->get<engine::Animator>();
    const std::string flag = "grass" + std::to_string(_NoContain);
    if (CurrentLevel == 6) {
        if (engine::GameObject* spot = rig->child(_NoContain))
            if (engine::GameObject* c = spot->child(0)) c->setActive(false);
        if (_NoContain >= 0 && _NoContain < static_cast<int>(GrassTray.size()))
            setActive(GrassTray[static_cast<std::size_t>(_NoContain)], true);
        if (a) a->setBool(flag, false);
    } else if (CurrentLevel == 7 || CurrentMode == rules::kModeOpenWorld) {
        for (int k = 0; k < rules::kGrassSpots; ++k)
            if (engine::GameObject* spot = rig->child(k))
                if (engine::GameObject* c = spot->child(1)) c->setActive(false);
        if (a) a->setBool(flag, false);
    }
}

}  // namespace game
