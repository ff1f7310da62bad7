/*
 * Pins down the byte format shared by NetWriter and NetReader, and how the reader treats malformed
 * input. Values carry no type tags, so reads must follow the order of the writes. A failed read
 * returns a default value and records a reason, which sticks, so a caller may read a whole message
 * and ask Finish() once at the end. Finish() also fails when bytes are left over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/net/net_reader.h"
#include "platform/net/net_writer.h"

namespace calcora {
namespace {

struct PackedCase {
    uint32_t value;
    std::vector<uint8_t> bytes;
};

TEST(NetCodec, PackedIntegersTakeSevenBitsAByteLowFirst) {
    // The high bit of a byte says that another follows. For 300 = 2 * 128 + 44, the low part 44
    // goes first as 0x2C with the high bit set, giving 0xAC, and then 0x02. The largest value
    // needs five bytes, the last holding its remaining four bits.
    const std::vector<PackedCase> cases = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const PackedCase& c : cases) {
        NetWriter writer;
        writer.WritePackedUInt32(c.value);
        EXPECT_EQ(writer.bytes(), c.bytes) << c.value;
        NetReader reader(writer.bytes());
        EXPECT_EQ(reader.ReadPackedUInt32(), c.value);
        EXPECT_TRUE(reader.Finish()) << reader.error();
    }
}

TEST(NetCodec, ANegativeScoreTravelsAsItsBitPatternAndComesBack) {
    NetWriter writer;
    writer.WritePackedInt32(-10);
    // -10 becomes 2^32 - 10 = 4294967286, so small negative numbers take five bytes. Each reader
    // starts from the first byte, which lets the same bytes be read both ways.
    NetReader asUnsigned(writer.bytes());
    EXPECT_EQ(asUnsigned.ReadPackedUInt32(), 4294967286u);
    NetReader asSigned(writer.bytes());
    EXPECT_EQ(asSigned.ReadPackedInt32(), -10);
}

TEST(NetCodec, EveryKindOfValueReadsBackAsWritten) {
    NetWriter writer;
    writer.WriteString("1,+,?,!,,7");
    writer.WriteString("");
    writer.WriteFloat(-17.25f);
    writer.WriteBool(true);
    writer.WriteBool(false);
    writer.WriteVector3({-17.0f, -1.36f, -4.0f});
    // The constructor takes w first, then x, y and z.
    writer.WriteQuaternion(glm::quat{0.5f, 0.1f, 0.2f, 0.3f});
    NetReader reader(writer.bytes());
    EXPECT_EQ(reader.ReadString(), "1,+,?,!,,7");
    EXPECT_EQ(reader.ReadString(), "");
    // Exact comparison is right here because a float must come back unrounded.
    EXPECT_EQ(reader.ReadFloat(), -17.25f);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadVector3(), glm::vec3(-17.0f, -1.36f, -4.0f));
    const glm::quat q = reader.ReadQuaternion();
    EXPECT_EQ(q.w, 0.5f);
    EXPECT_EQ(q.x, 0.1f);
    EXPECT_EQ(q.z, 0.3f);
    // Success also shows that the reads used up exactly the bytes the writes produced.
    EXPECT_TRUE(reader.Finish()) << reader.error();
}

// Bytes off the wire that must be refused, each with the read that meets them.
struct BadCase {
    const char* what;
    std::vector<uint8_t> bytes;
    // Selects the read to try; PackedThenEnd reads one valid integer and leaves the failure to
    // Finish().
    enum class Read { Packed, String, Bool, Vector, Rotation, PackedThenEnd } read;
    const char* reason;  // a fragment of the reader's error
};

// Serves for vectors and rotations alike, since they are read as three or four floats in a row,
// and lets a case hold NaN, infinity or too few values.
std::vector<uint8_t> Floats(std::vector<float> values) {
    NetWriter writer;
    for (float v : values) writer.WriteFloat(v);
    return writer.bytes();
}

// Writes the length prefix by hand and pads with that many characters, so a string of a chosen
// length is built without WriteString.
std::vector<uint8_t> LongString(uint32_t length) {
    NetWriter writer;
    writer.WritePackedUInt32(length);
    std::vector<uint8_t> bytes = writer.bytes();
    bytes.resize(bytes.size() + length, 'x');
    return bytes;
}

TEST(NetCodec, BadBytesAreRefusedWithTheirReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    using R = BadCase::Read;
    // The fifth byte of a packed integer may only fill bits 28 to 31, so 0x0F is its largest
    // value: 0x1F sets a 33rd bit, and 0x80 asks for a sixth byte. In the string case {0xFF}, the
    // length itself is unfinished, while {0x05, 'a', 'b'} promises five characters and has two.
    const std::vector<BadCase> cases = {
        {"a packed integer that runs past the end", {0x80, 0x80}, R::Packed, "past the end"},
        {"an empty message", {}, R::Packed, "past the end"},
        {"a packed integer of 33 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, R::Packed, "wider"},
        {"a packed integer of six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, R::Packed, "wider"},
        {"a string longer than its bytes", {0x05, 'a', 'b'}, R::String, "past the end"},
        {"a string over the cap", LongString(4097), R::String, "longer than 4096"},
        {"a string length past the end", {0xFF}, R::String, "past the end"},
        {"a bool of 2", {0x02}, R::Bool, "neither 0 nor 1"},
        {"a NaN position", Floats({1.0f, nan, 0.0f}), R::Vector, "not finite"},
        {"an infinite position", Floats({inf, 0.0f, 0.0f}), R::Vector, "not finite"},
        {"a position cut short", Floats({1.0f, 2.0f}), R::Vector, "past the end"},
        {"an infinite rotation", Floats({0.0f, 0.0f, -inf, 1.0f}), R::Rotation, "not finite"},
        {"bytes after the last value", {0x01, 0x02}, R::PackedThenEnd, "follow the end"},
    };
    for (const BadCase& c : cases) {
        NetReader reader(c.bytes);
        switch (c.read) {
            case R::Packed:
                // A refused integer reads as 0, not as the bits gathered before the fault.
                EXPECT_EQ(reader.ReadPackedUInt32(), 0u) << c.what;
                break;
            case R::String:
                EXPECT_EQ(reader.ReadString(), "") << c.what;
                break;
            case R::Bool:
                EXPECT_FALSE(reader.ReadBool()) << c.what;
                break;
            case R::Vector:
                EXPECT_EQ(reader.ReadVector3(), glm::vec3(0.0f)) << c.what;
                break;
            case R::Rotation:
                reader.ReadQuaternion();
                break;
            case R::PackedThenEnd:
                // Reads the 1 successfully; the 0x02 behind it is what Finish() objects to.
                reader.ReadPackedUInt32();
                break;
        }
        EXPECT_FALSE(reader.Finish()) << c.what;
        EXPECT_NE(reader.error().find(c.reason), std::string::npos)
            << c.what << ": " << reader.error();
        // Once failed, every later read fails too and the first reason stays.
        const std::string first = reader.error();
        // For the case with a byte left over, this also shows that a failure found by Finish()
        // blocks later reads.
        EXPECT_EQ(reader.ReadString(), "") << c.what;
        EXPECT_EQ(reader.error(), first) << c.what;
    }
}

TEST(NetCodec, AStringAtTheCapIsRead) {
    // The cap is inclusive: 4096 characters pass, while the table above has 4097 refused.
    const std::vector<uint8_t> bytes = LongString(4096);
    NetReader reader(bytes);
    EXPECT_EQ(reader.ReadString().size(), 4096u);
    EXPECT_TRUE(reader.Finish()) << reader.error();
}

}  // namespace
}  // namespace calcora
