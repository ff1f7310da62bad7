#pragma once

namespace calcora {

class GameObject;
class HUDButtonScript;
class Image;
class RectTransform;
class Text;
class World;

// What the round scene wires to the HUD's texts: the managers of the round show themselves
// through these.
struct HudContent {
    GameObject* canvas = nullptr;  // "HUD", carrying the HUDButtonScript
    HUDButtonScript* hud = nullptr;
    Text* question = nullptr;  // QuestionManager.GO_Question, AnswerManager.Go_Question
    Text* answer = nullptr;    // AnswerManager.go_Answer
    Text* answer2 = nullptr;   // AnswerManager.go_Answer2 (arena only)
    Text* symbol = nullptr;    // AnswerManager.go_SymbolAnswer (arena only)
    Text* timeLeft = nullptr;  // TimerScript.TimerText, tagged "TimeLeft"
    Image* timeBar = nullptr;  // TimerScript.goTimeBar
    RectTransform* timeBarBackground = nullptr;  // TimerScript.GOBackground
    Text* score = nullptr;                       // PointSystem.scoreBoard, tagged "Score"
    Text* highscore = nullptr;                   // HighScoreManager.t_highscore
    Text* gmTag = nullptr;                       // HighScoreManager.t_GMTag
    GameObject* nextButton = nullptr;            // AdvanceToNextLevel.NextButton
    GameObject* chapterComplete = nullptr;       // GameManager.goChapterComplete
    Text* chapterCompleteText = nullptr;         // GameManager.ChapterCompleteText
};

// The whole in-round HUD on one canvas laid out for a phone held sideways (1280 × 720): time
// and score top left, the question across the top, pause and help top right, the answer slots
// bottom centre, the pick/drop button bottom right (the bottom left is left free for the
// joystick, the left edge for power-up buttons), the flashes, the help and pause overlays and
// the three end-of-round screens. `arena` builds the three slots of "GameScene2".
HudContent BuildHud(World& world, bool arena);

}  // namespace calcora
