/*
 * Turns the storyboard's JSON text into dialogues and tutorial pages. ParseStoryboardContent walks
 * the document and hands each entry to ReadLine or ReadPage, which give nothing for an entry they
 * cannot use, so one bad entry costs itself and a log line rather than the rest. A missing
 * "dialogues" or "tutorial" section leaves that part empty without a log line.
 */
#include "story/storyboard_content.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace calcora {

namespace {

using nlohmann::json;

// The text under `key`; nothing when it is absent or not a text.
std::optional<std::string> TextField(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The text under `key`, or the fallback when it is absent; nothing when it is not a text.
std::optional<std::string> TextField(const json& object, const char* key, std::string fallback) {
    // A present field of the wrong type is refused, not defaulted: a missing "side" gives "right",
    // but a "side" of 5 gives nothing and drops the line.
    if (!object.contains(key)) return fallback;
    return TextField(object, key);
}

// Speaker and text must be there, though they may be empty strings. Sides are matched exactly, so
// "Left" is refused.
std::optional<DialogueLine> ReadLine(const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto speaker = TextField(entry, "speaker");
    auto text = TextField(entry, "text");
    auto portrait = TextField(entry, "portrait", "");
    auto side = TextField(entry, "side", "right");
    if (!speaker || !text || !portrait || !side) return std::nullopt;
    if (*side != "left" && *side != "right") return std::nullopt;
    return DialogueLine{*speaker, *text, *portrait,
                        *side == "left" ? PortraitSide::Left : PortraitSide::Right};
}

std::optional<TutorialPage> ReadPage(const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto title = TextField(entry, "title");
    auto body = TextField(entry, "body");
    if (!title || !body) return std::nullopt;
    return TutorialPage{*title, *body};
}

}  // namespace

std::optional<StoryboardContent> ParseStoryboardContent(std::string_view text, Log& log) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        log.Error("storyboard: text file NULL");
        return std::nullopt;
    }
    StoryboardContent content;
    if (auto dialogues = document.find("dialogues");
        dialogues != document.end() && dialogues->is_object()) {
        for (const auto& [name, lines] : dialogues->items()) {
            if (!lines.is_array()) {
                log.Warning("storyboard: dialogue " + name + " is not a list of lines");
                continue;
            }
            // Made before its lines are read, so a dialogue whose lines are all malformed is still
            // found by name, with nothing in it.
            std::vector<DialogueLine>& out = content.dialogues[name];
            for (const json& entry : lines) {
                if (auto line = ReadLine(entry)) {
                    out.push_back(std::move(*line));
                } else {
                    log.Warning("storyboard: a line of " + name + " is malformed");
                }
            }
        }
    }
    if (auto pages = document.find("tutorial"); pages != document.end() && pages->is_array()) {
        for (const json& entry : *pages) {
            if (auto page = ReadPage(entry)) {
                content.tutorial.push_back(std::move(*page));
            } else {
                log.Warning("storyboard: a tutorial page is malformed");
            }
        }
    }
    return content;
}

}  // namespace calcora
