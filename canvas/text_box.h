#pragma once
// Texts placed in boxes as a widget toolkit places them: aligned left, centred or right, at the
// top, the middle or the bottom of the box, and long texts broken into lines at spaces. The box
// only places the text: a text wider than its box runs over its edges.

#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"

namespace offdesign {

enum class Horizontal { Left, Centre, Right };
enum class Vertical { Top, Centre, Bottom };

struct Alignment {
    Horizontal horizontal = Horizontal::Left;
    Vertical vertical = Vertical::Top;
};

inline constexpr Alignment kCentred{Horizontal::Centre, Vertical::Centre};

// One line of text in `box`.
void textInBox(Canvas& canvas, const Rect& box, std::string_view text, Alignment alignment,
               const TextStyle& style);

// The text broken at spaces into lines no wider than `width` where the words allow; a word
// wider than `width` stands on a line of its own.
std::vector<std::string> wrapText(const TextMetrics& metrics, std::string_view text, double width,
                                  bool bold = false);

// The text in lines that fit the box's width, the block of lines aligned in the box and every
// line as `alignment.horizontal` says.
void wrappedTextInBox(Canvas& canvas, const Rect& box, std::string_view text, Alignment alignment,
                      const TextStyle& style);

}  // namespace offdesign
