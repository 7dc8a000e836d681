#pragma once
// The report's page of warnings, right after the title: an examiner sees first that some input
// values are impossible or that some results cannot describe a working stage. Each warning is a
// paragraph wrapped to the page; a list longer than a page goes on over further pages.

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <string>
#include <vector>

class QPainter;

namespace offdesign {

struct WarningPage {
    size_t first = 0, last = 0;  // the warnings on the page, [first; last)
};

// The pages of `warnings` in `font` on an area of `size` points, below its heading; none for
// no warnings.
std::vector<WarningPage> layOutWarnings(const std::vector<std::string>& warnings, const QFont& font,
                                        QSizeF size);

// One page of the list, its heading ("Предупреждения", "(продолжение)" after the first page)
// included, from the top left of `area`.
void paintWarningPage(QPainter& painter, const std::vector<std::string>& warnings,
                      const WarningPage& page, bool continued, const QRectF& area,
                      const QFont& font, const QFont& headingFont);

}  // namespace offdesign
