/*
 * Runs the credits from a flag: while crawling is set, Update fires the bird's trigger and hides
 * the menu parts; otherwise it parks the text out of sight. Once the text reaches the top, "Wait"
 * goes to 1 and EndSequence undoes it all after a delay. Start must have stored the text's
 * position before the credits can end.
 */
#include "story/crawling_credits.h"

#include "flow/pref_keys.h"
#include "menus/audio_script.h"
#include "platform/game_object.h"
#include "platform/scene_state.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace calcora {

void CrawlingCredits::Start() {
    world().prefs().SetInt(keys::kWait, 0);
    if (GameObject* text = walloftext.get()) vStartPos = text->transform().localPosition();
}

void CrawlingCredits::Update() {
    GameObject* text = walloftext.get();
    if (crawling) {
        if (Animator* bird = animBird.get()) bird->SetTrigger("Start2");
        ShowMenuParts(false);
    } else if (text) {
        // −200 is far below kTopHeight, so parked text cannot start the ending.
        text->transform().SetLocalPosition(kParked);
    }
    // Every frame the text stays up starts another ending; the first to finish hides this
    // object, which ends the others with it.
    if (text && text->transform().localPosition().y >= kTopHeight) {
        world().prefs().SetInt(keys::kWait, 1);
        StartRoutine(EndSequence(kEndDelay));
    }
}

Routine CrawlingCredits::EndSequence(float seconds) {
    co_await Wait(seconds);
    World& w = world();
    if (AudioScript* audio = AudioScript::instance(w)) audio->playBGMMenu();
    // Left at the top, the text would set off another ending in the first crawling frame of the
    // next showing.
    setCrawlingToFalse();
    ShowMenuParts(true);
    gameObject().SetActive(false);
    w.prefs().SetInt(keys::kWait, 0);
}

void CrawlingCredits::setCrawlingToTrue() {
    crawling = true;
}

void CrawlingCredits::setCrawlingToFalse() {
    crawling = false;
    if (GameObject* text = walloftext.get()) text->transform().SetLocalPosition(vStartPos);
}

void CrawlingCredits::ShowMenuParts(bool shown) {
    for (const Ref<GameObject>* part : {&topBar, &bottomBar, &settingsBar, &characterObject,
                                        &playObject, &multiObject, &privacyPolicyObject}) {
        if (GameObject* object = part->get()) object->SetActive(shown);
    }
}

}  // namespace calcora
