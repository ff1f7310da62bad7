#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>

namespace calcora {

// Reads what a NetWriter wrote, from bytes that came off the wire and are trusted in nothing.
// Every read checks what is left; the first failure is kept with its reason, every later read
// fails too and returns an empty value, so a message is read to its end and then judged once.
class NetReader {
  public:
    // The longest text any message carries: a board string of a 10 x 10 board needs a few
    // hundred bytes.
    static constexpr size_t kMaxString = 4096;

    explicit NetReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint32_t ReadPackedUInt32();
    int32_t ReadPackedInt32() { return static_cast<int32_t>(ReadPackedUInt32()); }
    std::string ReadString();
    float ReadFloat();
    bool ReadBool();
    uint8_t ReadByte();
    // Positions and rotations must be finite: one that is not is refused.
    glm::vec3 ReadVector3();
    glm::quat ReadQuaternion();
    // What is left, for a payload handed on whole.
    std::span<const uint8_t> ReadRest();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    size_t remaining() const { return bytes_.size() - offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }
    // A message must end where its last value does: bytes left over make it bad.
    bool Finish();
    // Marks the message bad from outside (a value that reads well but is out of range).
    void Fail(std::string reason);

  private:
    bool Need(size_t count, const char* what);

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
    std::string error_;
};

}  // namespace calcora
