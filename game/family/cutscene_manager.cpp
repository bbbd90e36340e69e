/*
 * Runs the opening cutscene of the stored level, plus the small sound and picture timelines beside
 * it. CameraManagers looks up the length and starts levelSequence, which switches cameras, freezes
 * the followers through startSteps, waits, then returns the view and releases them through
 * handBack and endSteps. Skip_Button takes another route: it stops the sequence through playing_
 * and does the end work itself. A change to what a level's cutscene freezes or shows therefore has
 * to be made in startSteps, endSteps and Skip_Button together.
 */
#include "game/family/cutscene_manager.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/ui/widgets.h"
#include "game/common/object_switches.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"
#include "game/family/followers.h"
#include "game/family/gamemanager_porani.h"
#include "game/family/story_rules.h"

namespace game {

namespace rules = story_rules;

engine::Ref<cutscenemanager_gamemanager> cutscenemanager_gamemanager::instance;

namespace {
// Turns a follower of type T and its object's animation on or off.
template <class T>
void setFollower(const engine::ObjectRef& o, bool on) {
    engine::GameObject* object = o.get();
    if (!object) return;
    if (auto* follower = object->get<T>()) follower->setEnabled(on);
    // The animator goes with the follower, since a halted follower would otherwise leave its last
    // animation running on the spot. A child's animator is tried only when the object has none of
    // its own.
    if (auto* animator = object->get<engine::Animator>())
        animator->setEnabled(on);
    else if (auto* inner = object->getInChildren<engine::Animator>(true))
        inner->setEnabled(on);
}
// The game manager fails the level once startTime reaches leveltime, so both are set together
// here. Without a game manager nothing happens.
void restartClock(float leveltime) {
    if (gamemanager_porani* m = gamemanager_porani::instance.get()) {
        m->startTime = 0;
        m->leveltime = leveltime;
    }
}
}  // namespace

void cutscenemanager_gamemanager::describe(engine::TypeBuilder<cutscenemanager_gamemanager>& t) {
    using C = cutscenemanager_gamemanager;
    t.staticField("instance", &C::instance);
    t.field("bg_sound", &C::bg_sound);
    t.field("mainCamera", &C::mainCamera);
    t.field("minimap", &C::minimap).required();
    t.field("gamePlay", &C::gamePlay).required();
    t.field("onscreneTrigger", &C::onscreneTrigger);
    t.field("skip_button", &C::skip_button).required();
    t.field("age_cut_duration", &C::age_cut_duration);
    t.field("ten", &C::ten);
    t.field("eleven", &C::eleven);
    t.field("camera1", &C::camera1);
    t.field("fathertiger", &C::fathertiger);
    t.field("mothertiger", &C::mothertiger);
    t.field("camera2", &C::camera2);
    t.field("camera3", &C::camera3);
    t.field("image321", &C::image321);
    t.field("camera4", &C::camera4);
    t.field("racetiger", &C::racetiger);
    t.field("camera5", &C::camera5);
    t.field("camera6", &C::camera6);
    t.field("camera7", &C::camera7);
    t.field("camera8", &C::camera8);
    t.field("camera9", &C::camera9);
    t.field("tiger_1", &C::tiger_1);
    t.field("tiger_2", &C::tiger_2);
    t.field("camera_10", &C::camera_10);
    t.operation("CameraManagers", &C::CameraManagers);
    t.operation("Skip_Button", &C::Skip_Button);
}

void cutscenemanager_gamemanager::onCreate() {
    if (!mainCamera) mainCamera = world().findWithTag("MainCamera");
}

void cutscenemanager_gamemanager::onFirstFrame() {
    if (!instance) instance = this;
}

// Maps a level index, counted from 0, to its camera: level 3 gives camera4. The index is not
// checked, so callers must pass 0 to 9.
engine::ObjectRef& cutscenemanager_gamemanager::levelCamera(int index) {
    engine::ObjectRef* cameras[] = {&camera1, &camera2, &camera3, &camera4, &camera5,
                                    &camera6, &camera7, &camera8, &camera9, &camera_10};
    return *cameras[index];
}

void cutscenemanager_gamemanager::CameraManagers() {
    const int level = settings().getInt(keys::nowlevel);
    const auto length = rules::cutsceneLength(level, age_cut_duration, ten, eleven);
    // A level without a length stops here, before any camera is touched, so the gameplay view
    // stays on.
    if (!length) {
        engine::logWarning("cutscenemanager_gamemanager: stored \"nowlevel\" = {} has no cutscene",
                           level);
        return;
    }
    setCamera(mainCamera, false);
    // Race levels 3 and 8 get their background sound later, from endSteps or from a skip.
    if (level != 3 && level != 8) setActive(bg_sound, true);
    if (level == 1) setActive(onscreneTrigger, true);
    playing_ = startSequence(levelSequence(level, *length));
}

engine::Sequence cutscenemanager_gamemanager::levelSequence(int index, double length) {
    setCamera(levelCamera(index), true);
    setActive(skip_button, true);
    startSteps(index);
    co_await engine::wait(length);
    // Cleared before the hand-back, so playing() is already false when the gameplay objects come
    // on and a later skip finds no sequence to stop.
    playing_ = 0;
    handBack(index);
    endSteps(index);
    setActive(skip_button, false);
}

void cutscenemanager_gamemanager::handBack(int index) {
    // The main camera goes on before the level's goes off, so the switch does not pass through a
    // moment with both off.
    setCamera(mainCamera, true);
    setCamera(levelCamera(index), false);
    setActive(gamePlay, true);
    setActive(onscreneTrigger, true);
    setActive(minimap, true);
}

// Levels without a case here need only their camera; whatever a case freezes must be released
// again in endSteps.
void cutscenemanager_gamemanager::startSteps(int index) {
    switch (index) {
        case 1:
            setFollower<waypoint_mover>(fathertiger, false);
            setFollower<mother_mover>(mothertiger, false);
            break;
        case 3:
            setActive(image321, true);
            setFollower<race_tiger>(racetiger, false);
            break;
        case 8:
            setActive(image321, true);
            setFollower<tiger_race_9>(tiger_1, false);
            setFollower<tiger_race_9>(tiger_2, false);
            break;
        default:
            break;
    }
}

void cutscenemanager_gamemanager::endSteps(int index) {
    switch (index) {
        case 1:
            setFollower<waypoint_mover>(fathertiger, true);
            setFollower<mother_mover>(mothertiger, true);
            break;
        case 3:
            setActive(bg_sound, true);
            setFollower<race_tiger>(racetiger, true);
            setActive(image321, false);
            break;
        case 8:
            setFollower<tiger_race_9>(tiger_1, true);
            setFollower<tiger_race_9>(tiger_2, true);
            setActive(bg_sound, true);
            setActive(image321, false);
            break;
        default:
            break;
    }
}

// The skip ends the level's cutscene sequence, so its end steps never run a second time over a
// closing scene that may have begun since.
void cutscenemanager_gamemanager::Skip_Button() {
    if (playing_) {
        stopSequence(playing_);
        playing_ = 0;
    }
    setCamera(mainCamera, true);
    setActive(gamePlay, true);
    setActive(onscreneTrigger, true);
    setActive(minimap, true);
    setActive(bg_sound, true);
    const int level = settings().getInt(keys::nowlevel);
    // Each case repeats the level's own part of handBack and endSteps. A stored level outside 0 to
    // 9 matches no case, which also keeps it away from the unchecked array in levelCamera.
    switch (level) {
        case 0:
        case 2:
        case 4:
        case 5:
        case 6:
        case 7:
        case 9:
            setCamera(levelCamera(level), false);
            break;
        case 1:
            setCamera(camera2, false);
            setFollower<waypoint_mover>(fathertiger, true);
            setFollower<mother_mover>(mothertiger, true);
            break;
        case 3:
            setCamera(camera4, false);
            setActive(image321, false);
            setFollower<race_tiger>(racetiger, true);
            // Only a skip restarts the clock; a cutscene that runs to its end leaves startTime and
            // leveltime as they are.
            restartClock(rules::kRace4AfterSkip);
            break;
        case 8:
            setCamera(camera9, false);
            setActive(image321, false);
            setFollower<tiger_race_9>(tiger_1, true);
            setFollower<tiger_race_9>(tiger_2, true);
            restartClock(rules::kRace9AfterSkip);
            break;
        default:
            break;
    }
    setActive(skip_button, false);
}

// ---- agecutscene_sound ----

void agecutscene_sound::describe(engine::TypeBuilder<agecutscene_sound>& t) {
    t.field("au", &agecutscene_sound::au);
}

void agecutscene_sound::onFirstFrame() {
    if (!au) au = gameObject().get<engine::AudioSource>();
    startSequence(pulses());
}

// Starts a pulse at about 0.5, 5.5 and 6.65 seconds, each lasting one second; the negative gap
// ends the loop after the third. Real time is needed because the game manager sets timeScale to 0
// when it puts up the first panel. The source is fetched again after every wait, as it may be gone
// by then.
engine::Sequence agecutscene_sound::pulses() {
    co_await engine::waitRealtime(0.5);
    for (double gap : {4.0, 0.15, -1.0}) {
        if (engine::AudioSource* source = au.get()) source->play();
        co_await engine::waitRealtime(1);
        if (engine::AudioSource* source = au.get()) source->stop();
        if (gap < 0) break;
        co_await engine::waitRealtime(gap);
    }
}

// ---- image_counter_controller ----

void image_counter_controller::describe(engine::TypeBuilder<image_counter_controller>& t) {
    t.field("images", &image_counter_controller::images).atLeast(4);
    t.field("source", &image_counter_controller::source);
    t.field("soundfx", &image_counter_controller::soundfx);
    t.field("sounds", &image_counter_controller::sounds).atLeast(4);
}

void image_counter_controller::onFirstFrame() {
    if (!source) source = gameObject().get<engine::Image>();
    if (!soundfx) soundfx = gameObject().get<engine::AudioSource>();
    startSequence(count());
}

// A missing image or a list that is too short leaves the current picture in place.
void image_counter_controller::show(std::size_t index) {
    if (engine::Image* picture = source.get(); picture && index < images.size())
        picture->sprite = images[index];
}

void image_counter_controller::sound(std::size_t index) {
    if (engine::AudioSource* fx = soundfx.get(); fx && index < sounds.size())
        fx->playOneShot(sounds[index]);
}

// Pictures change at 0, 3.55, 7.1 and 10.55 seconds. The first sound comes half a second after its
// picture, the others together with theirs. The waits add up, so changing one moves every later
// step.
engine::Sequence image_counter_controller::count() {
    show(0);
    co_await engine::wait(0.5);
    sound(0);
    co_await engine::wait(3.05);
    show(1);
    sound(1);
    co_await engine::wait(3.55);
    show(2);
    sound(2);
    co_await engine::wait(3.45);
    show(3);
    sound(3);
}

// ---- image_caption ----

void image_caption::describe(engine::TypeBuilder<image_caption>& t) {
    t.field("image", &image_caption::image);
}

void image_caption::onFrame() {
    // Copied every frame, so the label follows a picture change without being told of it.
    if (auto* label = gameObject().get<engine::Label>())
        if (engine::Image* picture = image.get()) label->text = picture->sprite;
}

}  // namespace game
