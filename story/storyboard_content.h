#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calcora {

class Log;

// Where a portrait stands on the story overlay.
enum class PortraitSide { Left = 0, Right = 1 };

// One line of a dialogue as the content writes it: a speaker and a text, and optionally a
// portrait and its side (right when not given). "PLAYERNAME" in the speaker or the text stands
// for the player's name; the portrait "player" is the player's own picture, any other portrait
// is a sprite path, and an empty or absent one shows no picture.
struct DialogueLine {
    std::string speaker;
    std::string text;
    std::string portrait;
    PortraitSide side = PortraitSide::Right;
};

struct TutorialPage {
    std::string title;
    std::string body;
};

// The story overlay's texts: the dialogues by name ("Load1" to "Load9", "Choice1", "Choice2")
// and the pages of the first stage's tutorial.
struct StoryboardContent {
    std::map<std::string, std::vector<DialogueLine>, std::less<>> dialogues;
    std::vector<TutorialPage> tutorial;
};

// The resource path of the content text.
inline constexpr std::string_view kStoryboardContentPath = "storyboard";

// The placeholder for the player's name in dialogue content.
inline constexpr std::string_view kPlayerNamePlaceholder = "PLAYERNAME";
// The portrait that stands for the player's own picture.
inline constexpr std::string_view kPlayerPortrait = "player";

// Reads the content from its JSON text. A text that is not such a document gives nothing and a
// log line; a malformed line or page inside an otherwise good document is left out and logged.
std::optional<StoryboardContent> ParseStoryboardContent(std::string_view json, Log& log);

}  // namespace calcora
