// Texts that appear letter by letter. TypingText is the missions' objective dialog (a voice
// clip per level, an OK button at the end); texttyper types a caption with a typing sound the
// moment it is switched on, in real time; Typing types a label in after a delay, can type it
// out again, and clears itself 4 s after typing in.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/reflection.h"

namespace engine {
class AudioSource;
class Label;
}  // namespace engine

namespace game {

class TypingText : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(TypingText)

    float TimePause = 0.0001f;  // after each character: in practice one a frame
    engine::ObjectRef DlgBar;
    engine::Ref<engine::Label> DlgBar_Text;
    engine::ObjectRef okButton;
    std::vector<engine::ClipName> _AudioClip;  // voice clips by mission level
    engine::Ref<engine::AudioSource> TypeAudioSorce;
    bool Check_Okay = true;  // wait for OK (true) or also close 3 s after typing (false)
    std::string textMessage;
    std::vector<char> CharText;
    std::string Complete_Text;
    bool isOK = true;  // not consulted

    static engine::Ref<TypingText> ins;

    static void describe(engine::TypeBuilder<TypingText>& t);

    void onCreate() override;
    void ShowDlgBar(std::string messege);
    void OkOn();
    void OffBar();
    void HideObjectivePanel();

  private:
    engine::Sequence type();
    engine::Ref<engine::AudioSource> voice_;  // added when created, for the voice clip
    engine::SequenceId typing_ = 0;
};

class texttyper : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(texttyper)

    engine::Ref<engine::Label> missionbottom;
    std::string Txt;
    std::string TxtFx;  // the typing sound

    static void describe(engine::TypeBuilder<texttyper>& t);
    void onEnable() override;

  private:
    engine::Sequence type();
    bool sounding_ = false;
};

class Typing : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Typing)

    std::string message = "Hello World";
    engine::Ref<engine::Label> textComp;
    float startdelay = 2.0f;
    float typingDelay = 0.01f;

    static void describe(engine::TypeBuilder<Typing>& t);
    void onCreate() override;
    void Typer(std::string msg, float startTime);
    void TypeIn();
    void TypeOff();

  private:
    engine::Sequence typeIn();
    engine::Sequence typeOut();
    engine::Sequence clear();
    void show(std::size_t characters);
};

}  // namespace game
