// Panels, fills and text as the desktop renderer draws them, read back pixel by pixel from an
// offscreen GL ES context. The expectations come from the draw list's own rectangles, so they
// follow the layout rather than fixed coordinates. Skips where no GL context can be made.
#include "platform/render/ui_painter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/text_cache.h"
#include "platform/render/ui_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/page_stack.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/world.h"

namespace calcora {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// What the renderer clears to when the scene has no camera.
const glm::vec3 kBackground(0.16f, 0.2f, 0.3f);

class UiPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("ui painter test", 0, 0, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) GTEST_SKIP() << "no GL ES 3.0 context: " << SDL_GetError();
        world_ = std::make_unique<World>(QuietWorldOptions());
        world_->screen().width = kWidth;
        world_->screen().height = kHeight;
        canvas_ = world_->CreateObject("Canvas");
        // Laid out for this screen: a canvas unit is a pixel.
        canvas_->AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
        canvas_->AddComponent<RectTransform>();
    }
    void TearDown() override {
        renderer_.reset();
        world_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // A graphic placed by its top-left corner and size in canvas units.
    template <class T>
    T* Place(const std::string& name, Rect r) {
        GameObject* o = world_->CreateObject(name, canvas_);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o->AddComponent<T>();
    }

    // Draws one frame and reads it back, top row first.
    void Draw() {
        if (!renderer_) {
            renderer_ = std::make_unique<GlRenderer>();
            ASSERT_TRUE(renderer_->ok()) << renderer_->error();
            renderer_->SetViewport(kWidth, kHeight);
        }
        renderer_->Draw(*world_);
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        pixels_.assign(static_cast<size_t>(kWidth * kHeight), glm::vec3(0.0f));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = &rgba[static_cast<size_t>(((kHeight - 1 - y) * kWidth + x) * 4)];
                pixels_[static_cast<size_t>(y * kWidth + x)] = glm::vec3(p[0], p[1], p[2]) / 255.0f;
            }
        }
    }
    glm::vec3 At(int x, int y) const { return pixels_[static_cast<size_t>(y * kWidth + x)]; }
    // The pixels of a screen rectangle, row by row.
    std::vector<glm::vec3> PixelsIn(const Rect& r) const {
        std::vector<glm::vec3> shown;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                shown.push_back(At(x, y));
            }
        }
        return shown;
    }

    // Where a graphic landed on the screen.
    Rect ScreenRect(const Graphic* g) {
        for (const UiDrawItem& item : BuildUiDrawList(*world_)) {
            if (item.graphic == g) return item.screenRect;
        }
        ADD_FAILURE() << "not drawn";
        return {};
    }

    static bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 0.04f) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
    }

    // Distance of a pixel's middle outside a rounded rectangle (negative inside).
    static float Outside(const Rect& r, float radius, int x, int y) {
        const glm::vec2 p(x + 0.5f, y + 0.5f);
        const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
        const glm::vec2 q = glm::abs(p - glm::vec2(r.x, r.y) - half) - half + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               radius;
    }

    // Pixels in and around a rounded rectangle that are clearly inside (shown in `inside`) or
    // clearly outside (background) and are not; those on its edge, within a pixel, may be
    // anything between.
    int WrongPixels(const Rect& r, float radius, const glm::vec3& inside) {
        int wrong = 0;
        const int margin = 4;
        for (int y = std::max(0, static_cast<int>(r.y) - margin);
             y < std::min(kHeight, static_cast<int>(r.y + r.height) + margin); ++y) {
            for (int x = std::max(0, static_cast<int>(r.x) - margin);
                 x < std::min(kWidth, static_cast<int>(r.x + r.width) + margin); ++x) {
                const float d = Outside(r, radius, x, y);
                if (d < -1.0f && !Near(At(x, y), inside)) ++wrong;
                if (d > 1.0f && !Near(At(x, y), kBackground)) ++wrong;
            }
        }
        return wrong;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<World> world_;
    GameObject* canvas_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::vector<glm::vec3> pixels_;
};

