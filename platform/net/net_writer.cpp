/*
 * Appends values to a growing byte buffer in the form NetReader decodes; the order of calls is the
 * message layout.
 */
#include "platform/net/net_writer.h"

#include <bit>
#include <cstring>

namespace calcora {

void NetWriter::WritePackedUInt32(uint32_t value) {
    while (value >= 0x80) {
        // The cast keeps the low byte: 300 goes out as AC, then 02.
        bytes_.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(value));
}

void NetWriter::WriteString(std::string_view text) {
    WritePackedUInt32(static_cast<uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void NetWriter::WriteFloat(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    // Shifting rather than copying memory gives the low byte first on any machine.
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<uint8_t>(bits >> shift));
}

void NetWriter::WriteVector3(const glm::vec3& value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
}

void NetWriter::WriteQuaternion(const glm::quat& value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
    WriteFloat(value.w);
}

void NetWriter::WriteBytes(const std::vector<uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace calcora
