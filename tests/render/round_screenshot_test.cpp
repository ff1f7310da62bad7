// The shipped client draws a round: it renders a frame off screen and the picture is checked
// for what a player must see. No reference image: a headless World with the same seed and the
// same frames says where the board's cubes, their number models and the question are, and in
// which colours, so the look may change without this test.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/block_type.h"
#include "board/cube_node.h"
#include "platform/camera.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_draw_list.h"
#include "player/character_rig.h"
#include "progress/progress_keepers.h"
#include "scenes/palette.h"
#include "support/round_world.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

namespace fs = std::filesystem;
using round_test::RoundKeys;
using round_test::RoundWorld;
using test_support::ScratchDir;

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint64_t kSeed = 3;

// Why no GL ES 3 context can be made off screen here; empty when one can.
std::string NoContextReason() {
    static const std::string reason = [] {
        if (SDL_VideoInit("offscreen") != 0)
            return std::string("offscreen video: ") + SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        std::string error;
        SDL_Window* window =
            SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            error = std::string("no GL window: ") + SDL_GetError();
        } else if (SDL_GLContext context = SDL_GL_CreateContext(window); !context) {
            error = std::string("no GL ES 3.0 context: ") + SDL_GetError();
        } else {
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_VideoQuit();
        return error;
    }();
    return reason;
}

// The screenshot as 0..1 colours.
class Picture {
  public:
    static std::optional<Picture> Load(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return std::nullopt;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return std::nullopt;
        Picture picture;
        picture.width = rgba->w;
        picture.height = rgba->h;
        picture.pixels_.resize(static_cast<size_t>(rgba->w) * rgba->h);
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                picture.pixels_[static_cast<size_t>(y) * rgba->w + x] =
                    glm::vec3(row[x * 4], row[x * 4 + 1], row[x * 4 + 2]) / 255.0f;
            }
        }
        SDL_FreeSurface(rgba);
        return picture;
    }
    const glm::vec3& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width + x]; }

    int width = 0;
    int height = 0;

  private:
    std::vector<glm::vec3> pixels_;
};

float Luminance(const glm::vec3& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

float Farthest(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    return std::max({d.r, d.g, d.b});
}

// A lit surface of a material: the material's colour brightened or darkened by the light, with
// room for a slightly tinted ambient.
bool IsLit(const glm::vec3& pixel, const glm::vec3& material) {
    const float k = glm::dot(pixel, material) / glm::dot(material, material);
    return k >= 0.4f && k <= 1.7f && Farthest(pixel, material * k) <= 0.1f;
}

// Number models are dark ink on a light cube top.
bool IsInk(const glm::vec3& pixel) {
    return Luminance(pixel) < 0.3f;
}

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(float w, float h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};

Box BoxOf(const Rect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The screen box around world points.
Box Project(const Camera& camera, const std::vector<glm::vec3>& points) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec3& p : points) {
        const glm::vec3 s = camera.WorldToScreenPoint(p);
        box = {std::min(box.x0, s.x), std::min(box.y0, s.y), std::max(box.x1, s.x),
               std::max(box.y1, s.y)};
    }
    return box;
}

bool Covered(const Box& box, const std::vector<Box>& cover) {
    return std::any_of(cover.begin(), cover.end(), [&](const Box& c) { return c.Overlaps(box); });
}

// A cube's top face on screen, a little inside its bevelled edges.
struct CubeTop {
    std::array<glm::vec2, 4> corners;  // in order round the face
    Box box;
    glm::vec3 material;
    bool showsModels = false;
    bool digits = false;     // ink of the number's colour, not an operator's
    std::vector<Box> cover;  // HUD and character boxes over parts of the top
    std::string label;

    bool Contains(glm::vec2 p) const {
        for (size_t i = 0; i < 4; ++i) {
            const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (cross < 0) return false;
        }
        return true;
    }
};

struct TopStats {
    int pixels = 0;  // open to view
    int lit = 0;
    int ink = 0;
    int marks = 0;  // anything that is not the lit cube
    // Mean brightness of the top's pixels as a share of its material's colour, ink left out.
    float brightness = 0.0f;
};