TEST_F(UiPainterTest, RoundedPanelsFillTheirShapeAndNothingOutsideIt) {
    struct Case {
        Rect rect;
        float radius;
        const char* what;
    };
    const Case cases[] = {
        {{20, 30, 160, 90}, 24, "wide corners"},
        {{200, 40, 80, 80}, 40, "a disc: the corners meet"},
        {{30, 150, 120, 30}, 6, "small corners on a flat bar"},
        // The middle row's pixel centres lie on the edge where the corners meet.
        {{200, 130.5f, 56, 56}, 28, "a disc on a half pixel"},
    };
    std::vector<std::pair<Image*, const Case*>> images;
    for (const Case& c : cases) {
        Image* image = Place<Image>(c.what, c.rect);
        image->color = {1, 1, 1, 1};
        image->cornerRadius = c.radius;
        images.emplace_back(image, &c);
    }
    Draw();
    for (const auto& [image, c] : images) {
        SCOPED_TRACE(c->what);
        EXPECT_EQ(WrongPixels(ScreenRect(image), c->radius, {1, 1, 1}), 0);
    }
}

TEST_F(UiPainterTest, AFilledBarShowsItsShareWithARoundedEnd) {
    Image* bar = Place<Image>("bar", {40, 80, 200, 24});
    bar->color = {0.2f, 0.8f, 0.4f, 1};
    bar->cornerRadius = 12;
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    Draw();
    Rect shown = ScreenRect(bar);
    shown.width *= 0.5f;
    EXPECT_EQ(WrongPixels(shown, 12, glm::vec3(bar->color)), 0);
}

TEST_F(UiPainterTest, TranslucentPanelsBlendOverWhatIsBeneath) {
    Image* under = Place<Image>("under", {20, 20, 200, 120});
    under->color = {1, 0, 0, 1};
    Image* over = Place<Image>("over", {60, 40, 120, 80});
    over->color = {0, 0, 1, 0.5f};
    over->cornerRadius = 16;
    Draw();
    const Rect r = ScreenRect(over);
    EXPECT_TRUE(Near(At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)),
                     {0.5f, 0, 0.5f}, 0.02f));
    // The rounded-off corner shows the red beneath untouched; the strips at the sides and the
    // middle column are blended once each, not twice where they meet.
    EXPECT_TRUE(Near(At(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1), {1, 0, 0}));
    for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x) {
        EXPECT_TRUE(Near(At(x, static_cast<int>(r.y + r.height / 2)), {0.5f, 0, 0.5f}, 0.02f))
            << "x " << x;
    }
}

TEST_F(UiPainterTest, OutlinedTextIsRingedByItsOutline) {
    Text* text = Place<Text>("label", {20, 40, 280, 100});
    text->text = "8";
    text->fontSize = 80;
    text->bold = true;
    text->color = {1, 1, 1, 1};
    text->outlineColor = {0, 0, 0, 1};
    Draw();
    int white = 0, black = 0, whiteTouchingBackground = 0;
    for (int y = 1; y < kHeight - 1; ++y) {
        for (int x = 1; x < kWidth - 1; ++x) {
            if (Near(At(x, y), {0, 0, 0}, 0.1f)) ++black;
            if (!Near(At(x, y), {1, 1, 1}, 0.1f)) continue;
            ++white;
            for (glm::ivec2 d :
                 {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                whiteTouchingBackground += Near(At(x + d.x, y + d.y), kBackground, 0.02f);
            }
        }
    }
    EXPECT_GT(white, 300);
    EXPECT_GT(black, white / 10);
    EXPECT_EQ(whiteTouchingBackground, 0) << "the outline leaves the text's edge bare";
}

TEST_F(UiPainterTest, TextFadesWithItsAlphaAndVanishesAtZero) {
    Text* text = Place<Text>("label", {20, 40, 280, 100});
    text->text = "8";
    text->fontSize = 80;
    text->color = {1, 1, 1, 1};
    auto brightest = [&] {
        float most = 0.0f;
        for (const glm::vec3& p : pixels_) most = std::max(most, p.r);
        return most;
    };
    Draw();
    EXPECT_GT(brightest(), 0.95f);
    text->color.a = 0.5f;
    Draw();
    EXPECT_NEAR(brightest(), 0.5f + 0.5f * kBackground.r, 0.03f);
    text->color.a = 0.0f;
    Draw();
    EXPECT_NEAR(brightest(), kBackground.r, 0.01f);
}

TEST_F(UiPainterTest, BetweenItsGlyphsATextLeavesWhatIsBeneathAsItWas) {
    // The gap between two narrow glyphs lies inside the text's texture, where its coverage is
    // zero: at any alpha the panel beneath shows there exactly as it does without the text.
    Image* panel = Place<Image>("panel", {10, 30, 300, 100});
    panel->color = {0.3f, 0.6f, 0.2f, 1};
    Draw();
    const std::vector<glm::vec3> bare = pixels_;
    Text* text = Place<Text>("gap", {20, 40, 280, 80});
    text->text = "l          l";
    text->fontSize = 50;
    text->wrap = false;
    const Rect r = ScreenRect(text);
    for (float alpha : {1.0f, 0.9f, 0.8f, 0.5f, 0.1f}) {
        text->color = {1, 1, 1, alpha};
        Draw();
        int changed = 0, inGap = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x + r.width * 0.3f);
                 x < static_cast<int>(r.x + r.width * 0.7f); ++x) {
                ++inGap;
                changed += At(x, y) != bare[static_cast<size_t>(y * kWidth + x)];
            }
        }
        EXPECT_GT(inGap, 1000) << "alpha " << alpha;
        EXPECT_EQ(changed, 0) << "alpha " << alpha;
        int lit = 0;
        for (const glm::vec3& p : pixels_) lit += p.r > 0.3f + 0.35f * alpha;
        EXPECT_GT(lit, 20) << "the glyphs are not drawn at alpha " << alpha;
    }
}

