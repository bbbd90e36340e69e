// The story's opening cutscenes: for each level the manager switches from the gameplay camera to
// the level's cutscene camera, holds the companions or rivals still where needed, waits a fixed
// time and hands control back (gameplay camera, HUD, overlay and minimap on). A skip ends the
// cutscene at once; in the two race levels it restarts the clock with a shorter limit. Beside it:
// the age cutscene's sound pattern and the race countdown picture.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class cutscenemanager_gamemanager : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(cutscenemanager_gamemanager)

    static engine::Ref<cutscenemanager_gamemanager> instance;
    engine::ObjectRef bg_sound;
    engine::ObjectRef mainCamera;  // found by "MainCamera" when created
    engine::ObjectRef minimap;
    engine::ObjectRef gamePlay;
    engine::ObjectRef onscreneTrigger;
    engine::ObjectRef skip_button;
    float age_cut_duration = 4.5f;  // length building blocks, seconds
    float ten = 10;
    float eleven = 11;
    engine::ObjectRef camera1;
    engine::ObjectRef fathertiger, mothertiger;
    engine::ObjectRef camera2, camera3;
    engine::ObjectRef image321;
    engine::ObjectRef camera4;
    engine::ObjectRef racetiger;
    engine::ObjectRef camera5, camera6, camera7, camera8, camera9;
    engine::ObjectRef tiger_1, tiger_2;
    engine::ObjectRef camera_10;

    static void describe(engine::TypeBuilder<cutscenemanager_gamemanager>& t);
    void onCreate() override;
    void onFirstFrame() override;

    void CameraManagers();
    void Skip_Button();

    // A cutscene is on screen.
    bool playing() const { return playing_ != 0; }

  private:
    engine::Sequence levelSequence(int index, double length);
    engine::ObjectRef& levelCamera(int index);
    void startSteps(int index);
    void endSteps(int index);
    void handBack(int index);

    engine::SequenceId playing_ = 0;
};

// ---- agecutscene_sound: three short pulses while the age panel shows (real time) ----
class agecutscene_sound : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(agecutscene_sound)
    engine::Ref<engine::AudioSource> au;

    static void describe(engine::TypeBuilder<agecutscene_sound>& t);
    void onFirstFrame() override;

  private:
    engine::Sequence pulses();
};

// ---- image_counter_controller: "3", "2", "1", "GO" during the race cutscenes (game time) ----
class image_counter_controller : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(image_counter_controller)
    std::vector<std::string> images;  // pictures, shown in order
    engine::Ref<engine::Image> source;
    engine::Ref<engine::AudioSource> soundfx;
    std::vector<std::string> sounds;  // one clip per picture

    static void describe(engine::TypeBuilder<image_counter_controller>& t);
    void onFirstFrame() override;

  private:
    engine::Sequence count();
    void show(std::size_t index);
    void sound(std::size_t index);
};

// ---- image_caption: writes a picture's name on its label ("3", "2", "1", "GO"), for screens
// that draw pictures by name as plain shapes ----
class image_caption : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(image_caption)
    engine::Ref<engine::Image> image;

    static void describe(engine::TypeBuilder<image_caption>& t);
    void onFrame() override;
};

}  // namespace game
