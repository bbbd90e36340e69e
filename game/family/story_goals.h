// What decides the story's goals: the goal or finish zone of a level (final_trigger), which
// wins levels 1, 2, 4 and 9 at once, plays the closing scenes of levels 5, 7 and 8 and loses a
// race to a rival that arrives; the hunting tally of level 8 (meat_collection); the pig tally of
// level 10 (level10winer); breakable props (DestructibleObject); and the checkpoint zones of
// level 1 (story_checkpoint, ours).
#pragma once

#include "engine/content/content_library.h"
#include "engine/core/reflection.h"

namespace engine {
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace game {

// ---- final_trigger: a level's goal or finish zone ----
class final_trigger : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(final_trigger)

    static engine::Ref<final_trigger> instance;
    engine::ObjectRef player;             // the "Animal", found on the first frame
    engine::Ref<engine::AudioSource> au;  // its own, the arrival sound
    engine::ObjectRef racetiger;          // the level-4 rival, found by "tigerrace"
    engine::ObjectRef fadePanel;
    engine::ObjectRef mainCamera;
    engine::ObjectRef controlls;
    engine::ObjectRef pointer;
    engine::ObjectRef miniMap;
    engine::ObjectRef tigerPosition, heartPosition;
    engine::ObjectRef tiger;  // the partner of level 5
    engine::ObjectRef heart;
    engine::ObjectRef camera_Size;
    engine::ObjectRef cavecutscene;
    engine::ObjectRef caveCamera;
    engine::ObjectRef camera_eat_8;
    engine::ObjectRef eat_cut_8;
    engine::ObjectRef tiger1, tiger2;  // the level-9 rivals

    static void describe(engine::TypeBuilder<final_trigger>& t);
    void onFirstFrame() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    // The eating scene that closes level 8.
    void level_8();

  private:
    engine::Sequence level5();
    engine::Sequence level7();
    engine::Sequence level8();
    void playerArrived(int level);
};

// ---- meat_collection: the hunting tally of level 8 ----
class meat_collection : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(meat_collection)
    float count = 0;
    engine::ObjectRef sheap, cattel, horse;
    bool isSheapActive = true, isHorseActive = true, isCattelActive = true;
    bool isPosition = true;
    engine::Ref<engine::MeshRenderer> skin;  // the meat
    engine::ObjectRef but;                   // the collect button
    bool win = false;
    engine::ObjectRef lastActiveObject;

    static void describe(engine::TypeBuilder<meat_collection>& t);
    void onFrame() override;
    void function_button();
};

// ---- level10winer: wins level 10 once all four pigs are gone ----
class level10winer : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(level10winer)
    engine::ObjectRef pig1, pig2, pig3, pig4;
    bool win = false;

    static void describe(engine::TypeBuilder<level10winer>& t);
    void onFrame() override;
    // The pigs no longer in the scene (hunted), 0..4.
    int pigsGone() const;
};

// ---- DestructibleObject: a prop that shatters when the player animal runs into it ----
class DestructibleObject : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(DestructibleObject)
    engine::TemplateRef fracturedVersion;
    float destructionForce = 500;
    engine::ObjectRef obj;  // the broken copy

    static void describe(engine::TypeBuilder<DestructibleObject>& t);
    void onCollisionEnter(const engine::Contact& contact) override;

  private:
    void shatter(const engine::GameObject& by);
};

// ---- story_checkpoint: a checkpoint of level 1, counted on the player's first entry ----
class story_checkpoint : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(story_checkpoint)
    engine::ObjectRef marker;  // its minimap marker or sign, hidden with it

    static void describe(engine::TypeBuilder<story_checkpoint>& t);
    void onTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game
