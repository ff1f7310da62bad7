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

// Placement of a scene object as the encrypted store keeps it.
struct Placement {
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};
    glm::vec3 localScale{1.0f};
};

// The plain-text forms of the values of the encrypted store. Every Format has a Parse that
// reads exactly that form back; a Parse gives nothing for any other text.
namespace pref_text {

std::vector<std::string_view> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, char separator);

std::string FormatInt(int64_t value);
std::string FormatFloat(float value);
std::string FormatDouble(double value);
std::string FormatBool(bool value);  // "True" or "False"
std::string FormatDate(const DateTime& value);
std::string FormatColor(const glm::vec4& value);
std::string FormatVector3(const glm::vec3& value);
std::string FormatVector2(const glm::vec2& value);
std::string FormatRect(const Rect& value);
std::string FormatPlacement(const Placement& value);

std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);  // either case
std::optional<DateTime> ParseDate(std::string_view text);
// One to four components over opaque black.
std::optional<glm::vec4> ParseColor(std::string_view text);
std::optional<glm::vec3> ParseVector3(std::string_view text);
std::optional<glm::vec2> ParseVector2(std::string_view text);
std::optional<Rect> ParseRect(std::string_view text);
std::optional<Placement> ParsePlacement(std::string_view text);

}  // namespace pref_text

}  // namespace calcora
