// The fuzz entry points of the save files and the enciphered values, fed a few hundred
// mutated inputs so that every build of the suite runs them, not only the clang fuzz build.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fuzz/pref_crypt_input.h"
#include "fuzz/save_file_input.h"
#include "progress/pref_crypt.h"
#include "progress/save_load.h"
#include "progress/store_fixture.h"

namespace calcora {
namespace {

using Bytes = std::vector<uint8_t>;

// Makes one to four random edits to its own copy of a seed. The first byte is the selector, so
// flips and overwrites start at index 1 and need at least two bytes; an insertion may still land
// at index 0 and change the selector.
Bytes Mutate(Bytes input, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 5) {
            case 0:  // flip a byte
                if (input.size() > 1) input[1 + rng() % (input.size() - 1)] ^= 1u << (rng() % 8);
                break;
            case 1:  // cut short
                // The new length lies between 1 and the old size, so a cut keeps the first byte
                // and never empties the input.
                if (!input.empty()) input.resize(rng() % input.size() + 1);
                break;
            case 2:  // insert a byte
                input.insert(input.begin() + static_cast<long>(rng() % (input.size() + 1)),
                             static_cast<uint8_t>(rng()));
                break;
            case 3:  // overwrite with a random byte
                if (input.size() > 1)
                    input[1 + rng() % (input.size() - 1)] = static_cast<uint8_t>(rng());
                break;
            default:  // repeat a slice
                if (input.size() > 2) {
                    const size_t from = rng() % input.size();
                    const size_t n = rng() % (input.size() - from) + 1;
                    // The slice is copied out first because inserting into the vector can move its
                    // storage and leave iterators into it dangling.
                    Bytes slice(input.begin() + static_cast<long>(from),
                                input.begin() + static_cast<long>(from + n));
                    input.insert(input.end(), slice.begin(), slice.end());
                }
                break;
        }
    }
    return input;
}

Bytes Random(std::mt19937& rng, size_t maxLength) {
    // The length runs from 0 to maxLength - 1, so empty input can come up too; maxLength must not
    // be zero.
    Bytes out(rng() % maxLength);
    for (auto& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

// Real save files, each behind the byte that picks its file name.
std::vector<Bytes> SaveFileSeeds() {
    store_test::ScratchDir dir;
    // Declared after the folder, so the world is destroyed before the folder it saves into.
    auto world = store_test::MakeWorld(dir.path());
    SaveLoad::Load(*world);
    SaveLoad& s = SaveLoad::Of(*world);
    s.savedHighScoresEasy[3] = {950, 2, 5, 3};
    s.savedEndless[9] = {"Ann", 4000, 3, 1};
    s.savedMaxlevel = {4, 1, 0};
    SaveLoad::Save(*world);
    const char* const files[] = {SaveLoad::kEasyFile, SaveLoad::kMediumFile, SaveLoad::kHardFile,
                                 SaveLoad::kEndlessFile, SaveLoad::kMaxStageFile};
    std::vector<Bytes> seeds;
    // The index goes in front of each file's bytes, so the order of files[] decides which name a
    // seed is tried under, and the bound must match its five entries.
    for (uint8_t i = 0; i < 5; ++i) {
        std::ifstream in(dir.path() / files[i], std::ios::binary);
        // Braces make one byte holding i; parentheses would make i zero bytes.
        Bytes bytes{i};
        // Reads the raw bytes, whitespace included; a file that did not open adds nothing and
        // leaves a seed of one byte.
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), {});
        seeds.push_back(std::move(bytes));
    }
    return seeds;
}

TEST(StoreFuzzTest, SaveFileLoaderSurvivesMutatedFiles) {
    fuzz::SaveFileInput input;
    std::mt19937 rng(2024);
    const std::vector<Bytes> seeds = SaveFileSeeds();
    for (const Bytes& seed : seeds) EXPECT_TRUE(input.Run(seed.data(), seed.size()));
    for (int round = 0; round < 400; ++round) {
        // Every fourth round, such as 3 and 7, is pure noise; the rest mutate a seed. The fixed
        // generator seed makes a failing round repeatable.
        const Bytes bytes =
            round % 4 == 3 ? Random(rng, 200) : Mutate(seeds[rng() % seeds.size()], rng);
        ASSERT_TRUE(input.Run(bytes.data(), bytes.size())) << "round " << round;
    }
}

TEST(StoreFuzzTest, EncipheredValueGettersSurviveMutatedValues) {
    fuzz::PrefCryptInput input;
    std::mt19937 rng(99);
    auto world = store_test::MakeWorld();
    std::vector<Bytes> seeds;
    for (const char* plain : {"3,7", "True,False", "0.5,0.25", "2026-01-01 12:00:00", "1,2,3 4,5,6",
                              "h\xC3\xA9llo,w\xE2\x82\xAC"}) {
        const std::string stored = *PrefCrypt::Encrypt(world->settings(), plain);
        // Each of the 16 getters gets each text twice, as cipher text and as plain text to
        // encipher, so 6 texts give 192 seeds.
        for (uint8_t getter = 0; getter < 16; ++getter) {
            Bytes raw{getter};  // stored as it is
            raw.insert(raw.end(), stored.begin(), stored.end());
            seeds.push_back(raw);
            // The high bit asks for enciphering and the low bits keep the getter, so getter 5
            // becomes 0x85.
            Bytes plainSeed{static_cast<uint8_t>(0x80 | getter)};  // enciphered first
            plainSeed.insert(plainSeed.end(), plain, plain + std::char_traits<char>::length(plain));
            seeds.push_back(plainSeed);
        }
    }
    for (int round = 0; round < 400; ++round) {
        const Bytes bytes =
            round % 4 == 3 ? Random(rng, 64) : Mutate(seeds[rng() % seeds.size()], rng);
        ASSERT_TRUE(input.Run(bytes.data(), bytes.size())) << "round " << round;
    }
}

}  // namespace
}  // namespace calcora