TopStats Measure(const Picture& picture, const CubeTop& top) {
    TopStats stats;
    double brightness = 0.0;
    int paper = 0;
    for (int y = static_cast<int>(top.box.y0); y < static_cast<int>(top.box.y1); ++y) {
        for (int x = static_cast<int>(top.box.x0); x < static_cast<int>(top.box.x1); ++x) {
            const glm::vec2 at{x + 0.5f, y + 0.5f};
            if (!top.Contains(at)) continue;
            if (Covered({at.x, at.y, at.x + 0.01f, at.y + 0.01f}, top.cover)) continue;
            const glm::vec3& c = picture.At(x, y);
            ++stats.pixels;
            const bool lit = IsLit(c, top.material);
            stats.lit += lit;
            stats.marks += !lit;
            stats.ink += IsInk(c);
            if (!IsInk(c)) {
                brightness += glm::dot(c, top.material) / glm::dot(top.material, top.material);
                ++paper;
            }
        }
    }
    stats.brightness = paper ? static_cast<float>(brightness / paper) : 0.0f;
    return stats;
}

// Where the question is written: the text's rectangle within the panel drawn behind it.
struct QuestionArea {
    Box box;
    glm::vec3 ink;
    std::string name;
};

// What the headless World says the frame shows.
struct Expected {
    std::string question;
    std::vector<CubeTop> tops;  // fully on screen and not covered by the HUD or the character
    std::vector<glm::vec3> cubeMaterials;
    std::vector<QuestionArea> questionAreas;
    int coveredTops = 0;
};

// Something standing on the cube's top other than its own models (a teleporter, the cave).
bool HasOtherThingOnTop(World& world, const CubeNode& cube) {
    const glm::vec3 at = cube.transform().position();
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->visible) continue;
        if (r->GetComponentInParent<CubeNode>() == &cube) continue;
        const glm::vec3 p = r->transform().position();
        if (std::abs(p.x - at.x) < 0.7f && std::abs(p.z - at.z) < 0.7f && p.y > at.y + 0.2f)
            return true;
    }
    return false;
}

