/*
 * Runs the overlay before a round: dialogue, an optional tutorial, then the count-down that starts
 * the timer. Awake loads the texts and the stage's dialogue; Start picks the path by round mode.
 * In story mode the fade raises bHasStartedStory, LateUpdate turns that into ShowLine or SkipAll,
 * and from there taps reach Next, which finishes a line, moves on, opens the tutorial or skips to
 * the count-down. Typing, fades and the count-down are routines; the flags and typingRoutine tell
 * the tap handling what is running, so whatever stops a routine must reset them too.
 */
#include "story/storyboard_script.h"

#include <algorithm>
#include <array>

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/timer_script.h"
#include "platform/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/page_stack.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {

namespace {

constexpr double kIntroSeconds = 0.5;
constexpr double kCountdownStep = 0.75;
constexpr double kTypingDelay = 0.5;
constexpr float kFadeStep = 0.01f;
constexpr float kFadeDone = 0.05f;
constexpr float kPortraitStep = 0.08f;
// Where the portrait sprites live; a slot's drawn faces are named as them.
constexpr std::string_view kPortraitPrefix = "Portraits/";
// Steps of 0.08 pass this on the twelfth frame, at about 0.96.
constexpr float kPortraitDone = 0.95f;
// The last step reads G and a zero, as it always has.
constexpr std::array<const char*, 4> kCountdown = {"3", "2", "1", "G0!"};

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

// The end of the UTF-8 character that starts at `at`, so a typed name never shows half a letter.
size_t NextCharacterEnd(const std::string& text, size_t at) {
    // Bytes of the form 10xxxxxx continue a character: for a two-byte letter at 0 the end is 2,
    // not 1.
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return std::min(end, text.size());
}

}  // namespace

void StoryboardScript::Awake() {
    World& w = world();
    Prefs& prefs = w.prefs();
    if (std::string name = prefs.GetString(keys::kPlayerName); !name.empty()) sPlayerName = name;
    // Entry 0 is kept for the player's own picture; Start writes to it and PortraitIndex adds
    // other sprites after it.
    if (Characters.empty()) Characters.resize(1);

    if (std::optional<std::string> text = w.resources().LoadText(kStoryboardContentPath)) {
        content = ParseStoryboardContent(*text, w.log());
    } else {
        w.log().Error("storyboard: text file NULL");
    }
    FillTutorialPages();

    // A tap anywhere on the overlay steps the story.
    if (GameObject* overlay = StoryboardParent.get()) {
        if (Button* tap = overlay->GetComponent<Button>()) {
            tap->onClick.AddListener([self = Ref<StoryboardScript>(this)] {
                if (StoryboardScript* s = self.get()) s->Next();
            });
        }
    }

    const int stage = prefs.GetInt(keys::kLevelToLoad);
    // −1 and 0 both give "Load1", and 7 gives "Load8". Any other stage loads no dialogue here.
    if (stage >= -1 && stage <= 7) {
        if (Text* countdown = ReadyGo.get()) countdown->text.clear();
        LoadDialogue("Load" + std::to_string(std::max(stage, 0) + 1));
    }
}

void StoryboardScript::Start() {
    World& w = world();
    const RoundMode mode = ReadRoundMode(w.prefs());
    bHonoursEscape = IsKnownRoundMode(mode);
    if (mode == RoundMode::Story) {
        const int gender = w.prefs().GetInt(keys::kGender);
        if (gender == 0) Characters[0] = Girl;
        if (gender == 1) Characters[0] = Boy;
        StartRoutine(Pause());
    } else if (mode == RoundMode::Arena || mode == RoundMode::TimeAttack) {
        StartRoutine(ReadyGO());
    }
}

void StoryboardScript::LateUpdate() {
    // Once the round runs, escape belongs to the round: a skip now would restart the
    // count-down and the timer's measure of the round.
    if (bHonoursEscape && !bRoundStarted && world().input().GetKeyDown(Key::Escape)) {
        // The first press just arms the skip; a later one skips.
        if (bWantToQuit) {
            nDialogueIndex = std::max(0, static_cast<int>(LevelStory.size()) - 1);
            SkipAll();
        } else {
            bWantToQuit = true;
        }
    }
    // Lowered before acting, so one raise shows one line. An empty dialogue goes on to the
    // count-down instead of leaving the overlay waiting.
    if (bHasStartedStory) {
        bHasStartedStory = false;
        if (nDialogueIndex >= 0 && nDialogueIndex < static_cast<int>(LevelStory.size())) {
            ShowLine(nDialogueIndex);
        } else {
            SkipAll();
        }
    }
}

