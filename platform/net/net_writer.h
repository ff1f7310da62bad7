#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace calcora {

// Builds one message in the wire encoding: packed unsigned integers (seven bits a byte, low
// bits first, the top bit set while more follow), strings as a packed byte count and the bytes,
// floats as four little-endian bytes of their IEEE form, bools as one byte 0 or 1, a position as
// three floats and a rotation as four (x, y, z, w).
class NetWriter {
  public:
    void WritePackedUInt32(uint32_t value);
    // A signed value travels as its 32-bit pattern: -10 is the packed 4294967286.
    void WritePackedInt32(int32_t value) { WritePackedUInt32(static_cast<uint32_t>(value)); }
    void WriteString(std::string_view text);
    void WriteFloat(float value);
    void WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
    void WriteByte(uint8_t value) { bytes_.push_back(value); }
    void WriteVector3(const glm::vec3& value);
    void WriteQuaternion(const glm::quat& value);
    void WriteBytes(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }
    size_t size() const { return bytes_.size(); }

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace calcora