Expected Expect(RoundWorld& round) {
    World& world = *round.world;
    Expected out;
    Camera* camera = Camera::main(world);
    if (!camera) return out;

    const std::vector<UiDrawItem> ui = BuildUiDrawList(world);
    std::vector<Box> cover;
    for (const UiDrawItem& item : ui) {
        // An empty text draws nothing; a layer over the whole screen is a veil the colour checks
        // allow for (see kMostVeil).
        const auto* text = dynamic_cast<const Text*>(item.graphic);
        const float area = item.screenRect.width * item.screenRect.height;
        if (item.alpha >= 0.05f && !(text && text->text.empty()) &&
            area < 0.5f * world.screen().width * world.screen().height)
            cover.push_back(BoxOf(item.screenRect));
    }
    for (CharacterRig* character : world.FindObjectsOfType<CharacterRig>()) {
        const glm::vec3 p = character->transform().position();
        std::vector<glm::vec3> corners;
        for (float dx : {-0.7f, 0.7f})
            for (float dy : {-0.2f, 1.6f})
                for (float dz : {-0.7f, 0.7f}) corners.push_back(p + glm::vec3(dx, dy, dz));
        cover.push_back(Project(*camera, corners));
    }

    for (CubeNode* cube : world.FindObjectsOfType<CubeNode>()) {
        GameObject* obj = cube->gameObject().Find("OBJ");
        MeshRenderer* look = obj ? obj->GetComponent<MeshRenderer>() : nullptr;
        if (!look || !look->isActiveAndEnabled() || !look->visible || !look->material) continue;
        const glm::vec3 material(look->material->color);
        if (std::find(out.cubeMaterials.begin(), out.cubeMaterials.end(), material) ==
            out.cubeMaterials.end()) {
            out.cubeMaterials.push_back(material);
        }
        const bool models = std::any_of(
            cube->goNumber.begin(), cube->goNumber.end(),
            [](const Ref<GameObject>& m) { return m.get() && m.get()->activeInHierarchy(); });
        if (!models && (cube->type != BlockType::empty || HasOtherThingOnTop(world, *cube)))
            continue;
        const glm::vec3 centre = cube->transform().position() + glm::vec3(0, 0.5f, 0);
        constexpr float kInset = 0.4f;
        CubeTop top;
        const std::array<glm::vec2, 4> around = {
            {{-kInset, -kInset}, {kInset, -kInset}, {kInset, kInset}, {-kInset, kInset}}};
        std::vector<glm::vec3> points;
        for (size_t i = 0; i < 4; ++i) {
            points.push_back(centre + glm::vec3(around[i].x, 0, around[i].y));
            const glm::vec3 s = camera->WorldToScreenPoint(points.back());
            top.corners[i] = {s.x, s.y};
        }
        // Wind the corners one way on screen, whatever way the camera looks.
        const glm::vec2 e1 = top.corners[1] - top.corners[0], e2 = top.corners[2] - top.corners[1];
        if (e1.x * e2.y - e1.y * e2.x < 0) std::reverse(top.corners.begin(), top.corners.end());
        top.box = Project(*camera, points);
        top.material = material;
        top.showsModels = models;
        top.label = (models ? "number cube \"" + cube->nNumber + "\"" : std::string("plain cube")) +
                    " at " + std::to_string(centre.x) + "," + std::to_string(centre.z);
        top.digits = cube->nNumber.find_first_of("0123456789") != std::string::npos;
        // A number cube is judged on the part of its top in view, as long as its models are;
        // a plain one only in full view.
        bool modelsHidden = false;
        for (const Ref<GameObject>& m : cube->goNumber) {
            if (!m.get()) continue;
            const glm::vec3 p = m.get()->transform().position();
            modelsHidden |= Covered(
                Project(*camera, {p + glm::vec3(-0.2f, 0, -0.4f), p + glm::vec3(0.2f, 0, 0.4f)}),
                cover);
        }
        for (const Box& c : cover) {
            if (c.Overlaps(top.box)) top.cover.push_back(c);
        }
        if (!top.box.Inside(static_cast<float>(world.screen().width),
                            static_cast<float>(world.screen().height)) ||
            modelsHidden || (!models && !top.cover.empty())) {
            ++out.coveredTops;
            continue;
        }
        out.tops.push_back(top);
    }

    if (GameObject* q = world.Find("Question")) {
        if (auto* text = q->GetComponent<Text>()) out.question = text->text;
    }
    for (const UiDrawItem& item : ui) {
        const auto* text = dynamic_cast<const Text*>(item.graphic);
        if (!text || out.question.empty() || text->text != out.question || item.alpha < 0.9f)
            continue;
        // The panel behind: the nearest enclosing object whose image is drawn.
        for (const GameObject* o = text->gameObject().parent(); o; o = o->parent()) {
            const auto* image = o->GetComponent<Image>();
            auto drawn = std::find_if(ui.begin(), ui.end(),
                                      [&](const UiDrawItem& i) { return i.graphic == image; });
            if (!image || drawn == ui.end()) continue;
            const Box t = BoxOf(item.screenRect), p = BoxOf(drawn->screenRect);
            const float inset = image->cornerRadius * drawn->scale.y;
            Box area{std::max(t.x0, p.x0 + inset), std::max(t.y0, p.y0),
                     std::min(t.x1, p.x1 - inset), std::min(t.y1, p.y1)};
            if (area.x1 > area.x0 + 20 && area.y1 > area.y0 + 10) {
                out.questionAreas.push_back({area, glm::vec3(text->color), o->name()});
            }
            break;
        }
    }
    return out;
}

struct ClientRun {
    int exitCode = -1;
    std::string stderrText;
};

ClientRun RunClient(const std::string& args, const fs::path& dataDir) {
    const fs::path err = dataDir / "stderr.txt";
    // Under the sanitizers the GL driver's and the sound codecs' allocations, held for the
    // whole process, read as leaks at exit; the game's own code is leak-checked by the rest of
    // the suite, which runs the same scenes in process.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
        std::string(CALCORA_BIN_DIR) + "/calcora' " + args + " --data-dir '" + dataDir.string() +
        "' >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// The first question the round put on record, from captured lines or a log file's text.
std::string FirstQuestionLine(const std::string& text) {
    const size_t at = text.find("QNS: ");
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('\n', at) - at);
}