// Fills five lists that share one index, so they must grow together. It shows nothing itself:
// raising bHasStartedStory does that. The lists are emptied first, so an unknown name leaves no
// lines from the dialogue before.
void StoryboardScript::LoadDialogue(std::string_view name) {
    LevelStory.clear();
    LevelSpeaker.clear();
    LevelCharacter.clear();
    LevelPortrait.clear();
    LevelSide.clear();
    nDialogueIndex = 0;
    bOffersTutorial = name == "Load1";
    if (!content) return;
    auto it = content->dialogues.find(name);
    if (it == content->dialogues.end()) {
        world().log().Warning("storyboard: no dialogue " + std::string(name));
        return;
    }
    for (const DialogueLine& line : it->second) {
        LevelStory.push_back(WithPlayerName(line.text));
        LevelSpeaker.push_back(WithPlayerName(line.speaker));
        // Tested on the raw speaker, since WithPlayerName has replaced the placeholder in the
        // stored one.
        LevelCharacter.push_back(line.speaker == kPlayerNamePlaceholder ? "1000" : "0000");
        LevelPortrait.push_back(line.portrait);
        LevelSide.push_back(line.side);
    }
}

std::string StoryboardScript::WithPlayerName(std::string text) const {
    // The search resumes after the inserted name, so a name that itself holds the placeholder
    // cannot loop for ever. With the name "Ada", "Hi PLAYERNAME!" is replaced at 3 and searched on
    // from 6.
    for (size_t at = text.find(kPlayerNamePlaceholder); at != std::string::npos;
         at = text.find(kPlayerNamePlaceholder, at + sPlayerName.size())) {
        text.replace(at, kPlayerNamePlaceholder.size(), sPlayerName);
    }
    return text;
}

void StoryboardScript::FillTutorialPages() {
    if (TutorialGo.empty()) return;
    const size_t pages = content ? content->tutorial.size() : 0;
    if (pages < TutorialGo.size()) {
        world().log().Warning("storyboard: the tutorial has fewer pages than the overlay");
    }
    // Overlay pages beyond the content keep their scene texts. The number counts the overlay's
    // pages: the first of three reads "1 / 3".
    for (size_t i = 0; i < std::min(pages, TutorialGo.size()); ++i) {
        GameObject* page = TutorialGo[i].get();
        if (!page) continue;
        const TutorialPage& text = content->tutorial[i];
        if (GameObject* title = page->Find("Title")) {
            if (Text* t = title->GetComponent<Text>()) t->text = text.title;
        }
        if (GameObject* body = page->Find("Body")) {
            if (Text* t = body->GetComponent<Text>()) t->text = text.body;
        }
        if (GameObject* number = page->Find("Page")) {
            if (Text* t = number->GetComponent<Text>()) {
                t->text = std::to_string(i + 1) + " / " + std::to_string(TutorialGo.size());
            }
        }
    }
}

bool StoryboardScript::WaitingForTap() const {
    return !bCountdownRunning && (bLineShown || TutorialOpen());
}

// The order decides what a tap means: the count-down ignores it, an open tutorial takes it before
// the dialogue, and a line still being typed is completed before the next one may come.
void StoryboardScript::Next() {
    if (bCountdownRunning) return;
    if (TutorialOpen()) {
        Tutorial();
        return;
    }
    if (!bLineShown) return;
    if (bInDialogue) {
        FinishLine();
        return;
    }
    if (nDialogueIndex + 1 < static_cast<int>(LevelStory.size())) {
        ShowLine(nDialogueIndex + 1);
        return;
    }
    // A negative index means the tutorial has not been opened yet, so it is offered once.
    if (bOffersTutorial && !TutorialGo.empty() && nTutorialIndex < 0) {
        Tutorial();
    } else {
        SkipAll();
    }
}

void StoryboardScript::ShowLine(int index) {
    nDialogueIndex = index;
    bLineShown = true;
    SetActive(StoryboardParent, true);
    const size_t at = static_cast<size_t>(index);
    const int side = static_cast<int>(LevelSide[at]);
    const int nChar = PortraitIndex(LevelPortrait[at]);
    // A speaker who stays on the same side with the same portrait is not faded in again.
    if (nChar >= 0 && shownPortrait[static_cast<size_t>(side)] != nChar) {
        shownPortrait[static_cast<size_t>(side)] = nChar;
        StartRoutine(FadeInCharacter(side, nChar));
    } else if (nChar < 0) {
        // A line nobody in the picture says (the stage's own words) shows no one on its side:
        // the last speaker's portrait there would seem to say it.
        SetActive(CharPos[static_cast<size_t>(side)], false);
        shownPortrait[static_cast<size_t>(side)] = -1;
    }
    // Two typing routines would both write to TextArea, so the old one goes first.
    if (typingRoutine != 0) StopRoutine(typingRoutine);
    typingRoutine = StartRoutine(StartDialogue(LevelStory[at], LevelSpeaker[at]));
}

