/*
 * Turns one calculation's cylinder records into three tabbed pictures and saves the one in view as
 * PNG or SVG. New records pass through setCylinder, which rebuilds the diagram data, hands each
 * view a painter holding its own copy of what it draws, and refills the stage list; showStage then
 * draws the triangles of the chosen stage. A notice fades the views and makes saving refuse with
 * the same text, so a picture that no longer matches the input can't be written out.
 */
#include "app/window/diagrams_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstring>

#include "app/window/chart_view.h"
#include "app/window/notice_bar.h"
#include "app/window/user_dialogs.h"
#include "charts/chart_painting.h"

namespace offdesign {
namespace {

// The sizes are compared before memcmp, which would otherwise read past the shorter vector. The
// stages are compared as raw bytes, so a NaN stored with the same bits counts as unchanged, which
// == on doubles would deny.
bool sameRecords(const CylinderRecords& a, const CylinderRecords& b) {
    return a.exitPressure == b.exitPressure && a.exitEnthalpy == b.exitEnthalpy &&
           a.stages.size() == b.stages.size() &&
           std::memcmp(a.stages.data(), b.stages.data(), a.stages.size() * sizeof(StageRecord)) ==
               0;
}

}  // namespace

DiagramsForm::DiagramsForm(UserDialogs& dialogs, char decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window),
      dialogs_(dialogs),
      decimalSeparator_(decimalSeparator),
      notice_(new NoticeBar) {
    setObjectName("DiagramsForm");
    setWindowTitle("Диаграммы");
    resize(1100, 780);

    pages_ = new QTabWidget(this);
    pages_->setObjectName("DiagramPages");
    hsView_ = new ChartView;
    hsView_->setObjectName("HsDiagram");
    stagesView_ = new ChartView;
    stagesView_->setObjectName("StagesDiagram");
    trianglesView_ = new ChartView;
    trianglesView_->setObjectName("VelocityTriangles");

    auto* stageRow = new QWidget;
    auto* stageLayout = new QHBoxLayout(stageRow);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    stageChoice_ = new QComboBox;
    stageChoice_->setObjectName("StageChoice");
    stageLayout->addWidget(new QLabel("Ступень:"));
    stageLayout->addWidget(stageChoice_);
    stageLayout->addStretch(1);
    // Connected once for the life of the window; setCylinder blocks this signal while it refills
    // the list and calls showStage itself.
    connect(stageChoice_, &QComboBox::currentIndexChanged, this, &DiagramsForm::showStage);

    // The order of these tabs is what currentView counts on: 0 is h-s, 1 the stages, 2 the
    // triangles.
    pages_->addTab(page(hsView_), "h-s диаграмма");
    pages_->addTab(page(stagesView_), "Ступени");
    pages_->addTab(page(trianglesView_, stageRow), "Треугольники скоростей");

    auto* buttons = new QHBoxLayout;
    auto* png = new QPushButton("Сохранить PNG...");
    png->setObjectName("SavePng");
    auto* svg = new QPushButton("Сохранить SVG...");
    svg->setObjectName("SaveSvg");
    connect(png, &QPushButton::clicked, this, &DiagramsForm::saveCurrentAsPng);
    connect(svg, &QPushButton::clicked, this, &DiagramsForm::saveCurrentAsSvg);
    buttons->addStretch(1);
    buttons->addWidget(png);
    buttons->addWidget(svg);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
}

// Wraps a view for a tab, with the optional row above it. Only the view has a stretch factor, so
// it takes the spare height. The layout gives both widgets their parent.
QWidget* DiagramsForm::page(ChartView* view, QWidget* extra) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(4, 4, 4, 4);
    if (extra) layout->addWidget(extra);
    layout->addWidget(view, 1);
    return widget;
}

void DiagramsForm::setNotice(const QString& notice) {
    notice_->setNotice(notice);
    for (ChartView* view : {hsView_, stagesView_, trianglesView_})
        view->setFaded(!notice.isEmpty());
}

