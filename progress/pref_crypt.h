#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

class Settings;
class Transform;
class World;

// Typed values kept in the World's preference store as enciphered Base64 text under the
// caller's key. The cipher key is derived from the settings "PasswordHash", "SaltKey" and
// "VIKey" on every call, so a changed setting takes effect at once.
//
// Getters: an absent key gives the default of the type and logs the key followed by " is null"
// (GetIntArray logs nothing for an absent key). A stored value that cannot be read (not Base64,
// not whole cipher blocks, or a text that does not parse as the type) is an error: the getter
// gives the same default, logs " is null" and an error line with the reason, and changes nothing.
// Setters return false when nothing was stored (an empty list, unusable cipher settings); the
// key then keeps its old value.
class PrefCrypt {
  public:
    // Starts working out the cipher key of these settings on another thread, so that the
    // first value read or written need not wait the whole derivation. Unusable settings start
    // nothing; their reason is given where a value is read or written.
    static void DeriveKeyAhead(const Settings& settings);

    // Base64 of the enciphered UTF-8 bytes; nothing when the cipher settings are unusable.
    static std::optional<std::string> Encrypt(const Settings& settings, std::string_view plainText,
                                              std::string* error = nullptr);
    // The deciphered text with trailing NULs removed; nothing (and the reason in error) when
    // the text is not Base64, not whole blocks or the settings are unusable.
    static std::optional<std::string> Decrypt(const Settings& settings,
                                              std::string_view encryptedText,
                                              std::string* error = nullptr);

    // True when the stored string, deciphered, is not empty. An unreadable value counts as
    // absent and logs the reason.
    static bool HasKey(World& world, std::string_view key);
    static void DeleteKey(World& world, std::string_view key);
    // Empties the whole preference store, plain keys included.
    static void DeleteAll(World& world);

    static bool SetString(World& world, std::string_view key, std::string_view value);
    static std::optional<std::string> GetString(World& world, std::string_view key);
    static bool SetStringArray(World& world, std::string_view key,
                               const std::vector<std::string>& values);
    static std::optional<std::vector<std::string>> GetStringArray(World& world,
                                                                  std::string_view key);

    static bool SetInt(World& world, std::string_view key, int32_t value);
    static int32_t GetInt(World& world, std::string_view key);
    static bool SetIntArray(World& world, std::string_view key, const std::vector<int32_t>& values);
    static std::vector<int32_t> GetIntArray(World& world, std::string_view key);

    static bool SetLong(World& world, std::string_view key, int64_t value);
    static int64_t GetLong(World& world, std::string_view key);
    static bool SetLongArray(World& world, std::string_view key,
                             const std::vector<int64_t>& values);
    static std::vector<int64_t> GetLongArray(World& world, std::string_view key);

    static bool SetFloat(World& world, std::string_view key, float value);
    static float GetFloat(World& world, std::string_view key);
    static bool SetFloatArray(World& world, std::string_view key, const std::vector<float>& values);
    static std::vector<float> GetFloatArray(World& world, std::string_view key);

    static bool SetDouble(World& world, std::string_view key, double value);
    static double GetDouble(World& world, std::string_view key);
    static bool SetDoubleArray(World& world, std::string_view key,
                               const std::vector<double>& values);
    static std::vector<double> GetDoubleArray(World& world, std::string_view key);

    static bool SetBool(World& world, std::string_view key, bool value);
    static bool GetBool(World& world, std::string_view key);
    static bool SetBoolArray(World& world, std::string_view key, const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(World& world, std::string_view key);

    // Absent or unreadable: the zero date (year 1, January 1, 00:00:00).
    static bool SetDate(World& world, std::string_view key, const DateTime& value);
    static DateTime GetDate(World& world, std::string_view key);
    static bool SetDateArray(World& world, std::string_view key,
                             const std::vector<DateTime>& values);
    static std::vector<DateTime> GetDateArray(World& world, std::string_view key);

    // Red, green, blue, alpha. A stored text with fewer components keeps opaque black for the
    // missing ones; absent or unreadable gives all four 0.
    static bool SetColor(World& world, std::string_view key, const glm::vec4& value);
    static glm::vec4 GetColor(World& world, std::string_view key);
    static bool SetColorArray(World& world, std::string_view key,
                              const std::vector<glm::vec4>& values);
    static std::vector<glm::vec4> GetColorArray(World& world, std::string_view key);

    static bool SetVector3(World& world, std::string_view key, const glm::vec3& value);
    static glm::vec3 GetVector3(World& world, std::string_view key);
    static bool SetVector3Array(World& world, std::string_view key,
                                const std::vector<glm::vec3>& values);
    static std::vector<glm::vec3> GetVector3Array(World& world, std::string_view key);

    static bool SetVector2(World& world, std::string_view key, const glm::vec2& value);
    static glm::vec2 GetVector2(World& world, std::string_view key);
    static bool SetVector2Array(World& world, std::string_view key,
                                const std::vector<glm::vec2>& values);
    static std::vector<glm::vec2> GetVector2Array(World& world, std::string_view key);

    static bool SetRect(World& world, std::string_view key, const Rect& value);
    static Rect GetRect(World& world, std::string_view key);
    static bool SetRectArray(World& world, std::string_view key, const std::vector<Rect>& values);
    static std::vector<Rect> GetRectArray(World& world, std::string_view key);

    // World position, world Euler angles and local scale.
    static bool SetTransform(World& world, std::string_view key, const Transform& value);
    // Places the target and returns it; nothing (target unchanged) when absent or unreadable.
    static Transform* GetTransform(World& world, std::string_view key, Transform& target);
    static bool SetTransformArray(World& world, std::string_view key,
                                  const std::vector<const Transform*>& values);
    // The i-th target from the i-th stored placement. False when absent or unreadable (targets
    // unchanged), or when fewer placements are stored than there are targets (the targets that
    // had one are placed).
    static bool GetTransformArray(World& world, std::string_view key,
                                  const std::vector<Transform*>& targets);
};

}  // namespace calcora
