/*
 * Plays the three daily task rows of the hub through their whole cycle: a drawn task, a filling
 * counter, a claim, a six-hour cool-down and the next draw. The fixture builds a world whose clock
 * the tests move by hand, registers a hub scene and keeps pointers to the widgets that the task
 * handler writes to. A test usually prepares preferences first, then visits the hub, presses a
 * button and reads both the widgets and the stored keys. The reminder tests add a local HTTP
 * server on its own thread, so they settle the push client before looking at what arrived. The
 * last test checks the task record alone, without a world.
 */
#include "progress/daily_task.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/recording_notifier.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/daily_task_rules.h"
#include "progress/hub_fixture.h"
#include "progress/level_base.h"
#include "progress/pref_crypt.h"
#include "progress/reward_controller.h"
#include "progress/task_controller.h"
#include "progress/task_handler.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

using hub_test::Make;
using hub_test::MakeWorld;
using nlohmann::json;
using test_support::ScratchDir;

// A push service on the loopback interface: registers devices and records the notifications.
class PushServer {
  public:
    // Chooses the answer to a registration: a player id with a push token, the id alone, or status
    // 500. The request is recorded before the choice is made, so refused attempts count in
    // registrations too.
    enum class Registration { WithToken, WithoutToken, Refused };
    // Both routes are set up before the listening thread starts. Their handlers run on the
    // server's threads, so each takes the mutex before touching the recorded vectors.
    explicit PushServer(Registration registration) {
        server_.Post("/api/players", [this, registration](const httplib::Request& request,
                                                          httplib::Response& response) {
            std::lock_guard lock(mutex_);
            // With exceptions turned off, a malformed body becomes a discarded JSON value that
            // fails the later comparison, instead of throwing inside the handler.
            registrations.push_back(json::parse(request.body, nullptr, false));
            if (registration == Registration::Refused) {
                response.status = 500;
                return;
            }
            const bool giveToken = registration == Registration::WithToken;
            json reply = {{"id", "player-42"}};
            if (giveToken) reply["push_token"] = "token-7";
            response.set_content(reply.dump(), "application/json");
        });
        server_.Post("/api/notifications",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         std::lock_guard lock(mutex_);
                         notifications.push_back(json::parse(request.body, nullptr, false));
                         contentTypes.push_back(request.get_header_value("Content-Type"));
                         response.set_content("{}", "application/json");
                     });
        // Binding happens here rather than on the thread, so the port is known when the
        // constructor returns and endpoint() can be called at once. Letting the system pick the
        // port avoids clashes between test runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Stopping has to come first: join waits for the listening call to return, and destroying a
    // thread that is still joinable would terminate the process.
    ~PushServer() {
        server_.stop();
        thread_.join();
    }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api"; }
    // Runs the callback under the mutex. The plain auto return type drops references, so the
    // caller gets a copy made while the lock is held. The callback must not call Read again,
    // because the mutex is not recursive.
    template <class F>
    auto Read(F read) {
        std::lock_guard lock(mutex_);
        return read();
    }

    // Filled by the server's threads; tests go through Read to look at these three vectors while
    // the server runs.
    std::vector<json> registrations;
    std::vector<json> notifications;
    std::vector<std::string> contentTypes;

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
};

// Non-owning pointers to the widgets of one task row. BuildHub overwrites them at every hub entry,
// so a Row reference shows the widgets of the latest visit.
struct Row {
    Button* button = nullptr;
    Image* background = nullptr;
    Button* skip = nullptr;
    Text* text = nullptr;
    Text* status = nullptr;
    GameObject* slider = nullptr;
    Image* fill = nullptr;
};

// The handler is given these two colours in BuildHub, and the tests compare a row's background
// with them. They must differ, or a claimable row could not be told from one cooling down.
constexpr glm::vec4 kClaimColor{1.0f, 0.8f, 0.0f, 1.0f};
constexpr glm::vec4 kCoolDownBackground{0.4f, 0.4f, 0.4f, 1.0f};

