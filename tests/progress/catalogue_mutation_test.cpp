// The catalogue reader against a few hundred damaged catalogues, the same reader the fuzz
// target drives: every text must be read or refused without harm.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/log.h"
#include "progress/hub_fixture.h"
#include "progress/shop.h"

namespace calcora {
namespace {

// Gives copies of the two texts the world loads as Items and PowerUps, so they outlive the local
// world. Both are dereferenced unchecked, so the world must have them.
std::vector<std::string> ShippedCatalogues() {
    auto world = hub_test::MakeWorld();
    return {*world->resources().LoadText("Items"), *world->resources().LoadText("PowerUps")};
}

// A new list in Shop must be added here and in Same, or a half-filled shop would pass.
bool Empty(const Shop& shop) {
    return shop.MaleSkins.empty() && shop.FemaleSkins.empty() && shop.PowerUps1.empty() &&
           shop.PowerUps2.empty() && shop.PowerUps3.empty();
}

bool Same(const Shop& a, const Shop& b) {
    return a.MaleSkins == b.MaleSkins && a.FemaleSkins == b.FemaleSkins &&
           a.PowerUps1 == b.PowerUps1 && a.PowerUps2 == b.PowerUps2 && a.PowerUps3 == b.PowerUps3;
}

// One random damage: a flipped byte, a cut, a removed or doubled span, or a JSON token dropped in.
std::string Damage(std::string text, std::mt19937& random) {
    static const char* const kTokens[] = {"{",     "}",    "[",          "]",      ",",
                                          ":",     "\"",   "null",       "-1",     "1e999",
                                          "\"x\"", "true", "4294967296", "\\u0000"};
    // Both ends are included: at(text.size()) may give the position past the last character, valid
    // for insert and erase.
    auto at = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size)(random); };
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 0:
            // The check for empty text is needed because size() - 1 would wrap to a huge index.
            // The shift flips exactly one of the byte's eight bits.
            if (!text.empty()) text[at(text.size() - 1)] ^= static_cast<char>(1 << (random() % 8));
            break;
        case 1:
            // May cut to nothing or, when the full size is drawn, leave the text whole.
            text.resize(at(text.size()));
            break;
        case 2: {
            const size_t from = at(text.size());
            text.erase(from, at(text.size() - from));
            break;
        }
        case 3: {
            const size_t from = at(text.size());
            text.insert(at(text.size()), text.substr(from, at(text.size() - from)));
            break;
        }
        default:
            text.insert(at(text.size()), kTokens[random() % std::size(kTokens)]);
    }
    return text;
}

TEST(CatalogueMutation, DamagedCataloguesAreReadOrRefusedWithoutHarm) {
    Log log;
    log.SetEchoToStderr(false);
    // The fixed seed replays the same generator sequence, so a failure can be repeated.
    std::mt19937 random(20260101);
    int refused = 0, read = 0;
    for (const std::string& original : ShippedCatalogues()) {
        for (int i = 0; i < 200; ++i) {
            std::string text = original;
            const int damages = 1 + static_cast<int>(random() % 4);
            for (int d = 0; d < damages; ++d) text = Damage(std::move(text), random);
            Shop shop;
            if (shop.Init(text, log)) {
                ++read;
            } else {
                ++refused;
                // A refusal must leave no partial content behind; the damaged text is printed for
                // reproduction.
                EXPECT_TRUE(Empty(shop)) << text;
            }
        }
    }
    // Both outcomes were exercised.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

// Blanks go in only after a structural character outside a string, since a blank inside a string
// would change its value. Same then compares all five lists with the untouched reading.
TEST(CatalogueMutation, BlanksBetweenTokensChangeNothing) {
    Log log;
    log.SetEchoToStderr(false);
    std::mt19937 random(7);
    for (const std::string& original : ShippedCatalogues()) {
        Shop expected;
        ASSERT_TRUE(expected.Init(original, log));
        for (int i = 0; i < 50; ++i) {
            std::string text;
            bool inText = false;
            for (size_t c = 0; c < original.size(); ++c) {
                const char ch = original[c];
                // A quote after a backslash belongs to the string and does not end it: in "a\"b"
                // only the outer two quotes toggle inText.
                if (ch == '"' && (c == 0 || original[c - 1] != '\\')) inText = !inText;
                text += ch;
                // About one structural character in three is followed by one to three spaces or
                // newlines.
                if (!inText && std::string_view("{}[],:").find(ch) != std::string_view::npos &&
                    random() % 3 == 0)
                    text += std::string(random() % 3 + 1, random() % 2 ? ' ' : '\n');
            }
            Shop shop;
            ASSERT_TRUE(shop.Init(text, log));
            EXPECT_TRUE(Same(shop, expected));
        }
    }
}

}  // namespace
}  // namespace calcora