void StoryboardScript::FinishLine() {
    if (typingRoutine != 0) StopRoutine(typingRoutine);
    typingRoutine = 0;
    if (Text* line = TextArea.get()) line->text = LevelStory[static_cast<size_t>(nDialogueIndex)];
    bInDialogue = false;
}

void StoryboardScript::CloseDialogue() {
    if (typingRoutine != 0) StopRoutine(typingRoutine);
    typingRoutine = 0;
    bLineShown = false;
    bInDialogue = false;
    SetActive(DialogueBox, false);
    for (const Ref<GameObject>& slot : CharPos) SetActive(slot, false);
    // Forgets the portraits, so that the next dialogue fades them in again in the slots hidden
    // here.
    shownPortrait = {-1, -1};
}

// Looks for a sprite already held under this name, else loads and appends it, which leaves earlier
// indexes valid. A portrait that cannot be loaded gives −1, and ShowLine then hides that side.
int StoryboardScript::PortraitIndex(const std::string& portrait) {
    if (portrait.empty()) return -1;
    if (portrait == kPlayerPortrait) return 0;
    for (size_t i = 1; i < Characters.size(); ++i) {
        if (Characters[i] && Characters[i]->name == portrait) return static_cast<int>(i);
    }
    if (std::shared_ptr<Sprite> sprite = world().resources().LoadSprite(portrait)) {
        Characters.push_back(std::move(sprite));
        return static_cast<int>(Characters.size()) - 1;
    }
    LogSkippedStep(world(), portrait, "the portrait");
    return -1;
}

// Below 0 the tutorial is unopened, from 0 to the last page it is open, and at the page count it
// is over.
bool StoryboardScript::TutorialOpen() const {
    return nTutorialIndex >= 0 && nTutorialIndex < static_cast<int>(TutorialGo.size());
}

namespace {
// The pages do not open again: their texts need not be kept ready.
void ClosePages(GameObject& container) {
    container.SetActive(false);
    if (PageStack* stack = container.GetComponent<PageStack>()) stack->SetEnabled(false);
}
}  // namespace

GameObject* StoryboardScript::TutorialContainer() const {
    GameObject* first = TutorialGo.empty() ? nullptr : TutorialGo[0].get();
    return first ? first->parent() : nullptr;
}

// Each call moves one page. With three pages the index goes from −1 to 0, 1 and 2; the fourth call
// closes page 2, leaves the index at 3 and starts the count-down, and later calls return at once.
void StoryboardScript::Tutorial() {
    const int last = static_cast<int>(TutorialGo.size()) - 1;
    if (last < 0 || nTutorialIndex > last) return;
    if (nTutorialIndex >= 0) {
        SetActive(TutorialGo[static_cast<size_t>(nTutorialIndex)], false);
        if (nTutorialIndex == last) {
            SetActive(StoryboardParent, true);
            if (GameObject* container = TutorialContainer()) ClosePages(*container);
            ++nTutorialIndex;
            // Pages stepped through after the round has begun must not start it again.
            if (!bRoundStarted) StartRoutine(ReadyGO());
            return;
        }
    } else {
        // The pages take the dialogue's place.
        CloseDialogue();
    }
    ++nTutorialIndex;
    if (GameObject* container = TutorialContainer()) container->SetActive(true);
    SetActive(TutorialGo[static_cast<size_t>(nTutorialIndex)], true);
}

// Puts the index past the last page, so Next will not offer the tutorial again.
void StoryboardScript::CloseTutorial() {
    if (!TutorialOpen()) return;
    SetActive(TutorialGo[static_cast<size_t>(nTutorialIndex)], false);
    if (GameObject* container = TutorialContainer()) ClosePages(*container);
    nTutorialIndex = static_cast<int>(TutorialGo.size());
}

void StoryboardScript::SkipAll() {
    // Stops typing, fades and a count-down already running, so it must come before ReadyGO is
    // started. A stopped routine does not reach the lines that lower its flags, hence the resets
    // below.
    StopAllRoutines();
    typingRoutine = 0;
    bHasStartedStory = false;
    bLineShown = false;
    bInDialogue = false;
    bCountdownRunning = false;
    StartRoutine(ReadyGO());
    SetActive(Darken, false);
}

