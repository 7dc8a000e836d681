/*
 * Cuts a list of warnings into pages and paints one such page at a time. layOutWarnings measures
 * the paragraphs and returns index ranges; paintWarningPage draws one range under a heading. Both
 * take their heights from paragraphBox and paragraphGap, so the painted paragraphs fill the page
 * as counted only when both calls get the same list, font and width. Nothing is kept between the
 * calls.
 */
#include "report/warning_pages.h"

#include <QFontMetricsF>
#include <QPainter>

namespace offdesign {
namespace {

constexpr double kHeadingHeight = 24;
constexpr double kIndent = 14;  // the paragraph's lines begin after the dash

QString text(const std::string& s) { return QString::fromStdString(s); }

QRectF paragraphBox(const QFontMetricsF& metrics, const std::string& warning, double width) {
    // The width is the one paintWarningPage wraps to, and the huge height lets the text grow
    // downwards freely.
    return metrics.boundingRect(QRectF(0, 0, width - kIndent, 1e6), Qt::TextWordWrap,
                                text(warning));
}

double paragraphGap(const QFontMetricsF& metrics) { return metrics.height() * 0.4; }

}  // namespace

std::vector<WarningPage> layOutWarnings(const std::vector<std::string>& warnings, const QFont& font,
                                        QSizeF size) {
    std::vector<WarningPage> pages;
    const QFontMetricsF metrics(font);
    const double room = size.height() - kHeadingHeight;
    double used = 0;
    for (size_t i = 0; i < warnings.size(); ++i) {
        const double height = paragraphBox(metrics, warnings[i], size.width()).height();
        // A paragraph taller than a page still gets a page of its own.
        if (pages.empty() || (used + height > room && pages.back().last > pages.back().first)) {
            // The new page starts as an empty range, which the line after the branch extends. With
            // room 100, gap 4 and paragraphs of 60, 30 and 20, the first two use 98, so the third
            // opens page [2; 3).
            pages.push_back({i, i});
            used = 0;
        }
        pages.back().last = i + 1;
        used += height + paragraphGap(metrics);
    }
    return pages;
}

void paintWarningPage(QPainter& painter, const std::vector<std::string>& warnings,
                      const WarningPage& page, bool continued, const QRectF& area,
                      const QFont& font, const QFont& headingFont) {
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(headingFont);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), kHeadingHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     continued ? QString("Предупреждения (продолжение)")
                               : QString("Предупреждения: результаты расчёта требуют проверки"));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double y = area.top() + kHeadingHeight;
    // The second bound keeps the index inside a list shorter than the one laid out.
    for (size_t i = page.first; i < page.last && i < warnings.size(); ++i) {
        const QRectF box = paragraphBox(metrics, warnings[i], area.width());
        // A point gives drawText the baseline, hence the ascent; the rectangle below takes the
        // top.
        painter.drawText(QPointF(area.left(), y + metrics.ascent()), QString("–"));
        painter.drawText(QRectF(area.left() + kIndent, y, area.width() - kIndent, box.height()),
                         Qt::TextWordWrap, text(warnings[i]));
        y += box.height() + paragraphGap(metrics);
    }
    painter.restore();
}

}  // namespace offdesign