// Holds one world at a time and the widgets of its latest hub scene. Some tests assign a new world
// to world_ midway; w() and Controller() look things up anew at each call and so follow the
// change.
class DailyTaskTest : public ::testing::Test {
  protected:
    DailyTaskTest() {
        // Reminders are recorded, never shown on the machine running the tests.
        w().settings().Set("push_desktop_notify", 0);
        w().settings().Set("push_endpoint", "");
        // Scene builders and settings belong to the world they were given to. A test that replaces
        // world_ has to repeat the ones it needs.
        w().scenes().Register("NewUi", 0, [this](World& world) { BuildHub(world); });
        w().scenes().Register("GameScene", 1, [](World&) {});
    }

    // The hub as far as the tasks need it: the kept controllers and the three task rows.
    void BuildHub(World& world) {
        Make<AchievementController>(world, "Achievements")->listAsset = "";
        Make<RewardController>(world, "RewardController");
        Make<TaskController>(world, "TaskController");
        handler_ = Make<TaskHandler>(world, "Tasks");
        handler_->ClaimReward = kClaimColor;
        handler_->TextTaskColor = kCoolDownBackground;
        // Slots count from 0 here but from 1 in the object names, the preference keys and RowOf,
        // so index 2 is the object Task3.
        for (int slot = 0; slot < 3; ++slot) {
            Row& row = rows_[static_cast<size_t>(slot)];
            GameObject* parent = &handler_->gameObject();
            row.button = Make<Button>(world, "Task" + std::to_string(slot + 1), parent);
            row.background = row.button->gameObject().AddComponent<Image>();
            row.skip = Make<Button>(world, "Skip", parent);
            row.text = Make<Text>(world, "Text1", parent);
            row.status = Make<Text>(world, "Text2", parent);
            row.slider = world.CreateObject("Slider", parent);
            row.fill = Make<Image>(world, "Fill", row.slider);
            // The view receives the same objects that the row remembers, so whatever the handler
            // writes can be read back through RowOf.
            TaskHandler::SlotView& view = handler_->slots[static_cast<size_t>(slot)];
            view.Task = &row.button->gameObject();
            view.Skip = &row.skip->gameObject();
            view.TaskText = row.text;
            view.StatusText = row.status;
            view.Slider = row.slider;
            view.Fill = row.fill;
        }
    }

    // The kept controller finds the new rows on the first frame and refreshes them on the next.
    void VisitHub() {
        hub_test::Enter(w(), "NewUi", nullptr);
        Frames(2);
    }
    // The scene has an empty builder; entering it serves to leave the hub, so that the next
    // VisitHub builds new rows.
    void VisitRound() { hub_test::Enter(w(), "GameScene", nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w().Tick(0.02f);
    }
    // Lets the push client's requests finish and hands their outcome back.
    void SettlePush() {
        // Each pass waits for the requests under way, then runs a frame so the game can act on the
        // outcome, which may start another request. Several passes cover such a chain. A failed
        // ASSERT leaves only this helper, not the calling test.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(Controller().push().WaitIdle(std::chrono::seconds(10)));
            Frames(1);
        }
    }

    World& w() { return *world_; }
    TaskController& Controller() { return *TaskController::Instance(w()); }
    // Takes slots 1 to 3, as the preference keys do: RowOf(3) is rows_[2].
    Row& RowOf(int slot) { return rows_[static_cast<size_t>(slot - 1)]; }
    int Coins() { return w().prefs().GetInt(keys::kCoins); }
    // Writes only the preference, so it has to come before the hub visit that should show the
    // task.
    void SetTask(int slot, const std::string& task) {
        w().prefs().SetString(keys::CurrentTaskKey(slot), task);
    }
    RecordingNotifier& Desktop() {
        // The cast to a reference throws std::bad_cast if the push client was given another kind
        // of notifier, so a test cannot go on and reach the real desktop.
        return dynamic_cast<RecordingNotifier&>(Controller().push().notifier());
    }

    hub_test::ClockedWorld world_ = MakeWorld();
    // Null until the first hub visit, and set again by each later one.
    TaskHandler* handler_ = nullptr;
    std::array<Row, 3> rows_;
};