struct ShotCase {
    const char* scene;
    const char* modeFlag;
    int mode;
};

class RoundScreenshotTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(RoundScreenshotTest, ShowsTheBoardItsNumbersAndTheQuestion) {
    if (const std::string reason = NoContextReason(); !reason.empty()) GTEST_SKIP() << reason;
    const ShotCase& c = GetParam();

    // The headless twin of the client's run, frame for frame; the client's frame is taken once
    // the scene's opening fade has left the board in full view.
    ScratchDir dir;
    RoundWorld round(kSeed, dir.path() / "twin");
    round.SetKeys(RoundKeys{c.mode, 0, 0});
    // The client starts its round the same way: the keepers of the progress first, then the scene.
    CreateProgressKeepers(*round.world);
    round.world->scenes().LoadScene(c.scene);
    long frames = 0;
    // How much the layers over most of the screen veil the board (0 clear, 1 hidden), and the
    // name of the strongest.
    struct Veil {
        float amount = 0.0f;
        std::string name;
    };
    auto veil = [&] {
        const Screen& screen = round.world->screen();
        Veil v;
        float clear = 1.0f, strongest = 0.0f;
        for (const UiDrawItem& item : BuildUiDrawList(*round.world)) {
            if (item.kind != UiDrawItem::Kind::Graphic ||
                item.screenRect.width * item.screenRect.height <
                    0.5f * screen.width * screen.height)
                continue;
            clear *= 1.0f - item.alpha;
            if (item.alpha > strongest) {
                strongest = item.alpha;
                v.name = item.graphic->gameObject().name();
            }
        }
        v.amount = 1.0f - clear;
        return v;
    };
    // A light dim (while the story talks) still shows the board; a fade-in does not.
    constexpr float kMostVeil = 0.35f;
    constexpr long kSettleFrames = 30;
    do {
        round.Frame(kFrame);
        ++frames;
    } while ((frames < kSettleFrames || veil().amount > kMostVeil) && frames < 600);
    ASSERT_LE(veil().amount, kMostVeil) << veil().name << " keeps the board from view";
    const Expected expected = Expect(round);
    SCOPED_TRACE("frame " + std::to_string(frames));