void DiagramsForm::setCylinder(const std::optional<CylinderRecords>& cylinder) {
    // The same records again (a refresh after an edit): the pictures and the chosen stage stay.
    if (cylinder && cylinder_ && sameRecords(*cylinder, *cylinder_)) return;
    cylinder_ = cylinder;
    // Read before clear(), which resets the index to -1.
    const int stage = stageChoice_->currentIndex();
    // Clearing and the first addItem both move the current index, and would call showStage on a
    // half-filled list.
    const QSignalBlocker block(stageChoice_);
    stageChoice_->clear();
    if (!cylinder) {
        diagrams_.reset();
        hsView_->setPainter({});
        stagesView_->setPainter({});
        trianglesView_->setPainter({});
        return;
    }
    diagrams_ = makeDiagrams(*cylinder);
    const char decimalSeparator = decimalSeparator_;
    // The chart is built once here and kept in the painter; repainting only draws it. The
    // separator is copied to a local so that the painter doesn't hold this.
    hsView_->setPainter([chart = hsChart(diagrams_->hs, decimalSeparator), decimalSeparator](
                            Canvas& canvas, const Rect& area) {
        paintLineChart(canvas, area, chart, decimalSeparator);
    });
    stagesView_->setPainter(
        [stages = diagrams_->stages, decimalSeparator](Canvas& canvas, const Rect& area) {
            paintStagesDiagram(canvas, area, stages, decimalSeparator);
        });
    for (const StageTriangles& t : diagrams_->triangles) {
        stageChoice_->addItem(QString::number(t.stage));
    }
    const int count = stageChoice_->count();
    // The choice is kept by position: index 4 stays 4 among six stages but falls back to 0 among
    // three. With no stages the index becomes -1 and showStage clears the picture.
    const int chosen = stage >= 0 && stage < count ? stage : 0;
    stageChoice_->setCurrentIndex(count > 0 ? chosen : -1);
    showStage(stageChoice_->currentIndex());
}

void DiagramsForm::showStage(int index) {
    if (!diagrams_ || index < 0 || index >= static_cast<int>(diagrams_->triangles.size())) {
        trianglesView_->setPainter({});
        return;
    }
    const char decimalSeparator = decimalSeparator_;
    trianglesView_->setPainter([t = diagrams_->triangles[static_cast<size_t>(index)],
                                decimalSeparator](Canvas& canvas, const Rect& area) {
        paintVelocityTriangles(canvas, area, t, decimalSeparator);
    });
}

ChartView* DiagramsForm::currentView() const {
    switch (pages_->currentIndex()) {
        case 0:
            return hsView_;
        case 1:
            return stagesView_;
        default:
            return trianglesView_;
    }
}

bool DiagramsForm::saveCurrentAsPng() { return saveCurrent(false); }
bool DiagramsForm::saveCurrentAsSvg() { return saveCurrent(true); }

// Refuses in order: silently when there is no picture, then with the notice's text, and silently
// again when the file dialog is cancelled.
bool DiagramsForm::saveCurrent(bool svg) {
    ChartView* view = currentView();
    if (!view->hasPicture()) return false;
    // isHidden() tells the bar's own state; isVisible() would also be false whenever the window
    // itself isn't shown.
    if (!notice_->isHidden()) {
        dialogs_.showError(this, "Диаграммы", notice_->text());
        return false;
    }
    const QString chosen = dialogs_.saveFileName(
        this, "Сохранить диаграмму", svg ? "Рисунок SVG (*.svg)" : "Рисунок PNG (*.png)");
    if (chosen.isEmpty()) return false;
    const QString name = withSuffix(chosen, svg ? "svg" : "png");
    const auto error = view->save(name, svg ? PictureFormat::Svg : PictureFormat::Png);
    if (error) dialogs_.showError(this, "Ошибка", *error);
    return !error;
}

}  // namespace offdesign