TEST_F(DailyTaskTest, FirstStartDrawsThreeTasksInProgress) {
    VisitHub();
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        const std::string task = w().prefs().GetString(keys::CurrentTaskKey(slot));
        const auto pool = SlotTasks(slot);
        // The draw is random, so the test asks only that the task belongs to its slot's pool.
        EXPECT_NE(std::find(pool.begin(), pool.end(), task), pool.end()) << task;
        EXPECT_EQ(Controller().Slot(slot).task, task);
        // Checking for the key first shows that false was really stored; the value alone might not
        // tell that from a missing key.
        EXPECT_TRUE(PrefCrypt::HasKey(w(), keys::TaskCompletedKey(slot)));
        EXPECT_FALSE(PrefCrypt::GetBool(w(), keys::TaskCompletedKey(slot)));
        // A task's text is itself the preference key of its counter, and the first visit creates
        // it at zero.
        EXPECT_TRUE(w().prefs().HasKey(task));
        EXPECT_EQ(w().prefs().GetFloat(task), 0.0f);
        const Row& row = RowOf(slot);
        // A task in progress has an enabled button that cannot be pressed. During a cool-down the
        // button is disabled altogether.
        EXPECT_TRUE(row.button->enabled());
        EXPECT_FALSE(row.button->interactable);
        EXPECT_EQ(row.text->text, task);
        EXPECT_EQ(row.status->text, "");
        EXPECT_TRUE(row.slider->activeSelf());
        EXPECT_EQ(row.fill->fillAmount, 0.0f);
        EXPECT_TRUE(row.skip->gameObject().activeSelf());
    }
}

TEST_F(DailyTaskTest, CounterFillsTheBarAndReachingItOffersTheClaimNextVisit) {
    SetTask(2, "Use 10 Powerups");
    // Seven of ten powerups must fill the bar to 7 / 10 = 0.7.
    w().prefs().SetFloat("Use 10 Powerups", 7.0f);
    VisitHub();
    EXPECT_FLOAT_EQ(RowOf(2).fill->fillAmount, 0.7f);
    EXPECT_EQ(RowOf(2).status->text, "");

    // The counter rises while the hub is closed, as it would in a round; the next visit has to
    // notice that 10 of 10 is reached.
    VisitRound();
    w().prefs().SetFloat("Use 10 Powerups", 10.0f);
    VisitHub();
    const Row& row = RowOf(2);
    EXPECT_EQ(row.status->text, "Claim Reward");
    EXPECT_EQ(row.status->alignment, TextAnchor::LowerRight);
    EXPECT_TRUE(row.button->interactable);
    EXPECT_EQ(row.background->color, kClaimColor);
    EXPECT_FALSE(row.slider->activeSelf());
    EXPECT_FALSE(row.skip->gameObject().activeSelf());
    // The completion is stored as well as shown, so the offer no longer depends on the counter.
    EXPECT_TRUE(PrefCrypt::GetBool(w(), keys::TaskCompletedKey(2)));
    // One controller for the whole run, whatever the scenes made.
    EXPECT_EQ(w().FindObjectsOfType<TaskController>().size(), 1u);
}

// The experience a claim must give: the award of one correct answer, target + 1 times.
float ExperienceAfterAwards(int awards) {
    // A separate world starts without experience, and the game's own award method is repeated in
    // it. The expected value therefore follows the award rule instead of copying its numbers.
    auto reference = MakeWorld();
    LevelBase level(*reference);
    for (int i = 0; i < awards; ++i) level.GiveExp();
    return reference->prefs().GetFloat(keys::kExperience);
}