void StoryboardScript::Choice1() {
    LoadDialogue("Choice1");
}

void StoryboardScript::Choice2() {
    LoadDialogue("Choice2");
}

// Plays whatever LoadDialogue loaded last, from its first line, at the next LateUpdate; Choice1
// and Choice2 do the loading.
void StoryboardScript::SelectedAnswer1() {
    nDialogueIndex = 0;
    bHasStartedStory = true;
}

void StoryboardScript::SelectedAnswer2() {
    nDialogueIndex = 0;
    bHasStartedStory = true;
}

void StoryboardScript::StartEndDialogue() {
    LoadDialogue("Load9");
    bHasStartedStory = true;
    bInDialogue = true;
}

Routine StoryboardScript::Pause() {
    SetActive(StoryboardParent, true);
    co_await Wait(kIntroSeconds);
    co_await StartSlowFade();
}

Routine StoryboardScript::StartSlowFade() {
    GameObject* darken = Darken.get();
    Ref<Image> image = darken ? darken->GetComponent<Image>() : nullptr;
    // Without a shade to fade, the story is started at once; it would otherwise wait for ever.
    if (!image) {
        LogSkippedStep(world(), "Darken", "the slow fade");
        bHasStartedStory = true;
        co_return;
    }
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    while (true) {
        co_await EndOfFrame();
        Image* shade = image.get();
        if (!shade) co_return;
        colour.a -= kFadeStep;
        shade->color = colour;
        if (shade->color.a <= kFadeDone) {
            SetActive(Darken, false);
            bHasStartedStory = true;
            co_return;
        }
    }
}

Routine StoryboardScript::ReadyGO() {
    bCountdownRunning = true;
    SetActive(Darken, false);
    SetActive(StoryboardParent, true);
    CloseDialogue();
    CloseTutorial();
    for (const char* step : kCountdown) {
        // The wait comes before each text: "3" shows at 0.75 seconds, "G0!" at 3, and the timer
        // starts at 3.75.
        co_await Wait(kCountdownStep);
        if (Text* countdown = ReadyGo.get()) countdown->text = step;
    }
    co_await Wait(kCountdownStep);
    if (CameraFollow* follow = cam.get()) follow->zoomIn = true;
    if (TimerScript* timer = TimerScript::instance(world())) {
        timer->StartTimer();
    } else {
        LogSkippedStep(world(), "TimerScript", "starting the round timer");
    }
    bCountdownRunning = false;
    bRoundStarted = true;
    SetActive(StoryboardParent, false);
}

// Takes the strings by value: the routine keeps its copies across waits, even if LoadDialogue
// clears the lists meanwhile.
Routine StoryboardScript::StartDialogue(std::string sDialogue, std::string sName) {
    bInDialogue = true;
    SetActive(DialogueBox, true);
    if (Text* label = TextType.get()) label->text = "[" + sName + "]";
    if (Text* line = TextArea.get()) line->text.clear();
    co_await Wait(kTypingDelay);
    size_t shown = 0;
    while (shown < sDialogue.size()) {
        co_await FixedStep();
        shown = NextCharacterEnd(sDialogue, shown);
        if (Text* line = TextArea.get()) line->text = sDialogue.substr(0, shown);
    }
    bInDialogue = false;
    typingRoutine = 0;
}

Routine StoryboardScript::FadeInCharacter(int nLeftRight, int nChar) {
    GameObject* slot = CharPos[static_cast<size_t>(nLeftRight)].get();
    Ref<Image> image = slot ? slot->GetComponent<Image>() : nullptr;
    if (!image) co_return;
    image->sprite = Characters[static_cast<size_t>(nChar)];
    image->color = {1.0f, 1.0f, 1.0f, 0.0f};
    // A slot may hold a drawn face per portrait, named as its sprite: only this one shows.
    const std::string face = image->sprite ? image->sprite->name : std::string();
    for (GameObject* child : slot->children()) {
        if (child->name().starts_with(kPortraitPrefix)) child->SetActive(child->name() == face);
    }
    slot->SetActive(true);
    // After a wait the image may be gone, so the Ref is tested again each frame and slot is no
    // longer touched.
    while (image && image->color.a < kPortraitDone) {
        co_await EndOfFrame();
        if (Image* portrait = image.get()) portrait->color.a += kPortraitStep;
    }
}

}  // namespace calcora
