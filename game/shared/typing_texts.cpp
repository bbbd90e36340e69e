/*
 * Reveals text one character at a time from sequences that wait between characters. TypingText
 * keeps the id of its running sequence so that a new message can stop the old one, and finishes by
 * offering OK. texttyper starts on enabling and waits in real time. Typing builds each step from a
 * prefix of message, which serves for typing both in and out.
 */
#include "game/shared/typing_texts.h"

#include "engine/audio/audio.h"
#include "engine/ui/widgets.h"
#include "game/shared/scene_level.h"

namespace game {

// ---- TypingText ----

engine::Ref<TypingText> TypingText::ins;

void TypingText::describe(engine::TypeBuilder<TypingText>& t) {
    t.field("TimePause", &TypingText::TimePause);
    t.field("DlgBar", &TypingText::DlgBar);
    t.field("DlgBar_Text", &TypingText::DlgBar_Text);
    t.field("okButton", &TypingText::okButton);
    t.field("_AudioClip", &TypingText::_AudioClip).atLeast(8);
    t.field("TypeAudioSorce", &TypingText::TypeAudioSorce);
    t.field("Check_Okay", &TypingText::Check_Okay);
    t.field("textMessage", &TypingText::textMessage);
    t.field("Complete_Text", &TypingText::Complete_Text);
    t.field("isOK", &TypingText::isOK);
    t.operation("ShowDlgBar", &TypingText::ShowDlgBar);
    t.operation("OkOn", &TypingText::OkOn);
    t.operation("OffBar", &TypingText::OffBar);
    t.operation("HideObjectivePanel", &TypingText::HideObjectivePanel);
}

void TypingText::onCreate() {
    // The most recently created dialog becomes the shared one.
    ins = this;
    voice_ = &gameObject().add<engine::AudioSource>();
    if (okButton) okButton->setActive(false);
}

void TypingText::ShowDlgBar(std::string messege) {
    // With no live manager the level is 0, so the first clip plays if there is one. A level
    // outside the list plays nothing and the text still appears.
    const int level = SceneLevel::currentLevel();
    if (engine::AudioSource* voice = voice_.get();
        voice && level >= 0 && level < static_cast<int>(_AudioClip.size()))
        voice->playOneShot(_AudioClip[static_cast<std::size_t>(level)]);
    if (DlgBar) DlgBar->setActive(true);
    textMessage = std::move(messege);
    CharText.assign(textMessage.begin(), textMessage.end());
    // type() appends to Complete_Text, so it has to be empty before the sequence starts.
    Complete_Text.clear();
    if (engine::Label* label = DlgBar_Text.get()) {
        label->text.clear();
        label->setEnabled(true);
    }
    // A new message replaces one still typing; two runs on one label would show neither
    // message whole and never offer OK.
    if (typing_) stopSequence(typing_);
    typing_ = startSequence(type());
}

engine::Sequence TypingText::type() {
    // A local copy, so the loop's bounds hold even if CharText is reassigned during a wait.
    const std::vector<char> characters = CharText;
    // The extra pass at i == size adds no character and only waits: "Hi" waits three times, and an
    // empty message waits once before OK appears.
    for (std::size_t i = 0; i <= characters.size(); ++i) {
        if (i < characters.size()) {
            Complete_Text += characters[i];
            if (engine::Label* label = DlgBar_Text.get()) label->text = Complete_Text;
        }
        co_await engine::wait(TimePause);
    }
    engine::Label* label = DlgBar_Text.get();
    // Without a label the typed text is compared with itself, so the dialog still reaches its OK
    // button.
    const std::string shown = label ? label->text : Complete_Text;
    if (shown != textMessage) co_return;  // another message took over the label
    OkOn();
    if (engine::AudioSource* typing = TypeAudioSorce.get()) typing->setEnabled(false);
    if (!Check_Okay) invoke("OffBar", 3.0);
}

void TypingText::OkOn() {
    if (okButton) okButton->setActive(true);
}

void TypingText::OffBar() {
    if (okButton) okButton->setActive(false);
    if (DlgBar) DlgBar->setActive(false);
}

// Unlike OffBar this leaves the OK button's own active state as it was.
void TypingText::HideObjectivePanel() {
    if (DlgBar) DlgBar->setActive(false);
}

// ---- texttyper ----

void texttyper::describe(engine::TypeBuilder<texttyper>& t) {
    t.field("missionbottom", &texttyper::missionbottom);
    t.field("Txt", &texttyper::Txt);
    t.field("TxtFx", &texttyper::TxtFx);
}

// Each time the object is enabled the caption is typed again from the start.
void texttyper::onEnable() {
    startSequence(type());
}

engine::Sequence texttyper::type() {
    if (engine::Label* label = missionbottom.get()) label->text.clear();
    sounding_ = true;
    co_await engine::waitRealtime(0.2);
    // Copied so that a change to Txt during the waits cannot alter the caption being typed. Ten
    // characters take about 0.2 + 10 * 0.08 = 1 s.
    const std::string text = Txt;
    for (char c : text) {
        co_await engine::waitRealtime(0.08);
        auto* audio = gameObject().get<engine::AudioSource>();
        // The clip is started again only once it has run out, so it carries on across letters
        // instead of restarting at each one.
        if (sounding_ && audio && !audio->isPlaying()) {
            audio->setClip(TxtFx);
            audio->play();
        }
        engine::Label* label = missionbottom.get();
        if (!label) co_return;
        label->text += c;
        // The finished caption cuts the sound off at once rather than letting the clip run to its
        // end.
        if (label->text == text) {
            if (audio) audio->stop();
            sounding_ = false;
            co_return;
        }
    }
}

// ---- Typing ----

void Typing::describe(engine::TypeBuilder<Typing>& t) {
    t.field("message", &Typing::message);
    t.field("textComp", &Typing::textComp);
    t.field("startdelay", &Typing::startdelay);
    t.field("typingDelay", &Typing::typingDelay);
    t.operation("TypeIn", &Typing::TypeIn);
    t.operation("TypeOff", &Typing::TypeOff);
    t.operation("Typer", &Typing::Typer);
}

void Typing::onCreate() {
    if (!textComp) textComp = gameObject().get<engine::Label>();
}

void Typing::Typer(std::string msg, float startTime) {
    message = std::move(msg);
    startdelay = startTime;
    TypeIn();
}

void Typing::TypeIn() {
    startSequence(typeIn());
}

void Typing::TypeOff() {
    startSequence(typeOut());
}

// substr cuts the count down to the message's length, so a count past the end shows the whole
// text, and 0 empties the label.
void Typing::show(std::size_t characters) {
    if (engine::Label* label = textComp.get()) label->text = message.substr(0, characters);
}

engine::Sequence Typing::typeIn() {
    co_await engine::wait(startdelay);
    // message is read afresh on each pass, so changing it while typing changes what appears. "Hi"
    // shows as "", "H", "Hi".
    for (std::size_t i = 0; i <= message.size(); ++i) {
        show(i);
        co_await engine::wait(typingDelay);
    }
    startSequence(clear());
}

engine::Sequence Typing::typeOut() {
    // The test decrements i before the body uses it, so the unsigned counter reaches 0 without
    // wrapping: for "Hi" it starts at 3 and shows 2, 1 and 0 characters.
    for (std::size_t i = message.size() + 1; i-- > 0;) {
        show(i);
        co_await engine::wait(typingDelay);
    }
}

engine::Sequence Typing::clear() {
    co_await engine::wait(4.0);
    engine::Label* label = textComp.get();
    if (!label) co_return;
    // Switches off the label's parent, so anything else under that parent disappears with the
    // text.
    if (engine::GameObject* parent = label->gameObject().parent()) parent->setActive(false);
    label->text.clear();
}

}  // namespace game