TEST_F(DailyTaskTest, ClaimPaysCoinsAndExperienceAndStartsTheCoolDown) {
    // The coins come to 20 a powerup (50 give 1000), 33 a correct answer (5 give 165), 100 a story
    // stage (3 give 300) and 20 a Bluetooth match (5 give 100). The awards are the target plus
    // one, so 50 powerups need 51.
    const struct {
        int slot;
        const char* task;
        int coins;
        int awards;
    } claims[] = {
        {2, "Use 50 Powerups", 1000, 51},
        {3, "Answer 5 Questions Correct", 165, 6},
        {1, "Complete 3 Story Mode Stages", 300, 4},
        {2, "Play 5 Bluetooth Matches", 100, 6},
    };
    for (const auto& c : claims) {
        SCOPED_TRACE(c.task);
        // Each claim gets a new world, because coins and experience are compared as totals and
        // would otherwise add up over the cases.
        world_ = MakeWorld();
        w().settings().Set("push_desktop_notify", 0);
        w().scenes().Register("NewUi", 0, [this](World& world) { BuildHub(world); });
        SetTask(c.slot, c.task);
        // A completed flag without a stored cool-down time is what makes the row offer the claim;
        // the counter need not be filled.
        PrefCrypt::SetBool(w(), keys::TaskCompletedKey(c.slot), true);
        VisitHub();
        Row& row = RowOf(c.slot);
        ASSERT_EQ(row.status->text, "Claim Reward");

        const DateTime claimed = world_.clock->Now();
        row.button->Press();
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_FLOAT_EQ(w().prefs().GetFloat(keys::kExperience), ExperienceAfterAwards(c.awards));
        // The stored date is the end of the cool-down, six hours after the claim, not the moment
        // of the claim.
        EXPECT_EQ(PrefCrypt::GetDate(w(), keys::TaskTimeKey(c.slot)), claimed.AddHours(6));
        EXPECT_FALSE(w().prefs().HasKey(c.task));
        EXPECT_EQ(row.status->text, "5 Hours Left");
        EXPECT_EQ(row.status->alignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(row.text->text, "");
        EXPECT_FALSE(row.button->enabled());
        EXPECT_EQ(row.background->color, kCoolDownBackground);
        // The flag stays true through the cool-down. Together with the stored time it marks a row
        // as waiting; it is cleared when the next task is drawn.
        EXPECT_TRUE(PrefCrypt::GetBool(w(), keys::TaskCompletedKey(c.slot)));
    }
}

TEST_F(DailyTaskTest, CoolDownShowsTheWholeHoursStillAhead) {
    // An exact hour counts down to the next lower number: 3599 seconds after the claim 5 h 0 min 1
    // s remain and 5 is shown, while at 3600 exactly 5 h remain and 4 is shown. That is (remaining
    // seconds - 1) / 3600 in whole numbers, so the last second shows 0.
    const struct {
        int64_t secondsSinceClaim;
        const char* shown;
    } cases[] = {{0, "5 Hours Left"},           {1, "5 Hours Left"},
                 {3599, "5 Hours Left"},        {3600, "4 Hours Left"},
                 {3 * 3600, "2 Hours Left"},    {3 * 3600 + 1, "2 Hours Left"},
                 {6 * 3600 - 1, "0 Hours Left"}};
    SetTask(2, "Use 10 Powerups");
    PrefCrypt::SetBool(w(), keys::TaskCompletedKey(2), true);
    VisitHub();
    RowOf(2).button->Press();
    // No frame or clock step lies between the press and this reading, so it is the time of the
    // claim.
    const DateTime claimed = world_.clock->Now();
    for (const auto& c : cases) {
        // The offsets count from the claim, so the clock moves only by the difference: from 3600
        // to 3 * 3600 it advances 7200 seconds. The cases must stay in rising order for this to go
        // forward.
        world_.clock->Advance(
            claimed.AddSeconds(c.secondsSinceClaim).SecondsSince(world_.clock->Now()));
        handler_->CoolDownView(2);
        EXPECT_EQ(RowOf(2).status->text, c.shown) << c.secondsSinceClaim;
    }
}

TEST_F(DailyTaskTest, CoolDownEndsWithANewTaskAfterSixHours) {
    SetTask(3, "Answer 10 Questions Correct");
    PrefCrypt::SetBool(w(), keys::TaskCompletedKey(3), true);
    VisitHub();
    RowOf(3).button->Press();

    // After two hours and a minute, 3 h 59 min remain, which shows as 3.
    world_.clock->Advance(2 * 3600 + 60);
    VisitRound();
    VisitHub();
    EXPECT_EQ(RowOf(3).status->text, "3 Hours Left");
    EXPECT_EQ(w().prefs().GetFloat("Answer 10 Questions Correct"), 0.0f);

    // The two steps add up to exactly six hours, so the cool-down must already be over at its end
    // time and not a second later.
    world_.clock->Advance(4 * 3600 - 60);
    VisitRound();
    VisitHub();
    EXPECT_FALSE(w().prefs().HasKey(keys::TaskTimeKey(3)));
    EXPECT_FALSE(PrefCrypt::GetBool(w(), keys::TaskCompletedKey(3)));
    const std::string task = w().prefs().GetString(keys::CurrentTaskKey(3));
    const auto pool = SlotTasks(3);
    EXPECT_NE(std::find(pool.begin(), pool.end(), task), pool.end());
    EXPECT_EQ(RowOf(3).text->text, task);
    EXPECT_FALSE(RowOf(3).button->interactable);
    EXPECT_TRUE(RowOf(3).slider->activeSelf());
}

TEST_F(DailyTaskTest, CompletedWithoutCoolDownOffersTheClaimAtEveryVisit) {
    SetTask(1, "Complete 2 Time Attack Runs");
    PrefCrypt::SetBool(w(), keys::TaskCompletedKey(1), true);
    // Showing the offer must not use it up. The button is not pressed, so the second visit has to
    // find the same state.
    for (int visit = 0; visit < 2; ++visit) {
        VisitHub();
        EXPECT_EQ(RowOf(1).status->text, "Claim Reward");
        EXPECT_TRUE(RowOf(1).button->interactable);
        VisitRound();
    }
}

TEST_F(DailyTaskTest, HubStartEndsTheRunKeysOfTheRound) {
    // All four keys start with values that differ from the expected ones, so that each reset is
    // visible. The carried time must be gone, while the integers need only read zero.
    w().prefs().SetFloat(keys::kCarryOverTime, 2.5f);
    w().prefs().SetString(keys::kNextLevel, "true");
    w().prefs().SetInt(keys::k3Score, 700);
    w().prefs().SetInt(keys::kExpDuring, 30);
    VisitHub();
    EXPECT_FALSE(w().prefs().HasKey(keys::kCarryOverTime));
    EXPECT_EQ(w().prefs().GetString(keys::kNextLevel), "false");
    EXPECT_EQ(w().prefs().GetInt(keys::k3Score), 0);
    EXPECT_EQ(w().prefs().GetInt(keys::kExpDuring), 0);
}

TEST_F(DailyTaskTest, DeveloperKeysOfferEveryClaimOrDrawNewTasks) {
    w().input().developerKeys = true;
    VisitHub();
    w().input().PressKey(Key::C);
    Frames(1);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(RowOf(slot).status->text, "Claim Reward");
    // The release gets a frame of its own, so that C is no longer held when R is pressed; each key
    // takes effect in the frame after its press.
    w().input().ReleaseKey(Key::C);
    Frames(1);
    w().input().PressKey(Key::R);
    Frames(1);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(RowOf(slot).status->text, "");
        EXPECT_FALSE(PrefCrypt::GetBool(w(), keys::TaskCompletedKey(slot)));
    }
}

