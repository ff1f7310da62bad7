#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "hud/hud_button_script.h"
#include "player/versus/match_pair.h"

namespace calcora::versus_test {
namespace {

bool Sent(const std::vector<uint32_t>& commands, uint32_t id) {
    return std::find(commands.begin(), commands.end(), id) != commands.end();
}

// Both devices settled: the bots stopped, a few frames for the last messages.
void Settle(MatchPair& pair) {
    pair.host.botPlays = pair.client.botPlays = false;
    pair.Frames(6);
}

TEST(Match, InTheLobbyEachDeviceHoldsBothPlayersAndSeesTheOthersCharacter) {
    MatchPair pair;
    pair.Frames(4);
    for (Device* d : {&pair.host, &pair.client}) {
        ASSERT_TRUE(d->Own());
        ASSERT_TRUE(d->Copy());
        const calcora::Transform& placed = d->Own()->transform();
        EXPECT_EQ(placed.position(), glm::vec3(-17.0f, -1.36f, -4.0f));
        EXPECT_EQ(placed.localScale(), glm::vec3(0.85f, 0.85f, 1.0f));
    }
    // The client is a boy: its commands told the host so, and the host's copy shows him.
    EXPECT_EQ(pair.host.Copy()->gender, 1);
    EXPECT_EQ(pair.client.Copy()->gender, 0);
    GameObject& boy = *pair.host.Copy()->gameObject().children()[1]->children()[1];
    GameObject& girl = *pair.host.Copy()->gameObject().children()[0]->children()[0];
    EXPECT_TRUE(boy.activeSelf());
    EXPECT_FALSE(girl.activeSelf());
    EXPECT_EQ(pair.host.world.network().peerName(), "Ben");
    EXPECT_EQ(pair.client.world.network().peerName(), "Ada");
}

TEST(Match, EnteringTheArenaBothPlayTheHostsBoardAndTarget) {
    MatchPair pair;
    ASSERT_TRUE(pair.EnterArena());
    Settle(pair);
    EXPECT_EQ(pair.client.Board(), pair.host.Board());
    EXPECT_EQ(pair.client.Target(), pair.host.Target());
    EXPECT_EQ(SplitBoard(pair.host.Board()).size(), GroundCubes(pair.host.world).size());
    EXPECT_EQ(pair.host.Own()->transform().localScale(), glm::vec3(0.5f));
}

TEST(Match, APickUpOnTheClientShowsOnTheHostOnceTheBoardArrives) {
    MatchPair pair;
    ASSERT_TRUE(pair.EnterArena());
    Settle(pair);
    pair.client.botPlays = true;
    ASSERT_TRUE(
        pair.RunUntil([&] { return pair.client.Board().find('?') != std::string::npos; }, 60.0));
    pair.client.botPlays = false;
    const std::vector<std::string> picked = SplitBoard(pair.client.Board());
    const size_t cell = std::find(picked.begin(), picked.end(), "?") - picked.begin();
    pair.Frames(2);
    EXPECT_EQ(SplitBoard(pair.host.Board()).at(cell), "?");
}

TEST(Match, OnlyTheHostDealsAtThePeriodsEndAndTheClientTakesItOver) {
    MatchPair pair;
    ASSERT_TRUE(pair.EnterArena());
    Settle(pair);
    const std::string before = pair.host.Board();
    ASSERT_EQ(pair.client.Board(), before);
    using Deal = std::pair<std::string, std::string>;
    std::vector<Deal> hostDeals, clientDeals;
    pair.host.Own()->onPeriodDeal = [&](const std::string& b, const std::string& t) {
        hostDeals.emplace_back(b, t);
    };
    pair.client.Copy()->onPeriodDeal = [&](const std::string& b, const std::string& t) {
        clientDeals.emplace_back(b, t);
    };
    std::set<std::string> clientBoards;
    // Through the end of the host's period.
    ASSERT_TRUE(pair.RunUntil(
        [&] {
            clientBoards.insert(pair.client.Board());
            return pair.host.Board() != before;
        },
        Player::interpolationPeriod + 1.0));
    pair.Frames(3);
    clientBoards.insert(pair.client.Board());
    // The client only ever showed the old board and the host's new one: it dealt none itself.
    EXPECT_EQ(clientBoards, (std::set<std::string>{before, pair.host.Board()}));
    EXPECT_EQ(pair.client.Board(), pair.host.Board());
    EXPECT_EQ(pair.client.Target(), pair.host.Target());
    // The client's clock turned over on its own as well.
    EXPECT_LT(pair.client.Own()->Time, 1.0f);
    // Both were told of the one deal, with the same board and target.
    ASSERT_EQ(hostDeals.size(), 1u);
    EXPECT_EQ(hostDeals, clientDeals);
    EXPECT_EQ(hostDeals[0], Deal(pair.host.Board(), pair.host.Target()));
}

TEST(Match, ANewTargetRestartsTheHostsCountdownButNotTheClients) {
    MatchPair pair;
    ASSERT_TRUE(pair.EnterArena());
    Settle(pair);
    pair.Frames(600);  // ten seconds into the period
    ASSERT_GT(pair.host.Own()->Time, 9.0f);
    AnswerManager::instance(pair.host.world)->SkipQuestion();  // the host deals anew
    pair.Frames(3);
    EXPECT_EQ(pair.client.Target(), pair.host.Target());
    EXPECT_EQ(pair.client.Board(), pair.host.Board());
    EXPECT_LT(pair.host.Own()->Time, 0.1f);
    EXPECT_GT(pair.client.Own()->Time, 9.0f);

    // A target the client deals reaches the host, whose countdown starts again.
    pair.Frames(300);
    ASSERT_GT(pair.host.Own()->Time, 4.0f);
    AnswerManager::instance(pair.client.world)->SkipQuestion();
    const std::string target = pair.client.Target();
    pair.Frames(3);
    EXPECT_EQ(pair.host.Target(), target);
    EXPECT_EQ(pair.host.Board(), pair.client.Board());
    EXPECT_LT(pair.host.Own()->Time, 0.1f);
    // The skip cost the client 10 points, and the host shows the -10.
    EXPECT_EQ(pair.client.Score(), -10);
    EXPECT_EQ(pair.host.ShownScore(), "-10");
}

TEST(Match, EachSideShowsTheOthersScoreAndAScoreOfZeroSendsNothing) {
    MatchPair pair;
    ASSERT_TRUE(pair.EnterArena());
    Settle(pair);
    pair.Frames(30);
    EXPECT_FALSE(Sent(*pair.clientCommands, Player::kCmdChangeOpponent));
    PointSystem::instance(pair.host.world)->SetScore(300);
    PointSystem::instance(pair.client.world)->SetScore(200);
    pair.Frames(3);
    EXPECT_TRUE(Sent(*pair.clientCommands, Player::kCmdChangeOpponent));
    EXPECT_EQ(pair.host.ShownScore(), "200");
    EXPECT_EQ(pair.host.world.prefs().GetInt(keys::kScore), 200);
    EXPECT_EQ(pair.client.ShownScore(), "300");
    EXPECT_EQ(pair.client.world.prefs().GetInt(keys::kScore), 300);
    // Each keeps its own score in its own pill.
    EXPECT_EQ(pair.host.world.Find("Score")->GetComponent<Text>()->text, "300");
}

TEST(Match, OnTheHostSettingItsOwnTargetEmptiesTheSlotsAndRestartsThePeriodAtOnce) {
    MatchPair pair;
    ASSERT_TRUE(pair.EnterArena());
    Settle(pair);
    pair.Frames(120);
    AnswerManager& answers = *AnswerManager::instance(pair.host.world);
    answers.SetMultipleAnswer("7");
    ASSERT_EQ(answers.go_Answer->text, "7");
    pair.host.Own()->NetworkAnswer("41");
    EXPECT_EQ(answers.go_Answer->text, "");
    EXPECT_EQ(answers.fCurrentQuestionAnswer, "41");
    EXPECT_EQ(pair.host.Own()->Time, 0.0f);
}

TEST(Match, ABoardOfTheWrongSizeFromTheClientIsRefusedAndTheHostPlaysOn) {
    MatchPair pair;
    ASSERT_TRUE(pair.EnterArena());
    Settle(pair);
    const std::string board = pair.host.Board();
    pair.client.Own()->CmdChangeBoard("1,2,3");
    pair.Frames(3);
    const std::string reason = "a board string of 3 entries for a board of " +
                               std::to_string(SplitBoard(board).size()) + " cubes";
    EXPECT_EQ(pair.host.world.log().CountContaining(reason), 1);
    EXPECT_EQ(pair.host.Board(), board);
    EXPECT_EQ(pair.host.world.network().connectionCount(), 1);
    EXPECT_FALSE(pair.client.world.network().isClientActive());
    pair.Frames(60);
    EXPECT_TRUE(pair.host.Playing());
}

TEST(Match, AVanishedClientIsShownAndTheHostsRoundGoesOnToItsEnd) {
    MatchPair pair;
    ASSERT_TRUE(pair.EnterArena());
    pair.Frames(600);
    PointSystem::instance(pair.client.world)->SetScore(500);
    pair.Frames(3);
    pair.client.world.network().Stop();  // as if the game closed
    pair.client.botPlays = false;
    pair.Frames(2);
    EXPECT_TRUE(pair.host.world.network().peerLost());
    GameObject* banner = pair.host.world.Find("MatchBanner");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(pair.host.world.Find("MatchBannerText")->GetComponent<Text>()->text,
              "The other player has left the match.");
    ASSERT_TRUE(pair.RunUntil([&] { return pair.host.bot.finished(); }, 200.0));
    // The other's last score is kept for the end screen, which shows the match's branch.
    EXPECT_EQ(pair.host.world.prefs().GetInt(keys::kScore), 500);
    EXPECT_EQ(HUDButtonScript::instance(pair.host.world)->Player2Text->text, "Player 2: 500");
    EXPECT_EQ(*pair.host.bot.outcome(), "end score=" + std::to_string(pair.host.Score()));
}

// Unreliable traffic (the characters' movements) lost, late and overtaken: at every pause both
// devices still show one board and one target.
TEST(Match, OverALossyLinkBoardsAndTargetsStillAgree) {
    MatchPair pair(LinkTrouble{.seed = 7, .dropChance = 0.3f, .maxDelay = 6});
    ASSERT_TRUE(pair.EnterArena());
    for (int check = 0; check < 4; ++check) {
        pair.host.botPlays = pair.client.botPlays = true;
        pair.Frames(60 * 16);
        Settle(pair);
        EXPECT_EQ(pair.client.Board(), pair.host.Board()) << "check " << check;
        EXPECT_EQ(pair.client.Target(), pair.host.Target()) << "check " << check;
    }
    // The copies still stand about where their owners' characters do.
    const glm::vec3 there = pair.client.world.FindWithTag("Player")->transform().position();
    pair.Frames(30);
    EXPECT_LT(glm::distance(pair.host.Copy()->Transform, there), 1.5f);
}

}  // namespace
}  // namespace calcora::versus_test
