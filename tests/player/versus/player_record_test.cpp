/*
 * Checks the byte format of a networked player's record and the rules for taking one in. On the
 * way out, tests change values, let the player serialize a change update (a packed mask, then the
 * marked values) or the full state (the values without a mask), and compare the result with bytes
 * written by hand through a NetWriter. On the way in, hand-made bytes go to OnDeserialize or
 * OnCommand, and a refusal must leave its reason in the reader's error. Each test has its own
 * world and player, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/scene_names.h"
#include "platform/world.h"
#include "player/versus/player.h"
#include "scenes/scene_registry.h"
#include "support/round_world.h"

namespace calcora {
namespace {

// One networked player on a World with no link: every value stays where the test puts it.
class PlayerRecord : public ::testing::Test {
  protected:
    PlayerRecord() : round(round_test::RoundOptions{.seed = 1}) {
        World& w = *round.world;
        w.scenes().LoadScene(kEmptyScene.name);
        w.Tick(0.02f);
        player = w.resources().Instantiate("Prefab/NetworkPlayer")->GetComponent<Player>();
        // Forgets whatever making the player marked as changed. The tests that expect an exact
        // mask, or none, depend on starting from zero.
        player->ClearDirtyBits();
    }
    // Passing false asks for the change form instead of the full state. The dirty bits stay set
    // afterwards, so a second call gives the same bytes again.
    std::vector<uint8_t> ChangeUpdate() {
        NetWriter writer;
        player->OnSerialize(writer, false);
        return writer.Take();
    }
    round_test::RoundWorld round;
    // Borrowed from an object in the world that round holds, so it is valid only as long as round
    // is.
    Player* player;
};

TEST_F(PlayerRecord, AChangeOfTheBoardAloneIsMask128AndOneString) {
    player->NetworkBoard("1,+,?");
    NetWriter expected;
    expected.WritePackedUInt32(128);
    expected.WriteString("1,+,?");
    EXPECT_EQ(ChangeUpdate(), expected.bytes());
    // In packed form the low seven bits go first. Those of 128 are all zero, so the first byte is
    // only the top bit, which announces that another byte follows.
    EXPECT_EQ(ChangeUpdate().front(), 0x80);
}

TEST_F(PlayerRecord, NothingChangedIsTheMaskZeroWithNothingToSend) {
    NetWriter writer;
    // The mask is written even when no value is marked, as one zero byte. The false returned is
    // what tells the caller that there is nothing to send.
    EXPECT_FALSE(player->OnSerialize(writer, false));
    EXPECT_EQ(writer.bytes(), std::vector<uint8_t>{0});
    // Setting a value to what it holds changes nothing either.
    player->NetworkScore(player->Score);
    EXPECT_EQ(player->syncDirtyBits(), 0u);
}

TEST_F(PlayerRecord, ChangedValuesGoOutInTheOrderOfTheRecord) {
    // The setters run in the reverse of the record's order, so an update written in the order of
    // the calls would not match the expected bytes.
    player->NetworkTime(4.0f);
    player->NetworkScore(-10);
    player->NetworkGender(1);
    NetWriter expected;
    expected.WritePackedUInt32(Player::kGenderBit | Player::kScoreBit | Player::kTimeBit);
    expected.WritePackedInt32(1);
    // A negative number is packed as its unsigned 32-bit pattern: 4294967296 - 10 = 4294967286.
    expected.WritePackedUInt32(4294967286u);  // -10
    expected.WriteFloat(4.0f);
    EXPECT_EQ(ChangeUpdate(), expected.bytes());
}

TEST_F(PlayerRecord, TheFullStateCarriesTwelveValuesWithoutAMaskAndStoresThemWithoutReactions) {
    player->gender = 1;
    player->femaleSkin = "Skins/Girl/Ocean";
    player->maleSkin = "Skins/Boy/Gold";
    player->Transform = {1.0f, 2.0f, 3.0f};
    player->IsRunning = true;
    player->Board = "3,*";
    player->Answer = "12";
    player->Score = -10;
    player->Opponent = 200;
    player->Time = 7.5f;
    NetWriter writer;
    EXPECT_TRUE(player->OnSerialize(writer, true));
    NetWriter expected;
    expected.WritePackedInt32(1);
    expected.WriteString("Skins/Girl/Ocean");
    expected.WriteString("Skins/Boy/Gold");
    expected.WriteVector3({1.0f, 2.0f, 3.0f});
    // The rotation and the first bool below were not set by the test, so their starting values go
    // out: the identity, with w first in glm's constructor, and false.
    expected.WriteQuaternion(glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    expected.WriteBool(false);
    expected.WriteBool(true);
    expected.WriteString("3,*");
    expected.WriteString("12");
    expected.WritePackedInt32(-10);
    expected.WritePackedInt32(200);
    expected.WriteFloat(7.5f);
    ASSERT_EQ(writer.bytes(), expected.bytes());

    // A fresh player, so that values equal to those sent can only have come from the bytes.
    Player* copy =
        round.world->resources().Instantiate("Prefab/NetworkPlayer")->GetComponent<Player>();
    NetReader reader(writer.bytes());
    ASSERT_TRUE(copy->OnDeserialize(reader, true)) << reader.error();
    EXPECT_EQ(copy->Score, -10);
    EXPECT_EQ(copy->maleSkin, "Skins/Boy/Gold");
    // Stored as it came: the Time reaction, which keeps 0, did not run.
    EXPECT_EQ(copy->Time, 7.5f);
}

TEST_F(PlayerRecord, ATimeArrivingInAChangeUpdateIsReplacedByZero) {
    NetWriter update;
    // The order in which bits are joined in the mask does not matter, but the values must follow
    // in the record's order: score before time.
    update.WritePackedUInt32(Player::kTimeBit | Player::kScoreBit);
    update.WritePackedInt32(-10);
    update.WriteFloat(12.5f);
    NetReader reader(update.bytes());
    ASSERT_TRUE(player->OnDeserialize(reader, false)) << reader.error();
    EXPECT_EQ(player->Time, 0.0f);
    EXPECT_EQ(player->Score, -10);
}

// Records and commands from the other device that do not fit are refused before any value
// is used.
TEST_F(PlayerRecord, RecordsThatDoNotReadOrDoNotFitAreRefusedUnused) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Puts the mask in front of whatever the case writes, so a case can announce values and then
    // supply bad ones or too few.
    auto update = [](uint32_t mask, auto write) {
        NetWriter w;
        w.WritePackedUInt32(mask);
        write(w);
        return w.Take();
    };
    // The twelve values use bits 0 to 11, so 0x1000, bit 12, is the first that names nothing. The
    // last case sends a lone 0x80, which promises a further byte that never comes.
    const std::vector<Case> cases = {
        {"a mask naming no value", update(0x1000, [](NetWriter&) {}), "name no value"},
        {"a board entry that is no number",
         update(Player::kBoardBit, [](NetWriter& w) { w.WriteString("1,drop table,3"); }),
         "no number or operator"},
        {"a target that is no number",
         update(Player::kAnswerBit, [](NetWriter& w) { w.WriteString("1e9"); }), "whole number"},
        {"a clock that is not finite",
         update(Player::kTimeBit, [](NetWriter& w) { w.WriteFloat(1.0f / 0.0f); }), "not finite"},
        {"a position that is not finite",
         update(Player::kTransformBit | Player::kScoreBit,
                [](NetWriter& w) {
                    // One NaN coordinate is enough to refuse the update. The score of 5 behind it
                    // is valid, yet it must not be stored either.
                    w.WriteVector3({0.0f, 0.0f / 0.0f, 0.0f});
                    w.WritePackedInt32(5);
                }),
         "not finite"},
        {"a score cut short", update(Player::kScoreBit, [](NetWriter& w) { w.WriteByte(0x80); }),
         "past the end"},
    };
    // The cases share one player, so a value that slipped through in one of them would also show
    // in the checks of those after it.
    for (const Case& c : cases) {
        NetReader reader(c.bytes);
        EXPECT_FALSE(player->OnDeserialize(reader, false)) << c.what;
        EXPECT_NE(reader.error().find(c.reason), std::string::npos)
            << c.what << ": " << reader.error();
        EXPECT_EQ(player->Score, 0) << c.what;
        EXPECT_EQ(player->Board, "") << c.what;
    }
}

TEST_F(PlayerRecord, ACommandsArgumentIsJudgedLikeTheValueItSets) {
    struct Case {
        const char* what;
        uint32_t command;
        std::vector<uint8_t> argument;
        bool accepted;
        const char* reason;
    };
    NetWriter board;
    board.WriteString("1,+,?,!,,27");
    NetWriter badBoard;
    badBoard.WriteString("1,+,<script>");
    NetWriter longSkin;
    // Only the length is written, without any text. The refusal must therefore come from the
    // announced 5000 and not from running out of bytes.
    longSkin.WritePackedUInt32(5000);
    // A command's argument has no mask in front. The bytes {5, 1} hold a complete score of 5 and
    // one byte too many, which is refused and not ignored.
    const std::vector<Case> cases = {
        {"a board", Player::kCmdChangeBoard, board.bytes(), true, ""},
        {"a board with a bad entry", Player::kCmdChangeBoard, badBoard.bytes(), false,
         "no number or operator"},
        {"a skin path over the cap", Player::kCmdChangeFemaleSkin, longSkin.bytes(), false,
         "longer than 4096"},
        {"a bool of 7", Player::kCmdChangeRunning, {7}, false, "neither 0 nor 1"},
        {"an opponent score with a byte left over",
         Player::kCmdChangeOpponent,
         {5, 1},
         false,
         "follow the end"},
        {"an unknown identifier", 0x12345678, {5}, false, "unknown command identifier 0x12345678"},
    };
    for (const Case& c : cases) {
        NetReader reader(c.argument);
        EXPECT_EQ(player->OnCommand(c.command, reader), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_NE(reader.error().find(c.reason), std::string::npos)
                << c.what << ": " << reader.error();
        }
    }
    // The first case stored this board, empty entry included, and the bad board after it did not
    // replace it.
    EXPECT_EQ(player->Board, "1,+,?,!,,27");
}

TEST_F(PlayerRecord, ACommandWithNoActiveClientIsLoggedAndChangesNothing) {
    // One call for each value of the record except the time. The name beside each call must match
    // it, because the log message is built from that name.
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"CmdChangeGender", [&] { player->CmdChangeGender(1); }},
        {"CmdChangeFemaleSkin", [&] { player->CmdChangeFemaleSkin("x"); }},
        {"CmdChangeMaleSkin", [&] { player->CmdChangeMaleSkin("x"); }},
        {"CmdChangeTransform",
         [&] {
             player->CmdChangeTransform({1, 1, 1});
         }},
        {"CmdChangeRotation",
         [&] {
             player->CmdChangeRotation({0, 1, 0, 0});
         }},
        {"CmdChangeFalling", [&] { player->CmdChangeFalling(true); }},
        {"CmdChangeRunning", [&] { player->CmdChangeRunning(true); }},
        {"CmdChangeBoard", [&] { player->CmdChangeBoard("1"); }},
        {"CmdChangeAnswer", [&] { player->CmdChangeAnswer("1"); }},
        {"CmdChangeScore", [&] { player->CmdChangeScore(1); }},
        {"CmdChangeOpponent", [&] { player->CmdChangeOpponent(1); }},
    };
    for (const auto& [name, send] : commands) {
        send();
        EXPECT_TRUE(round.world->log().Contains(std::string("Command function ") + name +
                                                " called on server."))
            << name;
    }
    // Had a call gone on to set its value, that value's bit would be marked here.
    EXPECT_EQ(player->syncDirtyBits(), 0u);
}

}  // namespace
}  // namespace calcora
