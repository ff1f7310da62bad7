/*
 * Loads the tutorial's pages once, in Awake, and routes each opening and step through ShowPage,
 * which holds the index in range; a missing or unparsable text leaves no pages and the texts
 * untouched.
 */
#include "story/tutorial_pages.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/resources.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {

void TutorialPages::Awake() {
    World& w = world();
    std::optional<std::string> text = w.resources().LoadText(kStoryboardContentPath);
    if (!text) {
        w.log().Error("tutorial pages: text file NULL");
        return;
    }
    if (std::optional<StoryboardContent> content = ParseStoryboardContent(*text, w.log())) {
        pages_ = std::move(content->tutorial);
    }
}

void TutorialPages::OnEnable() {
    ShowPage(0);
}

void TutorialPages::NextPage() {
    ShowPage(page_ + 1);
}

void TutorialPages::PreviousPage() {
    ShowPage(page_ - 1);
}

void TutorialPages::ShowPage(int page) {
    if (pages_.empty()) return;
    // With three pages, stepping on from index 2 asks for 3 and stays at 2, shown as "3 / 3". The
    // clamp needs at least one page, hence the early return above.
    page_ = std::clamp(page, 0, pageCount() - 1);
    const TutorialPage& shown = pages_[static_cast<size_t>(page_)];
    if (Text* t = title.get()) t->text = shown.title;
    if (Text* t = body.get()) t->text = shown.body;
    if (Text* t = number.get()) {
        t->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
    }
}

}  // namespace calcora
