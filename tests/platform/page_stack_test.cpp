/*
 * Checks which texts are prepared for the page a stack would show next, and that they are laid out
 * as they will be drawn. The fixture builds one canvas, holder and stack with three hidden pages;
 * each test switches objects on and off and asks NextPageTexts again. The last test compares that
 * answer with the real draw list once the page is open.
 */
#include "platform/ui/page_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {
namespace {

// A canvas holding a stack of three pages; each page has a title, a body, and a note inside a
// part of the page that stays hidden.
class PageStackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world_.screen().width = 400;
        world_.screen().height = 300;
        GameObject* canvas = world_.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {400, 300};
        canvas->AddComponent<RectTransform>();
        holder_ = Element("Holder", canvas, {40, 30, 320, 240});
        stack_ = Element("Pages", holder_, {0, 0, 320, 240});
        stack_->AddComponent<PageStack>();
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            GameObject* page = Element("Page" + n, stack_, {0, 0, 320, 240});
            Label("Title" + n, page, {10, 10, 300, 40});
            Label("Body" + n, page, {10, 60, 300, 100});
            GameObject* aside = Element("Aside" + n, page, {10, 180, 300, 40});
            Label("Note" + n, aside, {0, 0, 300, 40});
            // Hidden on its own account, so the note must stay out of the answer even when its
            // page is the next one.
            aside->SetActive(false);
            page->SetActive(false);
            pages_.push_back(page);
        }
    }

    // Anchors and pivot all sit at the parent's top left corner, so a Rect can be given with y
    // growing downwards. The sign is turned for the transform: the holder at (40, 30) gets the
    // anchored position (40, -30).
    GameObject* Element(const std::string& name, GameObject* parent, Rect r) {
        GameObject* o = world_.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->anchoredPosition = {r.x, -r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }
    void Label(const std::string& name, GameObject* parent, Rect r) {
        Element(name, parent, r)->AddComponent<Text>()->text = name;
    }

    // The names of the texts NextPageTexts gives, in its order.
    std::vector<std::string> Next() {
        std::vector<std::string> names;
        for (const UiDrawItem& item : NextPageTexts(world_)) {
            names.push_back(item.graphic->gameObject().name());
        }
        return names;
    }

    // Owns the objects that the pointers below refer to, so they are valid as long as the fixture
    // is.
    World world_{QuietWorldOptions()};
    GameObject* holder_ = nullptr;
    GameObject* stack_ = nullptr;
    std::vector<GameObject*> pages_;
};

TEST_F(PageStackTest, TheNextPagesTextsAreThoseOfThePageAfterTheOpenOne) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        bool stackShown;
        int open;  // the page shown, -1 for none
        Names next;
    } cases[] = {
        {"a closed stack opens on its first page", false, -1, {"Title1", "Body1"}},
        {"a shown stack with no page open", true, -1, {"Title1", "Body1"}},
        {"the first page open", true, 0, {"Title2", "Body2"}},
        {"the middle page open", true, 1, {"Title3", "Body3"}},
        {"the last page open", true, 2, {}},
    };
    for (const Case& c : cases) {
        stack_->SetActive(c.stackShown);
        for (size_t i = 0; i < pages_.size(); ++i) {
            // An open value of -1 equals no index, so it hides all three pages.
            pages_[i]->SetActive(static_cast<int>(i) == c.open);
        }
        EXPECT_EQ(Next(), c.next) << c.what;
    }
}

TEST_F(PageStackTest, NothingIsPreparedForAStackThatCannotShowAPage) {
    // With no page open the stack would offer page 1, so each empty answer below comes from the
    // one thing switched off before it.
    holder_->SetActive(false);
    EXPECT_TRUE(Next().empty()) << "its parent is hidden";
    holder_->SetActive(true);
    stack_->GetComponent<PageStack>()->SetEnabled(false);
    EXPECT_TRUE(Next().empty()) << "the stack is disabled";
    stack_->GetComponent<PageStack>()->SetEnabled(true);
    // Page 1 is inactive, so the search has to include inactive objects to find its title. Body1
    // is then emptied, which leaves the page without a text to prepare.
    pages_[0]->GetComponentInChildren<Text>(true)->SetEnabled(false);
    pages_[0]->Find("Body1")->GetComponent<Text>()->text.clear();
    EXPECT_TRUE(Next().empty()) << "a disabled text and an empty one";
}

TEST_F(PageStackTest, ANextTextLiesWhereTheDrawListPutsItOnceItsPageIsShown) {
    // Taken while the page is still hidden; these rectangles are the prediction that the draw list
    // has to match.
    std::vector<UiDrawItem> ahead = NextPageTexts(world_);
    ASSERT_EQ(ahead.size(), 2u);
    stack_->SetActive(true);
    pages_[0]->SetActive(true);
    for (const UiDrawItem& prepared : ahead) {
        bool drawn = false;
        for (const UiDrawItem& item : BuildUiDrawList(world_)) {
            if (item.graphic != prepared.graphic) continue;
            drawn = true;
            EXPECT_FLOAT_EQ(item.screenRect.x, prepared.screenRect.x);
            EXPECT_FLOAT_EQ(item.screenRect.y, prepared.screenRect.y);
            EXPECT_FLOAT_EQ(item.screenRect.width, prepared.screenRect.width);
            EXPECT_FLOAT_EQ(item.screenRect.height, prepared.screenRect.height);
            EXPECT_EQ(item.scale, prepared.scale);
        }
        // Without this check a text missing from the draw list would pass, because the comparisons
        // above would never run.
        EXPECT_TRUE(drawn) << prepared.graphic->gameObject().name();
    }
}

}  // namespace
}  // namespace calcora
