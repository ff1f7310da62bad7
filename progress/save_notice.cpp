/*
 * Watches every frame for signs that progress is not reaching the disk, and puts up a timed banner
 * the first time it sees one. Awake keeps one watcher registered in the World, Update polls the
 * preference store and the World's save flag, and Show builds the canvas that Update later hides.
 */
#include "progress/save_notice.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

void SaveNotice::Awake() {
    if (world().instances().Get<SaveNotice>()) {
        world().Destroy(&gameObject());
        return;
    }
    world().instances().Set(this);
    world().DontDestroyOnLoad(&gameObject());
}

void SaveNotice::OnDestroy() {
    world().instances().Clear(this);
}

void SaveNotice::Update() {
    World& w = world();
    if (!shown_ && (!w.prefs().CanSave() || w.progressSaveFailed())) Show();
    // Unscaled time lets the banner run out even when game time is stopped. The canvas is hidden,
    // not destroyed, and shown_ stays true, so a failure that persists does not bring it back.
    if (canvas_ && remaining_ > 0.0f) {
        remaining_ -= w.time().unscaledDeltaTime;
        if (remaining_ <= 0.0f) canvas_->SetActive(false);
    }
}

void SaveNotice::Show() {
    shown_ = true;
    remaining_ = kShownSeconds;
    World& w = world();
    w.log().Error(std::string(kMessage) + ": this game's progress will be lost when it quits");
    canvas_ = w.CreateObject("SaveNoticeCanvas");
    // Update still uses canvas_ after a scene change, so the canvas has to outlive the scene.
    w.DontDestroyOnLoad(canvas_);
    canvas_->AddComponent<RectTransform>()->Stretch();
    // Above the round's screens, below the loading screen.
    canvas_->AddComponent<Canvas>()->sortingOrder = 90;
    GameObject* band = w.CreateObject("SaveNotice", canvas_);
    auto* rect = band->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->anchoredPosition = {0.0f, -40.0f};
    rect->sizeDelta = {640.0f, 56.0f};
    auto* background = band->AddComponent<Image>();
    background->color = {0.45f, 0.05f, 0.05f, 0.85f};
    background->cornerRadius = 12.0f;
    GameObject* label = w.CreateObject("SaveNoticeText", band);
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = kMessage;
    text->fontSize = 28;
    text->bold = true;
    text->bestFit = true;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace calcora
