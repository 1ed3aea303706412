#pragma once
// Colours as the forms and controls take them.

#include <cstdint>

struct WColor {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool valid = false;  // a colour that was never set ("without a value")

  constexpr WColor() = default;
  constexpr WColor(int r, int g, int b)
      : red(static_cast<std::uint8_t>(r)), green(static_cast<std::uint8_t>(g)),
        blue(static_cast<std::uint8_t>(b)), valid(true) {}
  friend bool operator==(const WColor&, const WColor&) = default;
};

// The system's tool-tip background, behind many of the forms' boxes and lists.
inline constexpr WColor tool_tip_background{255, 255, 225};
