#pragma once

#include <string>

namespace calcora {

// The shortest text that reads back as the same float: 50 shows as "50", 12.5 as "12.5".
std::string NumberText(float value);

}  // namespace calcora