TEST_F(DailyTaskTest, SkipDrawsANewTaskForItsRow) {
    VisitHub();
    // Gives the old task some progress. Whatever is drawn next, even the same text, its counter
    // key must be absent after the skip and the bar empty.
    w().prefs().SetFloat(Controller().Slot(2).task, 3.0f);
    RowOf(2).skip->Press();
    const std::string task = Controller().Slot(2).task;
    EXPECT_EQ(w().prefs().GetString(keys::CurrentTaskKey(2)), task);
    EXPECT_FALSE(w().prefs().HasKey(task));
    EXPECT_EQ(RowOf(2).fill->fillAmount, 0.0f);
}

// ---- the reminder --------------------------------------------------------------------------

TEST_F(DailyTaskTest, ClaimPostsTheReminderToThePushService) {
    PushServer server(PushServer::Registration::WithToken);
    // Must be set before the first hub visit, since that visit makes the controller and sends the
    // registration.
    w().settings().Set("push_endpoint", server.endpoint());
    SetTask(3, "Answer 5 Questions in Arena");
    PrefCrypt::SetBool(w(), keys::TaskCompletedKey(3), true);
    VisitHub();
    // The claim has to wait for the registration's reply, which brings the player id and the token
    // that the reminder depends on.
    SettlePush();
    const auto registrations = server.Read([&] { return server.registrations; });
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0]["app_id"], w().settings().GetString("push_app_id"));
    EXPECT_FALSE(registrations[0]["app_id"].get<std::string>().empty());

    RowOf(3).button->Press();
    SettlePush();
    const auto notifications = server.Read([&] { return server.notifications; });
    ASSERT_EQ(notifications.size(), 1u);
    // Comparing the whole object also catches additional fields. The inner braces of
    // include_player_ids make an array with one string.
    const json expected = {{"contents", {{"en", "New daily task ready!"}}},
                           {"include_player_ids", {"player-42"}},
                           // 12:00 on Thursday, 1 January 2026, universal time, plus six hours
                           {"send_after", "Thursday, 01 January 2026 18:00:00"}};
    EXPECT_EQ(notifications[0], expected);
    EXPECT_EQ(server.Read([&] { return server.contentTypes[0]; }), "application/json");
    EXPECT_TRUE(Desktop().shown.empty());

    // A second visit of the hub does not register again.
    VisitRound();
    // The controller is kept between scenes and already holds its registration, so the count stays
    // at one.
    VisitHub();
    SettlePush();
    EXPECT_EQ(server.Read([&] { return server.registrations.size(); }), 1u);
}