    const fs::path shot = dir.path() / "frame.png";
    const ClientRun run = RunClient(
        std::string("--mode ") + c.modeFlag + " --seed " + std::to_string(kSeed) + " --frames " +
            std::to_string(frames) + " --screenshot '" + shot.string() + "'",
        dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::optional<Picture> picture = Picture::Load(shot);
    ASSERT_TRUE(picture) << IMG_GetError();
    ASSERT_EQ(picture->width, round.world->screen().width);
    ASSERT_EQ(picture->height, round.world->screen().height);

    std::stringstream log;
    for (const LogLine& line : round.world->log().captured()) log << line.text << '\n';
    std::ifstream clientLog(dir.path() / "calcora.log");
    std::stringstream clientText;
    clientText << clientLog.rdbuf();
    ASSERT_EQ(FirstQuestionLine(clientText.str()), FirstQuestionLine(log.str()))
        << "the client and its headless twin did not deal the same round";

    // The board: most of the screen is cube in the stage's colours, and every cube top in view
    // is mostly its material's colour.
    ASSERT_FALSE(expected.cubeMaterials.empty());
    long litPixels = 0;
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            const glm::vec3& p = picture->At(x, y);
            litPixels += std::any_of(expected.cubeMaterials.begin(), expected.cubeMaterials.end(),
                                     [&](const glm::vec3& m) { return IsLit(p, m); });
        }
    }
    EXPECT_GT(litPixels, picture->width * picture->height / 8)
        << "too little of the picture is in the cubes' colours";

    int numberTops = 0, plainTops = 0;
    for (const CubeTop& top : expected.tops) {
        SCOPED_TRACE(top.label);
        const TopStats stats = Measure(*picture, top);
        if (stats.pixels < 200) continue;  // too little in view to judge
        EXPECT_GE(stats.lit, stats.pixels / 2) << "lit " << stats.lit << " of " << stats.pixels;
        // The top faces the sun and shows most of its colour. With the faces wound or culled the
        // wrong way round the cube is seen through its top, down to the inside of its floor, which
        // only the ambient light reaches: well under that.
        EXPECT_GE(stats.brightness, 0.75f) << "the top shows its inside or its shaded side";
        // The models of a number cover a good part of its top; a plain top is clean.
        if (top.showsModels) {
            ++numberTops;
            EXPECT_GE(stats.marks, stats.pixels / 50)
                << "marks " << stats.marks << " of " << stats.pixels;
            if (top.digits) {
                EXPECT_GE(stats.ink, stats.pixels / 100)
                    << "ink " << stats.ink << " of " << stats.pixels;
            }
        } else {
            ++plainTops;
            EXPECT_LE(stats.marks, stats.pixels / 100)
                << "marks " << stats.marks << " of " << stats.pixels;
        }
    }
    EXPECT_GE(numberTops, 2) << "too few number cubes in open view (" << expected.coveredTops
                             << " tops covered or off screen)";
    RecordProperty("plain_tops_checked", plainTops);

    // The question: ink of the text's colour on the light panel, within the text's rectangle.
    ASSERT_FALSE(expected.question.empty());
    ASSERT_FALSE(expected.questionAreas.empty()) << "the question is not on a drawn panel";
    for (const QuestionArea& area : expected.questionAreas) {
        SCOPED_TRACE(area.name);
        int pixels = 0, ink = 0, paper = 0;
        for (int y = static_cast<int>(area.box.y0); y < static_cast<int>(area.box.y1); ++y) {
            for (int x = static_cast<int>(area.box.x0); x < static_cast<int>(area.box.x1); ++x) {
                const glm::vec3& p = picture->At(x, y);
                ++pixels;
                ink += Farthest(p, area.ink) <= 0.1f;
                paper += Luminance(p) >= Luminance(area.ink) + 0.4f;
            }
        }
        EXPECT_GE(ink, std::max(100, pixels / 200)) << "ink " << ink << " of " << pixels;
        EXPECT_GE(paper, pixels / 3) << "panel " << paper << " of " << pixels;
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, RoundScreenshotTest,
                         ::testing::Values(ShotCase{"GameScene", "story", 1},
                                           ShotCase{"GameScene2", "arena", 2}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Without a screenshot the window plays the frames asked for, closes and exits cleanly.
TEST(ClientWindow, PlaysTheFramesAskedForAndCloses) {
    if (const std::string reason = NoContextReason(); !reason.empty()) GTEST_SKIP() << reason;
    ScratchDir dir;
    const ClientRun run = RunClient("--mode story --frames 60", dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::ifstream clientLog(dir.path() / "calcora.log");
    std::stringstream text;
    text << clientLog.rdbuf();
    EXPECT_FALSE(FirstQuestionLine(text.str()).empty()) << "the round was not dealt";
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".png") << entry.path();
}

// With no round named the window opens at the hub: its sky and, once the opening has slid the
// bars in, the big PLAY of the navigation bar; no round dealt.
TEST(ClientWindow, WithNoRoundNamedOpensAtTheHub) {
    if (const std::string reason = NoContextReason(); !reason.empty()) GTEST_SKIP() << reason;
    ScratchDir dir;
    const fs::path shot = dir.path() / "hub.png";
    const ClientRun run = RunClient("--frames 90 --screenshot '" + shot.string() + "'", dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::ifstream clientLog(dir.path() / "calcora.log");
    std::stringstream text;
    text << clientLog.rdbuf();
    EXPECT_TRUE(FirstQuestionLine(text.str()).empty()) << "a round was dealt";
    const std::optional<Picture> picture = Picture::Load(shot);
    ASSERT_TRUE(picture) << IMG_GetError();
    const float s = static_cast<float>(picture->height) / 720.0f;
    const int middle = picture->width / 2;
    const auto at = [&](float dx, float y) {
        return picture->At(middle + static_cast<int>(dx * s), static_cast<int>(y * s));
    };
    EXPECT_LT(Farthest(at(-560, 420), {0.53f, 0.77f, 0.95f}), 0.05f) << "the sky";
    EXPECT_LT(Farthest(at(-120, 640), glm::vec3(palette::kOrange)), 0.08f) << "the PLAY button";
}

}  // namespace
}  // namespace calcora
