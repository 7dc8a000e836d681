/*
 * Places text by turning a box and an alignment into the baseline points that Canvas::text takes.
 * The vertical alignment is settled once for the whole block of lines, the horizontal one for each
 * line through the choice of anchor. Wrapping and placing use the same canvas metrics, so the
 * widths that break the lines are those of the font the canvas reports.
 */
#include "canvas/text_box.h"

#include <algorithm>
#include <utility>

namespace offdesign {
namespace {

// The baseline of the first of `lines` lines, the block aligned in the box.
double firstBaseline(const TextMetrics& metrics, const Rect& box, Vertical vertical,
                     std::size_t lines) {
    const double block = static_cast<double>(lines) * metrics.height();
    double top = box.top();
    // A block taller than the box makes the difference negative and runs over both edges equally:
    // two lines of 15 in a box 20 high start 5 above its top.
    if (vertical == Vertical::Centre) top += (box.height - block) / 2;
    if (vertical == Vertical::Bottom) top = box.bottom() - block;
    return top + metrics.ascent();
}

void lineInBox(Canvas& canvas, const Rect& box, double baseline, std::string_view text,
               Horizontal horizontal, const TextStyle& style) {
    switch (horizontal) {
        case Horizontal::Left:
            canvas.text({box.left(), baseline}, text, TextAnchor::Start, style);
            break;
        case Horizontal::Centre:
            canvas.text({box.centre().x, baseline}, text, TextAnchor::Middle, style);
            break;
        case Horizontal::Right:
            canvas.text({box.right(), baseline}, text, TextAnchor::End, style);
            break;
    }
}

}  // namespace

void textInBox(Canvas& canvas, const Rect& box, std::string_view text, Alignment alignment,
               const TextStyle& style) {
    const double baseline = firstBaseline(canvas.metrics(), box, alignment.vertical, 1);
    lineInBox(canvas, box, baseline, text, alignment.horizontal, style);
}

// Fills lines greedily: each word joins the current line if the joined text still fits, otherwise
// that line is stored and the word opens the next. Runs of spaces collapse to one, and text that
// is empty or only spaces gives no lines.
std::vector<std::string> wrapText(const TextMetrics& metrics, std::string_view text, double width,
                                  bool bold) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last word has no space after it, so the search result is cut to the text's size;
        // start then becomes size + 1 and ends the loop.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        std::string joined = current;
        if (!joined.empty()) joined += ' ';
        joined += word;
        // An empty line takes its word unmeasured, so an overlong word never leaves an empty line
        // before it.
        if (current.empty() || metrics.width(joined, bold) <= width) {
            current = std::move(joined);
        } else {
            lines.push_back(current);
            current = std::string(word);
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

void wrappedTextInBox(Canvas& canvas, const Rect& box, std::string_view text, Alignment alignment,
                      const TextStyle& style) {
    const std::vector<std::string> lines = wrapText(canvas.metrics(), text, box.width, style.bold);
    double baseline = firstBaseline(canvas.metrics(), box, alignment.vertical, lines.size());
    for (const std::string& line : lines) {
        lineInBox(canvas, box, baseline, line, alignment.horizontal, style);
        baseline += canvas.metrics().height();
    }
}

}  // namespace offdesign