// An id without a push token is not enough to post a reminder. The claim still pays its 200 coins
// for two stages.
TEST_F(DailyTaskTest, NoPushTokenNoRequest) {
    PushServer server(PushServer::Registration::WithoutToken);
    w().settings().Set("push_endpoint", server.endpoint());
    SetTask(1, "Complete 2 Story Mode Stages");
    PrefCrypt::SetBool(w(), keys::TaskCompletedKey(1), true);
    VisitHub();
    SettlePush();
    RowOf(1).button->Press();
    SettlePush();
    EXPECT_EQ(server.Read([&] { return server.registrations.size(); }), 1u);
    EXPECT_TRUE(server.Read([&] { return server.notifications.empty(); }));
    EXPECT_EQ(Coins(), 200);
}

TEST_F(DailyTaskTest, WithoutAnEndpointTheDesktopShowsTheReminderWhenDue) {
    SetTask(2, "Use 25 Powerups");
    PrefCrypt::SetBool(w(), keys::TaskCompletedKey(2), true);
    VisitHub();
    RowOf(2).button->Press();
    // One second before the six hours nothing may show; the next second makes the reminder due,
    // and a further frame must not repeat it.
    world_.clock->Advance(6 * 3600 - 1);
    Frames(1);
    EXPECT_TRUE(Desktop().shown.empty());
    world_.clock->Advance(1);
    Frames(1);
    ASSERT_EQ(Desktop().shown.size(), 1u);
    EXPECT_EQ(Desktop().shown[0].message, "New daily task ready!");
    Frames(1);
    EXPECT_EQ(Desktop().shown.size(), 1u);
}