// The box around the pixels of a rectangle that are not the background, or an empty rect.
Rect InkBox(const std::vector<glm::vec3>& pixels, int y0, int y1) {
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec3 d = glm::abs(pixels[static_cast<size_t>(y * kWidth + x)] - kBackground);
            if (std::max({d.r, d.g, d.b}) < 0.25f) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
            static_cast<float>(bottom - top + 1)};
}

TEST_F(UiPainterTest, ALabelThatMayNotWrapShrinksToOneLineInItsWidth) {
    // "PLAY AGAIN" at 30 pixels is wider than this, and as one line it does not fit at the
    // smallest size asked for either: it goes below it rather than spill out.
    Text* label = Place<Text>("label", {100, 60, 170, 80});
    label->text = "PLAY AGAIN";
    label->fontSize = 30;
    label->bold = true;
    label->bestFit = true;
    label->minSize = 30;
    label->wrap = false;
    label->color = {1, 1, 1, 1};
    Draw();
    const Rect ink = InkBox(pixels_, 0, kHeight);
    EXPECT_LE(ink.x + ink.width, 270.0f);
    EXPECT_GE(ink.x, 100.0f);
    EXPECT_LT(ink.height, 30.0f) << "more than one line";
}

TEST_F(UiPainterTest, WrappedLinesFollowTheTextsAlignment) {
    struct Case {
        TextAnchor alignment;
        bool bestFit;  // fitted to its box: its lines are first rendered to be measured
        const char* what;
    };
    for (const Case& c : {Case{TextAnchor::MiddleCenter, false, "centred"},
                          Case{TextAnchor::MiddleLeft, false, "left"},
                          Case{TextAnchor::MiddleRight, false, "right"},
                          Case{TextAnchor::MiddleCenter, true, "centred, fitted"},
                          Case{TextAnchor::MiddleRight, true, "right, fitted"}}) {
        SCOPED_TRACE(c.what);
        Text* text = Place<Text>(c.what, {20, 20, 280, 160});
        text->text = "a long first line\nshort";
        text->fontSize = 24;
        text->bestFit = c.bestFit;
        text->alignment = c.alignment;
        text->color = {1, 1, 1, 1};
        Draw();
        // The text's lines, found as bands of rows with ink.
        std::vector<Rect> lines;
        for (int y = 0, start = -1; y <= kHeight; ++y) {
            const bool ink = y < kHeight && InkBox(pixels_, y, y + 1).width > 0.0f;
            if (ink && start < 0) start = y;
            if (!ink && start >= 0) {
                lines.push_back(InkBox(pixels_, start, y));
                start = -1;
            }
        }
        ASSERT_GE(lines.size(), 2u);
        const Rect& first = lines.front();
        const Rect& last = lines.back();
        ASSERT_GT(first.width, last.width + 20.0f);
        if (c.alignment == TextAnchor::MiddleCenter) {
            EXPECT_NEAR(first.center().x, last.center().x, 3.0f);
        } else if (c.alignment == TextAnchor::MiddleLeft) {
            EXPECT_NEAR(first.x, last.x, 3.0f);
        } else {
            EXPECT_NEAR(first.x + first.width, last.x + last.width, 3.0f);
        }
        text->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace calcora

namespace calcora {
namespace {

TEST_F(UiPainterTest, WhatIsDrawnLaterCoversWhatIsBeneathItWhateverItsKind) {
    // Text, an opaque panel over it, and text again over the panel: the interface may draw
    // what does not overlap in fewer calls, never what does out of order.
    Text* under = Place<Text>("under", {20, 40, 280, 100});
    under->text = "8";
    under->fontSize = 80;
    under->color = {1, 1, 1, 1};
    Image* panel = Place<Image>("panel", {10, 30, 300, 120});
    panel->color = {0, 0, 1, 1};
    panel->cornerRadius = 12;
    Text* over = Place<Text>("over", {20, 40, 140, 100});
    over->text = "1";
    over->fontSize = 60;
    over->color = {1, 0, 0, 1};
    Draw();
    const Rect r = ScreenRect(panel);
    int white = 0, red = 0;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y) {
        for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x) {
            white += Near(At(x, y), {1, 1, 1}, 0.1f);
            red += Near(At(x, y), {1, 0, 0}, 0.1f);
        }
    }
    EXPECT_EQ(white, 0) << "the text under the panel shows through";
    EXPECT_GT(red, 100) << "the text over the panel is hidden";
}

TEST_F(UiPainterTest, TextsMoreThanTheAtlasHoldsAreStillDrawn) {
    // One text wider than the first atlas, then many frames of ever new texts.
    Text* big = Place<Text>("big", {0, 0, 320, 200});
    big->text = "MMMMMMMM";
    big->fontSize = 220;
    big->wrap = false;
    big->color = {1, 1, 1, 1};
    auto whitePixels = [&] {
        return std::count_if(pixels_.begin(), pixels_.end(), [](const glm::vec3& p) {
            return Near(p, {1, 1, 1}, 0.1f);
        });
    };
    Draw();
    EXPECT_GT(whitePixels(), 1000);
    big->fontSize = 40;
    for (int frame = 0; frame < 400; ++frame) {
        big->text = std::to_string(frame * 7919) + " MMM";
        Draw();
        ASSERT_GT(whitePixels(), 100) << "frame " << frame;
    }
}

TEST_F(UiPainterTest, TextsThatComeAndGoLeaveTheTextsOnScreenAsTheyWere) {
    // A label shown all along beside texts that are each shown for a few frames, far more of
    // them than the atlas holds at once: the room of those gone is taken again, never that of
    // the label or of a text still shown.
    Text* label = Place<Text>("label", {10, 10, 300, 50});
    label->text = "SCORE 1234";
    label->fontSize = 44;
    label->color = {1, 0, 0, 1};
    Text* passing = Place<Text>("passing", {10, 80, 300, 110});
    passing->fontSize = 44;
    passing->wrap = false;
    passing->color = {0, 1, 0, 1};
    passing->text = "0";
    Draw();
    const Rect labelRect = ScreenRect(label);
    auto labelPixels = [&] { return PixelsIn(labelRect); };
    const std::vector<glm::vec3> first = labelPixels();
    const Rect passingRect = ScreenRect(passing);
    for (int frame = 1; frame < 240; ++frame) {
        // A new text every third frame, shown again once a while later.
        const int shownText = frame / 3 - (frame % 9 == 0 ? 2 : 0);
        passing->text = std::to_string(shownText * 104729 % 1000003) + " WMW";
        Draw();
        ASSERT_TRUE(labelPixels() == first) << "the label changed at frame " << frame;
        int green = 0;
        for (int y = static_cast<int>(passingRect.y);
             y < static_cast<int>(passingRect.y + passingRect.height); ++y) {
            for (int x = static_cast<int>(passingRect.x);
                 x < static_cast<int>(passingRect.x + passingRect.width); ++x) {
                green += Near(At(x, y), {0, 1, 0}, 0.1f);
            }
        }
        ASSERT_GT(green, 200) << "frame " << frame;
    }
}

// A stack of two pages, each with a title outlined and a body fitted to its box: while the first
// is open the second's texts are rendered, at most one a frame, and the frame that turns to it
// renders none, yet shows it exactly as a painter that never saw it before does.
TEST_F(UiPainterTest, APageTurnedToFindsItsTextsReadyAndLooksAsIfRenderedThen) {
    GameObject* stack = world_->CreateObject("pages", canvas_);
    auto* stackRect = stack->AddComponent<RectTransform>();
    stackRect->anchorMin = {0, 0};
    stackRect->anchorMax = {1, 1};
    stackRect->sizeDelta = {0, 0};
    stack->AddComponent<PageStack>();
    std::vector<GameObject*> pages;
    for (const char* words : {"First page of a few words", "Second page, which says more"}) {
        GameObject* page = world_->CreateObject("page", stack);
        auto* rt = page->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        auto label = [&](Rect r) {
            GameObject* o = world_->CreateObject("label", page);
            auto* at = o->AddComponent<RectTransform>();
            at->anchorMin = at->anchorMax = at->pivot = {0, 1};
            at->anchoredPosition = {r.x, -r.y};
            at->sizeDelta = {r.width, r.height};
            Text* t = o->AddComponent<Text>();
            t->text = words;
            return t;
        };
        Text* title = label({10, 10, 300, 40});
        title->fontSize = 26;
        title->outlineColor = {0, 0, 0, 1};
        Text* body = label({10, 60, 200, 60});
        body->fontSize = 40;
        body->bestFit = true;
        body->minSize = 12;
        body->alignment = TextAnchor::UpperLeft;
        page->SetActive(false);
        pages.push_back(page);
    }

    // Draws a frame with `painter` and gives its pixels and the texts it rendered.
    auto frame = [&](UiPainter& painter, int& rendered) {
        const std::vector<UiDrawItem> ui = BuildUiDrawList(*world_);
        painter.Prepare(*world_, ui, UiPainter::FindVeil(*world_, ui, kWidth, kHeight), kWidth,
                        kHeight);
        rendered = painter.textsRendered();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter.Draw();
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        painter.EndFrame();
        return rgba;
    };
    UiPainter painter;
    ASSERT_TRUE(painter.ok()) << painter.error();
    pages[0]->SetActive(true);
    int rendered = 0;
    frame(painter, rendered);
    EXPECT_EQ(rendered, 2) << "the open page's own texts, none of the next";
    for (int i = 0; i < 6; ++i) {
        frame(painter, rendered);
        EXPECT_LE(rendered, 1) << "frame " << i;
    }
    pages[0]->SetActive(false);
    pages[1]->SetActive(true);
    const std::vector<uint8_t> turned = frame(painter, rendered);
    EXPECT_EQ(rendered, 0) << "the page's texts were rendered before it turned";

    UiPainter fresh;
    const std::vector<uint8_t> anew = frame(fresh, rendered);
    EXPECT_EQ(rendered, 2);
    EXPECT_TRUE(turned == anew) << "the page turned to differs from one rendered as it is shown";
}

// Texts prepared ahead only take room the atlas has: once one finds none, no other is rendered
// for nothing frame after frame, and a text shown still finds its room, taken from them.
TEST_F(UiPainterTest, TextsPreparedAheadTakeNoRoomFromTextsShown) {
    UiAtlas atlas;
    TextCache cache(atlas);
    ASSERT_TRUE(cache.ok());
    ASSERT_TRUE(cache.Prepare("ready", 40, false, 0, 0, 0, true));
    cache.EndFrame();
    EXPECT_FALSE(cache.Prepare("ready", 40, false, 0, 0, 0, true)) << "kept while asked for";
    ASSERT_NE(cache.Get("ready", 40, false, 0), nullptr);
    EXPECT_EQ(cache.renderedThisFrame(), 0) << "shown as it was prepared";
    cache.EndFrame();

    int prepared = 0;
    for (; prepared < 60; ++prepared) {
        const std::string text = "MMMMMM " + std::to_string(prepared);
        if (!cache.Prepare(text, 120, true, 0, 0, 0, true)) break;
        cache.EndFrame();
    }
    ASSERT_LT(prepared, 60) << "the atlas never ran out of room";
    cache.EndFrame();
    EXPECT_FALSE(cache.Prepare("one more", 120, true, 0, 0, 0, true)) << "tried with no room";
    EXPECT_EQ(cache.renderedThisFrame(), 0);
    EXPECT_NE(cache.Get("shown now", 120, true, 0), nullptr);
    EXPECT_FALSE(cache.full());
}

// Texts of ever other sizes and widths fill the atlas until it is emptied and packed again (and
// grown). A label shown all along is put back each time and must land on its texels; a label that
// comes and goes is sometimes packed out just after it went, while its texels are still kept, and
// must come back whole.
TEST_F(UiPainterTest, ALabelLooksTheSameThroughTheAtlasBeingPackedAgain) {
    const struct {
        const char* name;
        bool outlined;
        bool comesAndGoes;
        int frames;
    } cases[] = {{"shown all along", true, false, 120}, {"comes and goes", false, true, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Text* label = Place<Text>("label", {10, 10, 300, 40});
        label->text = "SCORE 1234";
        label->fontSize = 30;
        if (c.outlined) label->outlineColor = {0, 0, 1, 1};
        label->color = {1, 0, 0, 1};
        Text* filler = Place<Text>("filler", {0, 60, 320, 140});
        filler->wrap = false;
        filler->color = {0, 1, 0, 1};
        filler->text = "0";
        Draw();
        const Rect labelRect = ScreenRect(label);
        auto labelPixels = [&] { return PixelsIn(labelRect); };
        const std::vector<glm::vec3> first = labelPixels();
        for (int frame = 1; frame < c.frames; ++frame) {
            const bool shown = !c.comesAndGoes || frame / 3 % 2 == 0;
            label->gameObject().SetActive(shown);
            filler->fontSize = 40 + frame * 37 % 160;
            filler->text = std::string(static_cast<size_t>(1 + frame * 13 % 19), 'W');
            Draw();
            if (shown) {
                ASSERT_TRUE(labelPixels() == first) << "the label changed at frame " << frame;
            }
        }
        world_->Destroy(&label->gameObject());
        world_->Destroy(&filler->gameObject());
        Draw();
    }
}

// The atlas grows in the direction it ran out of, not in both: a wide text widens it, a frame of
// many texts heightens it, so that it is never four times the size it needs.
TEST_F(UiPainterTest, TheAtlasGrowsOnlyInTheDirectionItLacks) {
    UiAtlas atlas;
    EXPECT_EQ(atlas.width(), 1024);
    EXPECT_EQ(atlas.height(), 512);
    const std::vector<uint8_t> texels(static_cast<size_t>(1500 * 200 * 2), 128);
    EXPECT_TRUE(atlas.Add(900, 48, texels.data()));  // a question wrapped over most of the screen
    EXPECT_FALSE(atlas.Add(1500, 40, texels.data()));
    ASSERT_TRUE(atlas.Grow());
    EXPECT_EQ(atlas.width(), 2048);
    EXPECT_EQ(atlas.height(), 512);
    EXPECT_TRUE(atlas.Add(1500, 40, texels.data()));
    int added = 1;
    while (atlas.Add(1000, 200, texels.data())) ++added;
    EXPECT_EQ(added, 1 + 2 * 2);  // two shelves of two below the first
    ASSERT_TRUE(atlas.Grow());
    EXPECT_EQ(atlas.width(), 2048);
    EXPECT_EQ(atlas.height(), 1024);
    // A tall narrow region's shelf takes what finds no room elsewhere.
    atlas.Clear();
    EXPECT_TRUE(atlas.Add(7, 900, texels.data()));
    EXPECT_TRUE(atlas.Add(1900, 100, texels.data()));
    EXPECT_TRUE(atlas.Add(1900, 100, texels.data()));
    EXPECT_FALSE(atlas.Add(1900, 900, texels.data()));
    ASSERT_TRUE(atlas.Grow());  // higher until it is square
    EXPECT_EQ(atlas.width(), 2048);
    EXPECT_EQ(atlas.height(), 2048);
}

}  // namespace
}  // namespace calcora
