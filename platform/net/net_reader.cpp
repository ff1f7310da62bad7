/*
 * Decodes message values in the order they were written, moving one offset through a borrowed byte
 * span. Reads check the space left through Need, and a failure goes through Fail, which stores the
 * reason and jumps to the end. Callers can therefore read a whole message and test ok() or
 * Finish() once.
 */
#include "platform/net/net_reader.h"

#include <bit>
#include <cmath>

namespace calcora {

// The reason must not be empty, because ok() looks only at whether there is a text.
void NetReader::Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    offset_ = bytes_.size();
}

bool NetReader::Finish() {
    if (ok() && !atEnd())
        Fail(std::to_string(remaining()) + " bytes follow the end of the message");
    return ok();
}

bool NetReader::Need(size_t count, const char* what) {
    if (!ok()) return false;
    // Compares with what is left instead of adding count to the offset, which could overflow.
    if (remaining() < count) {
        Fail(std::string(what) + " runs past the end of the message");
        return false;
    }
    return true;
}

uint32_t NetReader::ReadPackedUInt32() {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (!Need(1, "a packed integer")) return 0;
        const uint8_t byte = bytes_[offset_++];
        // The fifth byte may carry only the top four bits of a 32-bit value.
        if (shift == 28 && (byte & 0xF0) != 0) {
            Fail("a packed integer is wider than 32 bits");
            return 0;
        }
        // Low groups come first: F6 FF FF FF 0F gives 4294967286, which ReadPackedInt32 returns as
        // -10.
        value |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return value;
    }
    Fail("a packed integer is wider than 32 bits");
    return 0;
}

std::string NetReader::ReadString() {
    const uint32_t length = ReadPackedUInt32();
    if (!ok()) return {};
    // Checked before the text is built, so a claimed length cannot force a large allocation.
    if (length > kMaxString) {
        Fail("a string of " + std::to_string(length) + " bytes is longer than " +
             std::to_string(kMaxString));
        return {};
    }
    if (!Need(length, "a string")) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return text;
}

float NetReader::ReadFloat() {
    if (!Need(4, "a float")) return 0.0f;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes_[offset_++]) << (8 * i);
    return std::bit_cast<float>(bits);
}

bool NetReader::ReadBool() {
    const uint8_t byte = ReadByte();
    if (byte > 1) Fail("a bool is neither 0 nor 1");
    return ok() && byte == 1;
}

uint8_t NetReader::ReadByte() {
    if (!Need(1, "a byte")) return 0;
    return bytes_[offset_++];
}

glm::vec3 NetReader::ReadVector3() {
    // The braces matter: they fix the reads to x, y, z order, which parentheses would not.
    glm::vec3 value{ReadFloat(), ReadFloat(), ReadFloat()};
    if (ok() && !(std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z))) {
        Fail("a position is not finite");
    }
    return ok() ? value : glm::vec3{0.0f};
}

glm::quat NetReader::ReadQuaternion() {
    const float x = ReadFloat(), y = ReadFloat(), z = ReadFloat(), w = ReadFloat();
    if (ok() && !(std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w))) {
        Fail("a rotation is not finite");
    }
    // The wire order ends with w, but the constructor takes it first.
    return ok() ? glm::quat{w, x, y, z} : glm::quat{1.0f, 0.0f, 0.0f, 0.0f};
}

// The result is a view into the caller's bytes and is valid only as long as they are.
std::span<const uint8_t> NetReader::ReadRest() {
    if (!ok()) return {};
    std::span<const uint8_t> rest = bytes_.subspan(offset_);
    offset_ = bytes_.size();
    return rest;
}

}  // namespace calcora