// The desktop's reminder outlives the game: a claim's reminder that fell due while the game was
// closed shows as it starts again, and one still ahead is waited for; either shows once.
TEST_F(DailyTaskTest, AReminderDueWhileTheGameWasClosedShowsAtTheNextStartOnce) {
    // The hours add up to at least the six of the cool-down: 7 + 0 is overdue at the restart,
    // while 3 + 3 falls due exactly after the wait.
    struct Case {
        int restartAfterHours;
        int hoursMoreToWait;
    };
    for (const Case c : {Case{7, 0}, Case{3, 3}}) {
        SCOPED_TRACE("started again after " + std::to_string(c.restartAfterHours) + " hours");
        ScratchDir folder;
        const std::filesystem::path store = folder.path() / "prefs.db";
        const DateTime claimed = DateTime::FromParts(2026, 1, 1, 12);
        // Stands for a new start of the game: everything in memory is replaced, and only the
        // preferences file carries state over from the world before.
        const auto start = [&](DateTime now) {
            world_ = MakeWorld(now, store);
            w().settings().Set("push_desktop_notify", 0);
            w().settings().Set("push_endpoint", "");
            w().scenes().Register("NewUi", 0, [this](World& world) { BuildHub(world); });
            VisitHub();
        };
        start(claimed);
        SetTask(2, "Use 25 Powerups");
        PrefCrypt::SetBool(w(), keys::TaskCompletedKey(2), true);
        // The start has already visited the hub and shown a drawn task; another visit is needed
        // for the row to take up the one set here.
        VisitHub();
        RowOf(2).button->Press();
        w().Quit();  // the window closed

        start(claimed.AddHours(c.restartAfterHours));
        if (c.hoursMoreToWait > 0) {
            EXPECT_TRUE(Desktop().shown.empty()) << "not before it is due";
            world_.clock->Advance(c.hoursMoreToWait * 3600);
            Frames(1);
        }
        ASSERT_EQ(Desktop().shown.size(), 1u);
        EXPECT_EQ(Desktop().shown[0].message, "New daily task ready!");
        w().Quit();

        // Restarts at 8 hours in the first case and 7 in the second. Both are past the due time,
        // so a reminder still on file would show again.
        start(claimed.AddHours(c.restartAfterHours + c.hoursMoreToWait + 1));
        Frames(2);
        EXPECT_TRUE(Desktop().shown.empty()) << "a reminder shown is not shown again";
    }
}

TEST_F(DailyTaskTest, AFailedRegistrationIsLoggedAndTriedAgainNextVisit) {
    PushServer server(PushServer::Registration::Refused);
    w().settings().Set("push_endpoint", server.endpoint());
    SetTask(1, "Complete 2 Story Mode Stages");
    PrefCrypt::SetBool(w(), keys::TaskCompletedKey(1), true);
    VisitHub();
    SettlePush();
    EXPECT_TRUE(w().log().Contains("Push registration failed: status 500"));
    RowOf(1).button->Press();  // the claim itself goes through
    EXPECT_EQ(Coins(), 200);
    VisitRound();
    VisitHub();
    SettlePush();
    // Two attempts are recorded although both were refused, because the server notes a request
    // before it answers. The claim made in between posts nothing.
    EXPECT_EQ(server.Read([&] { return server.registrations.size(); }), 2u);
    EXPECT_TRUE(server.Read([&] { return server.notifications.empty(); }));
}

TEST(DailyTaskRecord, TargetIsTheSecondWordAndDrawsComeFromThePool) {
    DailyTask task;
    // When the second word is not a number, as in "Play Bluetooth Matches", or there is no second
    // word, the target is 0.
    for (const auto& [text, number] : {std::pair{"Use 25 Powerups", 25},
                                       {"Answer 15 Questions in Arena", 15},
                                       {"Play Bluetooth Matches", 0},
                                       {"", 0}}) {
        task.SetTask(text);
        EXPECT_EQ(task.GetNumber(), number) << text;
    }
    // A fixed seed makes the sequence of draws the same in every run.
    Random random(3);
    task.Add("Use 10 Powerups");
    task.Add("Use 50 Powerups");
    // Starts as completed so that the first draw has to clear the flag.
    task.SetCompleted(true);
    bool seen[2] = {false, false};
    for (int i = 0; i < 50; ++i) {
        task.SetRandomTask(random);
        EXPECT_FALSE(task.GetCompleted());
        // The comparison yields 0 or 1 and serves as the index, so both entries turn true once
        // each task has been drawn.
        seen[task.GetTask() == "Use 50 Powerups"] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace calcora
