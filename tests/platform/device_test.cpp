/*
 * Checks how a battery reading is put together from a folder of small text files, and how a fake
 * device reports vibrations. The battery cases write a folder tree into a scratch directory, point
 * a LinuxDevice at it and compare the optional result. Missing or unreadable data must give no
 * reading at all, not a level of zero.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/world_test_support.h"

namespace calcora {
namespace {

// Files of one power-supply folder, by folder name then file name.
using PowerSupplies = std::map<std::string, std::map<std::string, std::string>>;

// An empty expected value means that the device must report no battery.
struct BatteryCase {
    const char* name;
    PowerSupplies files;
    std::optional<BatteryState> expected;
};

class LinuxBatteryTest : public ::testing::TestWithParam<BatteryCase> {};

TEST_P(LinuxBatteryTest, ReadsThePowerSupplyFolder) {
    engine_test::ScratchDir dir;
    // The outer key becomes a subfolder and the inner key a file in it, so "BAT0" and "capacity"
    // are written to BAT0/capacity. With no entries the loop writes nothing and the scratch
    // directory is read as it is.
    for (const auto& [supply, files] : GetParam().files) {
        for (const auto& [file, text] : files) dir.Write(supply + "/" + file, text);
    }
    LinuxDevice device(dir.path());

    const std::optional<BatteryState> battery = device.Battery();

    ASSERT_EQ(battery.has_value(), GetParam().expected.has_value());
    // Past this point both optionals hold a value, because the assertion above has matched them.
    if (!battery) return;
    // Capacity is a percentage and level a fraction: the text "57\n" must give 0.57, with the line
    // break ignored.
    EXPECT_FLOAT_EQ(battery->level, GetParam().expected->level);
    EXPECT_EQ(battery->charging, GetParam().expected->charging);
}

// A supply of another type, which must be passed over even though it is online.
const std::map<std::string, std::string> kMains = {{"type", "Mains\n"}, {"online", "1\n"}};

INSTANTIATE_TEST_SUITE_P(
    Folders, LinuxBatteryTest,
    ::testing::Values(
        BatteryCase{
            "Charging",
            {{"AC", kMains},
             {"BAT0", {{"type", "Battery\n"}, {"capacity", "57\n"}, {"status", "Charging\n"}}}},
            BatteryState{0.57f, true}},
        BatteryCase{
            "Discharging",
            {{"BAT1", {{"type", "Battery\n"}, {"capacity", "8\n"}, {"status", "Discharging\n"}}}},
            BatteryState{0.08f, false}},
        BatteryCase{
            "FullCountsAsCharging",
            {{"BAT0", {{"type", "Battery\n"}, {"capacity", "100\n"}, {"status", "Full\n"}}}},
            BatteryState{1.0f, true}},
        BatteryCase{"NoBattery", {{"AC", kMains}}, std::nullopt},
        BatteryCase{"BatteryWithoutCapacity",
                    {{"BAT0", {{"type", "Battery\n"}, {"status", "Charging\n"}}}},
                    std::nullopt},
        BatteryCase{"GarbledCapacity",
                    {{"BAT0", {{"type", "Battery\n"}, {"capacity", "lots\n"}}}},
                    std::nullopt},
        BatteryCase{"EmptyFolder", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinuxDeviceTest, AMissingFolderMeansNoBattery) {
    engine_test::ScratchDir dir;
    LinuxDevice device(dir.path() / "absent");

    EXPECT_FALSE(device.Battery().has_value());
}

TEST(DeviceTest, VibrationsAreCountedAndAnnounced) {
    FakeDevice device;
    int announced = 0;
    // The callback must run once for each Vibrate call, alongside the device's own count.
    device.onVibrate = [&] { ++announced; };

    device.Vibrate();
    device.Vibrate();

    EXPECT_EQ(device.vibrationCount(), 2);
    EXPECT_EQ(announced, 2);
}

}  // namespace
}  // namespace calcora
